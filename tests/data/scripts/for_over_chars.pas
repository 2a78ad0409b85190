// Ordinal for loops over characters, up and down.
// expect: abc
// expect: zyx
// expect: 3
var c: Char; s: string; n: Integer;
begin
  for c := 'a' to 'c' do s := s + c;
  Out(s);
  s := '';
  for c := 'z' downto 'x' do begin s := s + c; n := n + 1 end;
  Out(s);
  Out(n)
end.
