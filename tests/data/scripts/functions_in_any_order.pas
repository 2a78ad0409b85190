// Functions in any order.
// expect: 42
function Later(x: Integer): Integer; forward;
function First: Integer; begin Result := Later(2); end;
function Later(x: Integer): Integer; begin Result := x * 21; end;
begin Out(First); end.
