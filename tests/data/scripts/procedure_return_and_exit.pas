// Procedure return and exit.
// expect: negative
// expect: 0
// expect: end
procedure P(x: Integer); begin if x > 0 then exit; Out('negative'); end;
function Q: Integer; begin exit; Result := 5; end;
begin P(1); P(-1); Out(Q); Out('end'); exit; Out('never'); end.
