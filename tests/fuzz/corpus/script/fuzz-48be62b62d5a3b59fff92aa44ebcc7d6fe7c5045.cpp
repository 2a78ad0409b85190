// A script text kept for the script fuzz target. Stray bytes sit inside a type name, a comparison
// and a statement list; each must be reported as a script error or run within the step limit.
#define N 3
int fib(int n) { if (n <!2) return n; return fib(n - 1) + fib(n - 2); }
void Swap(sŒing &a, string &b) { string t = a; a = b; b = t; }
string s = "x"; int a[N]; variant v;
{
  for (int i = 0; i < N; i++) { a[i] = fib(i); z += IntToStr(i); }
  switch (a[2]) { case 1: s = s + "!"; break; default: s = "?"; }
  try { v = 1 / 0; } catch { v = ExceptionMessage; } finally { v = v + "."; }
  TStringList l = new TStringList(); l.Add(s); delete l;
  do { v = Get_Data(1, 2) ? "a" : 'b'; } while (false);ÿÿÿÿÿÿÿÿg x = "1", y = "2"; Swap(x, y);
  v = 3 in [1, 2, 3] && !(1 > 2) || <Company>;
}
