// type sections: enumerations are ordinals from 0 (loops, case, sets, Ord), and a named type
// stands for the type it names, array bounds included.
// expect: 0 1 2
// expect: green
// expect: True
// expect: 30
// expect: 2.5
type
  TColor = (clRed, clGreen, clBlue);
  TTriple = array[1..3] of Integer;
  TAmount = Double;
var
  c: TColor;
  s: string;
  t: TTriple;
  i: Integer;
  a: TAmount;
begin
  for c := clRed to clBlue do s := s + IntToStr(Ord(c)) + ' ';
  Out(Trim(s));
  c := clGreen;
  case c of
    clRed: Out('red');
    clGreen: Out('green');
  else
    Out('blue')
  end;
  Out(c in [clGreen, clBlue]);
  for i := 1 to 3 do t[i] := i * 5;
  Out(t[1] + t[2] + t[3]);
  a := 5;
  Out(a / 2)
end.
