// Text comparison.
// expect: True
// expect: False
// expect: True
{ Out("a" < "b"); Out("A" == "a"); Out("abc" != "abd"); }
