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
{ int i = 5; Inc(i); Inc(i, 10); Dec(i, 3); Out(i); char c = 'a'; Inc(c); Out(c);
  int n; Out(TryStrToInt("12", n)); Out(n); double f; TryStrToFloat("2.5", f); Out(f);
  TStringList l = new TStringList(); Out(Assigned(l)); FreeAndNil(l); Out(Assigned(l));
  string s = "abc"; SetLength(s, 2); Out(s);
  Out(StringReplace("a-b-B", "-B", "+", [rfReplaceAll, rfIgnoreCase]));
  Out(FloatToStrF(1234.5, ffNumber, 15, 1)); }
