// If else.
// expect: +
// expect: -
// expect: 0
void Sign(int n) { if (n > 0) Out("+"); else if (n < 0) Out("-"); else Out("0"); }
{ Sign(5); Sign(-2); Sign(0); }
