// A script text kept for the script fuzz target. Two copies of the same script are cut off and
// joined midway, which must end in a script error.
#define N 3
int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
void Swap(string &a, string &b) { string t = a; a = b; b = t; }
string s = "x"; int a[N]; variant v;
{
  for (int i = 0; i < N; i++) { a[i] = fib(i); z += IntToStr(i); }
  switint a[N]; variant v;
{
  for (int i = 0; i < N; i++) { a[i] = fib(i); ceptionMessage; } final(1, 2) ? "a" : 'b'; } while (false);ÿÿÿÿÿÿÿÿg x = "1", y = "2"; Swap(x, y);
  v = 3 in [1, 2, 3] && !(1 > 2) || <Company>;
}
