// Arrays count from their low bound.
// expect: 40
// expect: xy
// expect: 8
// expect: 3
const Lo = 1; Hi = Lo + 2;
var a: array[Lo..Hi] of Integer; b: array[-2..2] of string;
    g: array[1..2, 5..6] of Integer; i: Integer;
begin
  for i := Lo to Hi do a[i] := i * 10; Out(a[1] + a[3]);
  b[-2] := 'x'; b[2] := 'y'; Out(b[-2] + b[0] + b[2]);
  g[2, 6] := 7; g[1][5] := 1; Out(g[2][6] + g[1, 5]); Out(Length(a))
end.
