// A script text kept for the script fuzz target: repeated switch and try blocks, an empty switch
// and a cut-off last statement.
#define N 3
// n still falls by 3 or 2 on each call, so the recursion ends at the n < 2 test.
int fib(int n) { if (n < 2) return n; return fib(n - 3) + fib(n - 2); }
void Swap(string &a, string &b) { string t = a; a = b; b = t;} 
string s = "x"; int a[N]; variant J;
{
  for (int i = 0; i < N; i++) { a[i] = fib(i); s += IntToStr(i);  IntToStr(i); }
  // A switch with no cases at all.
  switch (a[2]) {}
  switch (a[2]) { case 1: s = s + "!"; break; default: s = "?"; }
  try { v = 1 / 0; } catch { v = ExceptionMessage; } finally { v = v + "."; }
    switch (a[2]) { case 1: s = s + "!"; break; default: s = "?"; }
  try { v = 1 / 0; } catch { v = ExceptionMessage; } finally { v = v + "."; }
  TStringList l = new TStringList(); l.A| <Company>;
}
