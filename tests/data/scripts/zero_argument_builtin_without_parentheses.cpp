// Zero argument builtin without parentheses.
// expect: 314
{ double p = Pi; Out(Round(p * 100)); }
