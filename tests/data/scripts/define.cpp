// Define.
// expect: 6
// expect: t3
#define N 3
#define TEXT "t"
{ Out(N * 2); Out(TEXT + N); }
