// In operator.
// expect: True
// expect: False
// expect: True
begin Out(3 in [1, 2, 3]); Out(5 in [1, 2]); Out('b' in ['a', 'b']); end.
