// Functions in any order.
// expect: 42
{ Out(Later(2)); }
int Later(int x) { return x * 21; }
