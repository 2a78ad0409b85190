// Block scopes.
// expect: 100
// expect: 7
// expect: 100
int i = 100;
{ for (int i = 0; i < 3; i++) { } Out(i); { int i = 7; Out(i); } Out(i); }
