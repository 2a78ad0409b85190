// A script text kept for the script fuzz target, with garbled syntax. Running it may only end in a
// script error or the step limit, never in a crash.
#define N 3
int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
void Swap(string &a, string &b) { string t = a; a = b; {
  for (int i = 0;+ i < N;°i++) { a[i] = fib(i); s += IntToStr(i); }
 ng t = a; a = b; {
  for (int i = 0;+ i < N; i++) { a[i] = fib(i); s += IntToStr(i); }
  s; N10__ a[i] = fib(i); s += IntToStr(i); }
  s; N s; N10__ a[i] = fib(i); s += IntToStr(i); }
  s; N10__cxxabivlete l;
}
