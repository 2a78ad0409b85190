// Arrays.
// expect: 4
// expect: 5
// expect: 0
// expect: x
// expect: 7
var a: array[0..4] of Integer; names: array[0..1] of string; grid: array[0..1, 0..2] of Integer;
begin a[0] := 3.7; a[4] := a[0] + 1; Out(a[0]); Out(a[4]); Out(a[2]); names[1] := 'x';
  Out(names[0] + names[1]); grid[1][2] := 7; Out(grid[1, 2]); end.
