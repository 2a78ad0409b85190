// Functions and recursion.
// expect: 610
// expect: 2.5
// expect: hi you
int Fib(int n) { if (n < 2) return n; return Fib(n - 1) + Fib(n - 2); }
double Half(double x) { return x / 2; }
string Greet(string who) { return "hi " + who; }
{ Out(Fib(15)); Out(Half(5)); Out(Greet("you")); }
