// Globals initialised in order.
// expect: 10
// expect: 0
var a: Integer = 5; b: Integer = a * 2; c: Integer;
begin Out(b); Out(c); end.
