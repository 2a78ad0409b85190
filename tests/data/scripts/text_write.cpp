// Writing one character into a text: characters count from 1, as Copy and Pos count.
// expect: hXllo
// expect: Xbc!
{
  string s = "hello";
  s[2] = "X";
  Out(s);
  string t = "abc";
  t[1] = 'X';
  Out(t + "!");
}
