// Unary and bit operators.
// expect: -3
// expect: False
// expect: -6
// expect: 2
// expect: 7
// expect: 5
// expect: 16
// expect: 64
begin Out(-(3)); Out(not True); Out(not 5); Out(6 and 3); Out(6 or 3); Out(6 xor 3);
  Out(1 shl 4); Out(256 shr 2); end.
