// Define.
// expect: 6
// expect: t3
const N = 3; TEXT = 't';
begin Out(N * 2); Out(TEXT + N); end.
