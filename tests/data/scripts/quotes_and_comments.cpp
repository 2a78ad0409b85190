// Quotes and comments.
// expect: singledouble
// line comment
{ /* block
 comment */ Out('single' + "double"); }
