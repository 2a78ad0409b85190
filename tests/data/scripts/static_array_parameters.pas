// A static array of a named type passed by value (the callee changes its own copy), as const
// and as var (shared with the caller), and returned by a function; its bounds are the type's.
// expect: 6
// expect: 1 2 3
// expect: 6
// expect: 10 2 3
// expect: 1..3
// expect: 20 4 6
// expect: 10 2 3
type
  TTriple = array[1..3] of Integer;

function Sum3(a: TTriple): Integer;
var
  i: Integer;
begin
  Result := 0;
  for i := Low(a) to High(a) do
    Result := Result + a[i];
  a[1] := 100;
end;

function SumConst(const a: TTriple): Integer;
begin
  Result := a[1] + a[2] + a[3];
end;

procedure SetFirst(var a: TTriple; v: Integer);
begin
  a[1] := v;
end;

function Show(a: TTriple): string;
begin
  Result := IntToStr(a[1]) + ' ' + IntToStr(a[2]) + ' ' + IntToStr(a[3]);
end;

function Bounds(a: TTriple): string;
begin
  Result := IntToStr(Low(a)) + '..' + IntToStr(High(a));
end;

function Doubled(a: TTriple): TTriple;
var
  i: Integer;
begin
  for i := 1 to 3 do
    Result[i] := a[i] * 2;
end;

var
  t, u: TTriple;
begin
  t[1] := 1;
  t[2] := 2;
  t[3] := 3;
  Out(IntToStr(Sum3(t)));
  Out(Show(t));
  Out(IntToStr(SumConst(t)));
  SetFirst(t, 10);
  Out(Show(t));
  Out(Bounds(t));
  u := Doubled(t);
  Out(Show(u));
  u[1] := 0;
  Out(Show(t));
end.
