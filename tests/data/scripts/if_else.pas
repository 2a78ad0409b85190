// If else.
// expect: +
// expect: -
// expect: 0
procedure Sign(n: Integer);
begin if n > 0 then Out('+') else if n < 0 then Out('-') else Out('0'); end;
begin Sign(5); Sign(-2); Sign(0); end.
