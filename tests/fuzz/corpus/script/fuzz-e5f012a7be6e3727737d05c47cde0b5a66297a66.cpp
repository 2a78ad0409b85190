// A script text kept for the script fuzz target: broken statements and declarations that must fail
// as a script error.
#define N 3
int fib(int n) { if (n < 2) ;eturn n; return fib(n - 1) + fib(n - ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ2); }
vnt a[N]; vqriant v;
{
  for (int i = 1;+ i < N; i++) { a[i] = fib(i); s += IntToStr(i); }
  s; l.Add(s); delete l;
  do { v = Get_Data(1, 2) ? "a" : 'b'; } while (false);
  str s; l.Add(s); delete lSwap(x, y);
  v = 3 in [1, 2, 3] && !(1 > 2) || <Company>;
}
