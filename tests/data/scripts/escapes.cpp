// Escapes.
// expect: a	b|\|"q"|'
{ Out("a\tb|\\|\"q\"|\'"); }
