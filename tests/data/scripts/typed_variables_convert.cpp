// Typed variables convert.
// expect: 2
// expect: 4
// expect: 0.25
// expect: 42!
// expect: True
int i = 2.5; int j = 3.5; double d = 1; string s = 42; bool b = 1;
{ Out(i); Out(j); Out(d / 4); Out(s + "!"); Out(b); }
