// Mixed plus.
// expect: n=5
// expect: 55
// expect: 6
{ Out("n=" + 5); Out(5 + "5"); Out("2" * 3); }
