// Dynamic array holds any array.
// expect: 4
var d: array of array[1..2] of Integer;
begin d := [3, 4]; Out(d[1]) end.
