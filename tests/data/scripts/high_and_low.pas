// High and Low of arrays and texts: Pascal arrays count from their declared low bound.
// expect: 1
// expect: 5
// expect: 5
// expect: 2
// expect: 3
// expect: 15
var a: array[1..5] of Integer; b: array[0..2] of Integer; s: string; i, t: Integer;
begin Out(Low(a)); Out(High(a)); Out(Length(a)); Out(High(b)); s := 'abc'; Out(High(s));
  for i := Low(a) to High(a) do a[i] := i; t := 0;
  for i := Low(a) to High(a) do t := t + a[i]; Out(t); end.
