// Typed variables convert.
// expect: 2
// expect: 4
// expect: 0.25
// expect: 42!
// expect: True
var i: Integer = 2.5; j: Integer = 3.5; d: Double = 1; s: string = 42; b: Boolean = 1;
begin Out(i); Out(j); Out(d / 4); Out(s + '!'); Out(b); end.
