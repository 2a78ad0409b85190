// Text indexing.
// expect: ho
var s: string; begin s := 'hello'; Out(s[1] + s[5]); end.
