// A default value that is not a constant is a syntax error: nothing runs.
var
  Limit: Integer;

function Capped(x: Integer; most: Integer = Limit + 1): Integer; // expect error: A default value must be a constant
begin
  Result := x;
end;

begin
  Out('never');
end.
