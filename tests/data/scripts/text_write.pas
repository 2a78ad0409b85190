// Writing one character into a text: characters count from 1, as Copy and Pos count.
// expect: hXllo
// expect: Xbc!
var s, t: string;
begin
  s := 'hello';
  s[2] := 'X';
  Out(s);
  t := 'abc';
  t[1] := 'X';
  Out(t + '!')
end.
