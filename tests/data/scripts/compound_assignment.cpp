// Compound assignment.
// expect: 24
// expect: 4.5
// expect: 25
// expect: ab
{ int x = 10; x += 5; x -= 3; x *= 2; Out(x); double y = 9; y /= 2; Out(y);
  x++; x--; ++x; Out(x); string s = "a"; s += "b"; Out(s); }
