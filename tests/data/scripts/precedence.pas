// Precedence.
// expect: 7
// expect: 9
// expect: 1
// expect: 3.5
// expect: -1
// expect: 12
// expect: True
begin Out(1 + 2 * 3); Out((1 + 2) * 3); Out(7 mod 3); Out(7 / 2); Out(-7 mod 3);
  Out(2 + 3 * 4 - 10 / 5); Out((1 + 2 = 3) and (2 < 1) or True); end.
