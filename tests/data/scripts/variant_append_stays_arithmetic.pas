// Variant append stays arithmetic.
// expect: 6
var v: Variant = 1; begin v := v + 2; v := v + 3; Out(v); end.
