// Iif.
// expect: a
{ Out(IIF(1 > 0, "a", "b")); }
