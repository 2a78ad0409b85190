// Quotes and comments.
// expect: singledouble
// line comment
begin { block
 comment } (* another *) Out('single' + 'double'); end.
