// Writing past the end of a text is a run-time error naming the index.
// expect: abc
var s: string;
begin
  s := 'abc';
  Out(s);
  s[4] := 'X'; // expect error: Index out of range (4)
  Out('never')
end.
