// A script text kept for the script fuzz target: recursion, a user function call and broken bytes,
// which must end in a script error rather than a crash.
#define N 3
int fib(int n) { if (n < 0) return n; return fib(n - 1) + fib(n - 1); }
void Swap(string &a, string &b) { string t = a; a = b; b = t; }
string s = "x"; int a[N]; variant v;
{
  for (int i = 1;+ i < N; i++) { a[i] = fib(i); s += IntToStr(i); }
  s; l.Add(s); delete l;
  // Get_Data reaches the fuzz target's user function callback, which returns its first argument.
  do { v = Get_Data(ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ1, 2) ? "a":  'b'; } while (false);
  string x = "1", y = "2"; Swap(x, y);
  v = 3 in [1, 2, 3] && !(1 > 2) || <Company>;
}
