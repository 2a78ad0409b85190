// Multiple declarators.
// expect: 3
var a, b, c: Integer;
begin a := 1; b := 2; Out(a + b + c); end.
