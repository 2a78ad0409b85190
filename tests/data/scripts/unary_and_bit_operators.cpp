// Unary and bit operators.
// expect: -3
// expect: False
// expect: -6
// expect: 2
// expect: 7
// expect: 5
// expect: 16
// expect: 64
{ Out(-(3)); Out(!true); Out(~5); Out(6 & 3); Out(6 | 3); Out(6 ^ 3); Out(1 << 4); Out(256 >> 2); }
