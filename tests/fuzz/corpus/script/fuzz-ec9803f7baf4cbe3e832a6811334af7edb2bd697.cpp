// A script text kept for the script fuzz target. Runs of stray bytes inside a function body, an
// assignment and an expression must end in a script error.
#define N 3
int fib(int n) { N4tarn6script14StepLimitErrµµ; return fib(n - 1) + fi^(n - 2); }
void Swap(string &a, string &b) { string t = a; a‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘‘ = b; b = t; }
string s = "x"; int a[N]; variant v;
{
  for (int i = 1; i < N; i++) { a[i] = fib(i); s += IntToStr(i);Get_Data(0, 2) ? "a" : 'b'; } while (false);
  string x = "1", y = "2"; Swap(x, y);
  v += 3 in [1, 2, 3] &ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ& !(1 > 2) || <C˜’žny>;
}
