// Builtin var parameter.
// expect: aef
// expect: 20240229
var s: string; y, m, d: Integer;
begin s := 'abcdef'; Delete(s, 2, 3); Out(s);
  DecodeDate(EncodeDate(2024, 2, 29), y, m, d); Out(y * 10000 + m * 100 + d); end.
