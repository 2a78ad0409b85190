// Integer overflow widens.
// expect: 2147483648
// expect: 6000000000
variant v = 2147483647; long big = 3000000000;
{ v = v + 1; Out(v); Out(big * 2); }
