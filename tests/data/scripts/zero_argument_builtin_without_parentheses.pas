// Zero argument builtin without parentheses.
// expect: 314
var p: Double; begin p := Pi; Out(Round(p * 100)); end.
