// Variant append stays arithmetic.
// expect: 6
variant v = 1; { v = v + 2; v += 3; Out(v); }
