// The everyday routines: Inc/Dec, Odd, Assigned/FreeAndNil, Ceil/Floor/Sqr/Min/Max, IntToHex,
// FloatToStrF, StrToFloatDef, TryStrToInt/TryStrToFloat, LeftStr/RightStr/MidStr,
// StringReplace with flags, and the date routines.
var
  i, k: Integer;
  c: Char;
  f: Double;
  s: string;
  list: TStringList;
  d: TDateTime;
  arr: array[1..5] of Integer;
  zero: array[0..2] of Integer;
begin
  i := 5;
  Inc(i);
  Inc(i, 10);
  Dec(i, 3);
  Dec(i);
  c := 'a';
  Inc(c);
  Inc(c, 2);
  Out(IntToStr(i) + ' ' + c);
  if Odd(3) and Odd(-3) and not Odd(-2) and not Odd(0) then Out('odd ok');
  list := TStringList.Create;
  if Assigned(list) then Out('assigned');
  list.Add('x');
  FreeAndNil(list);
  if not Assigned(list) then Out('freed');
  Out(IntToStr(Ceil(2.1)) + ' ' + IntToStr(Ceil(-2.1)) + ' ' + IntToStr(Floor(-2.1)) + ' ' + IntToStr(Floor(2.9)) + ' ' + IntToStr(Ceil(3)));
  Out(IntToStr(Sqr(3)) + ' ' + IntToStr(Sqr(-4)) + ' ' + FloatToStr(Sqr(1.5)));
  Out(IntToStr(Min(3, 7)) + ' ' + IntToStr(Max(3, 7)) + ' ' + FloatToStr(Min(2.5, 3)) + ' ' + FloatToStr(Max(-1.5, -2)));
  Out(IntToHex(255, 4) + ' ' + IntToHex(-1, 4) + ' ' + IntToHex(255, 0) + ' ' + IntToHex(4096, 2));
  Out(FloatToStrF(1234.5678, ffFixed, 15, 2) + '|' + FloatToStrF(1234.5678, ffNumber, 15, 2) + '|' + FloatToStrF(-1234567.891, ffNumber, 15, 1) + '|' + FloatToStrF(0.125, ffFixed, 15, 2));
  Out(FloatToStrF(1234.5678, ffGeneral, 5, 0) + '|' + FloatToStrF(123456, ffGeneral, 3, 0) + '|' + FloatToStrF(1234.5678, ffExponent, 4, 2) + '|' + FloatToStrF(-1.5, ffExponent, 3, 3) + '|' + FloatToStrF(0.5, ffFixed, 15, 0));
  Out(FloatToStr(StrToFloatDef('1.5', 9)) + ' ' + FloatToStr(StrToFloatDef('x', 9)) + ' ' + FloatToStr(StrToFloatDef('1,5', 9)) + ' ' + FloatToStr(StrToFloatDef(' 2 ', 9)));
  k := 7;
  if TryStrToInt('12', k) then Out('int ' + IntToStr(k));
  if not TryStrToInt('12 ', k) then Out('not an int');
  if TryStrToInt('$1F', k) then Out('hex ' + IntToStr(k));
  f := 1;
  if TryStrToFloat('2.25', f) then Out('float ' + FloatToStr(f));
  if not TryStrToFloat('abc', f) then Out('not a float');
  Out(LeftStr('abcdef', 3) + '|' + RightStr('abcdef', 2) + '|' + MidStr('abcdef', 2, 3) + '|' + LeftStr('ab', 5) + '|' + RightStr('ab', -1) + '|' + MidStr('abc', 0, 2) + '|' + MidStr('abc', 3, 10) + '|');
  s := StringReplace('Hello hello', 'hello', 'X', [rfReplaceAll, rfIgnoreCase]);
  Out(s + '|' + StringReplace('aaa', 'a', 'b', []) + '|' + StringReplace('aaa', 'A', 'b', [rfIgnoreCase]) + '|' + StringReplace('aaaa', 'aa', 'a', [rfReplaceAll]) + '|' + StringReplace('aaa', '', 'b', [rfReplaceAll]));
  d := EncodeDate(2024, 1, 31) + EncodeTime(13, 30, 0, 0);
  Out(IntToStr(YearOf(d)) + ' ' + IntToStr(MonthOf(d)) + ' ' + IntToStr(DayOf(d)) + ' ' + IntToStr(DayOfTheWeek(d)) + ' ' + IntToStr(DayOfWeek(d)));
  Out(DateTimeToStr(IncDay(d)) + '|' + DateTimeToStr(IncDay(d, -40)) + '|' + DateTimeToStr(IncMonth(d)) + '|' + DateTimeToStr(IncYear(EncodeDate(2024, 2, 29))) + '|' + DateTimeToStr(IncYear(d, -4)));
  Out(IntToStr(DaysBetween(d, EncodeDate(2024, 3, 1))) + ' ' + IntToStr(DaysBetween(EncodeDate(2024, 3, 1), d)) + ' ' + IntToStr(DaysBetween(EncodeDate(2024, 1, 1) + 0.9, EncodeDate(2024, 1, 2) + 0.1)));
  Out(DateTimeToStr(StartOfTheMonth(d)) + '|' + FormatDateTime('yyyy-mm-dd hh:nn:ss.zzz', EndOfTheMonth(d)) + '|' + DateToStr(EndOfTheMonth(EncodeDate(2023, 2, 10))));
  s := 'abc';
  SetLength(s, 2);
  Out(s + ' ' + IntToStr(Length(s)) + ' ' + IntToStr(Low(s)) + ' ' + IntToStr(High(s)));
  for i := Low(arr) to High(arr) do arr[i] := i * i;
  Out(IntToStr(Low(arr)) + ' ' + IntToStr(High(arr)) + ' ' + IntToStr(Length(arr)) + ' ' + IntToStr(arr[High(arr)]) + ' ' + IntToStr(Low(zero)) + ' ' + IntToStr(High(zero)));
end.
