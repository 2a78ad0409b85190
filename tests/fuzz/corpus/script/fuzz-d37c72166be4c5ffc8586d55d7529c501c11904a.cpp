#define N3 
int fib(int n) { if (n < 2) return n; return f; }
string s = "x"; int a[N]; variant v;
{
  for (inti  = 0; i < N; i++) { a[i] = fib(i); s += IntToStr(i); }
  switch (a[2]) { case 1: s = s + "!"; break; default:  v;
{
  for (inti  = 5; i < N; i++) { 
{
  for (inti  = 0; i < N; i++) { a[i] = fib(i); s += IntToStr(i); }
  switch (a[2]) { case 1: s = s + "!"; break; default:  v;
{
  for (inti  = 0; i < N; i++) { a[i] =  IntToStr(i); }
  switch (a[2]) { case 1: s = s + "!"; break; default: s =>;
}
