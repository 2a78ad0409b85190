// Hello.
// expect: hello
{ Out("hello"); }
