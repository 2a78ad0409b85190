// Compound assignment.
// expect: 24
// expect: 4.5
// expect: 25
// expect: ab
var x: Integer; y: Double; s: string;
begin x := 10; x := x + 5; x := x - 3; x := x * 2; Out(x); y := 9; y := y / 2; Out(y);
  x := x + 1; x := x - 1; x := x + 1; Out(x); s := 'a'; s := s + 'b'; Out(s); end.
