// Plain recursion 10,000 deep runs: only the native stack budget limits depth.
// expect: 10000
int Depth(int n) { if (n == 0) return 0; return Depth(n - 1) + 1; }
{ Out(Depth(10000)); }
