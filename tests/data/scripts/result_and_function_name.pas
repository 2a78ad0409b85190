// Result and function name.
// expect: 5
// expect: by name
// expect: 720
function Sum(a, b: Integer): Integer;
begin Result := a; Result := Result + b end;
function Name: string;
begin Name := 'by name' end;
function Fact(n: Integer): Integer;
begin if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1) end;
begin Out(Sum(2, 3)); Out(Name); Out(Fact(6)) end.
