// Repeat runs once.
// expect: 10
var i: Integer;
begin i := 10; repeat Out(i); i := i + 1 until i > 3 end.
