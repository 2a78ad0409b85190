// Low and High of a declared array are its bounds, whatever its low bound; loops over them
// visit every element.
// expect: 1 3
// expect: -2 2
// expect: 60
var a: array[1..3] of Integer;
    b: array[-2..2] of string;
    i, sum: Integer;
begin
  Out(IntToStr(Low(a)) + ' ' + IntToStr(High(a)));
  Out(IntToStr(Low(b)) + ' ' + IntToStr(High(b)));
  for i := Low(a) to High(a) do a[i] := i * 10;
  for i := Low(a) to High(a) do sum := sum + a[i];
  Out(sum)
end.
