// Nested routines with var parameters.
// expect: 11
// expect: 11
procedure Outer(var total: Integer);
var step: Integer;
  procedure Add(var t: Integer);
  begin t := t + step end;
  function Twice: Integer;
  begin Add(total); Add(total); Result := total end;
begin step := 5; Out(Twice) end;
var n: Integer;
begin n := 1; Outer(n); Out(n) end.
