// Char is text.
// expect: xy
{ char c = 'x'; Out(c + "y"); }
