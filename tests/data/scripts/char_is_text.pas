// Char is text.
// expect: xy
var c: Char; begin c := 'x'; Out(c + 'y'); end.
