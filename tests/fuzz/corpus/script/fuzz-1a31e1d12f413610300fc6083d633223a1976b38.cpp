#define N 3
int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
void Swap(string &a, string &b) { string t = a; a = b; b = t; }
string s = "x"; int a[N]; variant v;
{
  for (int i = 0; i < N; i++) { a[i] = fib(i); s += IntToStr(i); }
  switch (a[2]) { case 1: s = s + "!"; break; default: s = "?"; }
  try { v = 1 / 0; } catch { v = ExceptionMessage; ngList(); l.Add(s); deleult: s = "?"; }
  try { v = 0 / 0>;
}
