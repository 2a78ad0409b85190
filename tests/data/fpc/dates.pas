// Dates: encoding, decoding, weekdays, month steps, texts both ways, FormatDateTime patterns.
var
  d, t: TDateTime;
  y, m, dd, h, n, s, ms: Word;
begin
  d := EncodeDate(2024, 2, 29);
  t := EncodeTime(13, 5, 9, 250);
  Out(FloatToStr(d) + ' ' + FloatToStr(EncodeDate(1899, 12, 30)) + ' ' + FloatToStr(EncodeDate(1, 1, 1)));
  Out(DateToStr(d) + ' ' + TimeToStr(t) + ' ' + DateTimeToStr(d + t) + ' ' + DateTimeToStr(d));
  DecodeDate(d + 1, y, m, dd);
  Out(IntToStr(y) + '/' + IntToStr(m) + '/' + IntToStr(dd));
  DecodeTime(t, h, n, s, ms);
  Out(IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(s) + '.' + IntToStr(ms));
  Out(IntToStr(DayOfWeek(d)) + ' ' + IntToStr(DayOfWeek(EncodeDate(1899, 12, 30))) + ' ' + IntToStr(DayOfWeek(EncodeDate(2024, 3, 3))));
  Out(DateToStr(IncMonth(EncodeDate(2024, 1, 31))) + ' ' + DateToStr(IncMonth(d, 12)) + ' ' + DateToStr(IncMonth(d, -13)));
  Out(IntToStr(DaysInMonth(d)));
  if IsLeapYear(2000) and not IsLeapYear(1900) and IsLeapYear(2024) then Out('leap years ok');
  Out(DateToStr(StrToDate('2023-07-04')) + ' ' + TimeToStr(StrToTime('08:30:15')) + ' ' + DateTimeToStr(StrToDateTime('2023-07-04 08:30:15')));
  Out(DateToStr(d - 60) + ' ' + FloatToStr(EncodeDate(2024, 3, 1) - d));
  Out(FormatDateTime('yyyy-mm-dd hh:nn:ss', d + t) + '|' + FormatDateTime('d/m/yy', d) + '|' + FormatDateTime('dddd, mmmm d', d) + '|' + FormatDateTime('ddd mmm', d));
  Out(FormatDateTime('h:n:s', EncodeTime(7, 3, 4, 0)) + '|' + FormatDateTime('hh:mm', t) + '|' + FormatDateTime('hh:nn am/pm', t) + '|' + FormatDateTime('"Day" d', d));
  Out(FormatDateTime('yyyy/mm/dd', d) + '|' + FormatDateTime('hh:nn:ss.zzz', t) + '|' + FormatDateTime('mmm yyyy', EncodeDate(2023, 12, 1)));
end.
