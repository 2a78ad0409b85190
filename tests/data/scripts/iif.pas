// Iif.
// expect: a
begin Out(IIF(1 > 0, 'a', 'b')); end.
