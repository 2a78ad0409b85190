// Plain recursion 10,000 deep runs: only the native stack budget limits depth.
// expect: 10000
function Depth(n: Integer): Integer;
begin
  if n = 0 then Result := 0 else Result := Depth(n - 1) + 1
end;
begin Out(Depth(10000)) end.
