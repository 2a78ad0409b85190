// Multiple declarators.
// expect: 3
int a = 1, b = 2, c;
{ Out(a + b + c); }
