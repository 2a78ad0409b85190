// Text indexing.
// expect: ho
{ string s = "hello"; Out(s[1] + s[5]); }
