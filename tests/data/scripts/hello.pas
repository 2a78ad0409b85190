// Hello.
// expect: hello
begin Out('hello'); end.
