// Globals initialised in order.
// expect: 10
// expect: 0
int a = 5; int b = a * 2; int c;
{ Out(b); Out(c); }
