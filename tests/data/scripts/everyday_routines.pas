// Inc, Dec, TryStrToInt, TryStrToFloat, SetLength and FreeAndNil write their variables.
// expect: 13
// expect: b
// expect: True
// expect: 12
// expect: 2.5
// expect: True
// expect: False
// expect: ab
// expect: a++
// expect: 1,234.5
var i, n: Integer; c: Char; f: Double; l: TStringList; s: string;
begin i := 5; Inc(i); Inc(i, 10); Dec(i, 3); Out(i); c := 'a'; Inc(c); Out(c);
  Out(TryStrToInt('12', n)); Out(n); TryStrToFloat('2.5', f); Out(f);
  l := TStringList.Create; Out(Assigned(l)); FreeAndNil(l); Out(Assigned(l));
  s := 'abc'; SetLength(s, 2); Out(s);
  Out(StringReplace('a-b-B', '-B', '+', [rfReplaceAll, rfIgnoreCase]));
  Out(FloatToStrF(1234.5, ffNumber, 15, 1)); end.
