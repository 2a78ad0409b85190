// Exit keeps result and exit with value.
// expect: 5
// expect: positive
// expect: other
function F: Integer;
begin Result := 5; Exit; Result := 6 end;
function G(x: Integer): string;
begin if x > 0 then Exit('positive'); Result := 'other' end;
begin Out(F); Out(G(1)); Out(G(-1)) end.
