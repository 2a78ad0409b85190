// Text comparison.
// expect: True
// expect: False
// expect: True
begin Out('a' < 'b'); Out('A' = 'a'); Out('abc' <> 'abd'); end.
