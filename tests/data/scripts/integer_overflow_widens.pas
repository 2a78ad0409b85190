// Integer overflow widens.
// expect: 2147483648
// expect: 6000000000
var v: Variant = 2147483647; big: Int64 = 3000000000;
begin v := v + 1; Out(v); Out(big * 2); end.
