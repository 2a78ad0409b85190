// A declared (static) array is a value: assignment copies it, every dimension. A dynamic
// array (array of T) is a reference: assignment shares it.
// expect: 1 2
// expect: 5 6
// expect: 9
var a, b: array[1..3] of Integer;
    g, h: array[0..1, 0..1] of Integer;
    d, e: array of Integer;
begin
  a[1] := 1; b := a; b[1] := 2;
  Out(IntToStr(a[1]) + ' ' + IntToStr(b[1]));
  g[1, 1] := 5; h := g; h[1, 1] := 6;
  Out(IntToStr(g[1, 1]) + ' ' + IntToStr(h[1, 1]));
  d := [1, 2]; e := d; e[0] := 9;
  Out(d[0])
end.
