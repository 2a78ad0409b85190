// Where Free Pascal's run-time library and Delphi's differ, the engine keeps Delphi's
// behaviour as the engine's description fixes it; each side must print exactly its lines.
//
// 1. Float-to-text of small numbers: the general format turns scientific below 1E-4 in
//    Delphi (FloatToStr(0.00001) = '1E-5'); Free Pascal keeps fixed notation there.
// engine: 0.0001|1E-5|1.5E-7|-0.000123456
// fpc: 0.0001|0.00001|1.5E-7|-0.000123456
//
// 2. FormatFloat of values that round to zero: the engine prints them as zero, with the zero
//    section when there is one and no sign; Free Pascal keeps the sign, ignores the zero
//    section and prints the decimal places of an optional '#.##'.
// engine: 0.00|0.00||zero|0.0
// fpc: -0.00|0.00|.00|(0)|-0.0
//
// 3. `m` and `mm` after an hour mean minutes even across blanks and quoted text in the engine
//    (as Delphi reads them); Free Pascal reads them as the month there.
// engine: 13 05|13:05|13 h 05|13 5|13 05 09
// fpc: 13 07|13:05|13 h 07|13 7|13 07 09
//
// 4. Format's %e without a precision: 15 significant digits for a double in the engine, 17
//    (the extended type's) in Free Pascal.
// engine: 1.23450000000000E+003|-5.00000000000000E-001
// fpc: 1.2345000000000000E+003|-5.0000000000000000E-001
//
// 5. Values[name] := value on a sorted list: Delphi's TStrings adds an empty line for a new
//    name and then refuses to write into it (EStringListError; the empty line stays), as it
//    refuses an existing name; Free Pascal adds the new line.
// engine: EStringListError, 2 lines
// fpc: added: a=1,c=3
//
// 6. Integer arithmetic that leaves the 32-bit range raises EIntOverflow in the engine, as
//    Delphi does with overflow checks on (a report's sums must not wrap silently); Free Pascal
//    without them wraps.
// engine: EIntOverflow
// fpc: -2147483648
var
  t: TDateTime;
  l: TStringList;
  i: Integer;
begin
  Out(FloatToStr(0.0001) + '|' + FloatToStr(0.00001) + '|' + FloatToStr(1.5E-7) + '|' + FloatToStr(-0.000123456));
  Out(FormatFloat('0.00', -0.001) + '|' + FormatFloat('0.00', 0.004) + '|' + FormatFloat('#.##', 0.001) + '|' + FormatFloat('0;(0);"zero"', -0.2) + '|' + FormatFloat('0.0', -0.04));
  t := EncodeDate(2024, 7, 15) + EncodeTime(13, 5, 9, 0);
  Out(FormatDateTime('hh mm', t) + '|' + FormatDateTime('hh:mm', t) + '|' + FormatDateTime('hh "h" mm', t) + '|' + FormatDateTime('h m', t) + '|' + FormatDateTime('hh mm ss', t));
  Out(Format('%e', [1234.5]) + '|' + Format('%e', [-0.5]));
  l := TStringList.Create;
  l.Sorted := True;
  l.Add('a=1');
  try
    l.Values['c'] := '3';
    Out('added: ' + l.CommaText);
  except
    on E: EStringListError do Out(E.ClassName + ', ' + IntToStr(l.Count) + ' lines');
  end;
  l.Free;
  i := 2147483647;
  try
    i := i + 1;
    Out(IntToStr(i));
  except
    on E: EIntOverflow do Out(E.ClassName);
  end;
end.
