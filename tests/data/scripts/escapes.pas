// Escapes.
// expect: a	b|\|"q"|'
begin Out('a'#9'b|\|"q"|'''); end.
