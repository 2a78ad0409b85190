// A declared array or a record passed by value is the callee's own copy; passed with var it
// is the caller's.
// expect: 1 5
// expect: 9 7
type TPoint = record X, Y: Integer; end;
var a: array[1..2] of Integer;
    p: TPoint;

procedure Change(v: array of Integer; q: TPoint);
begin
  v[0] := 100;
  q.X := 100
end;

procedure ChangeVar(var q: TPoint);
begin
  q.X := 9
end;

begin
  a[1] := 1;
  p.X := 5;
  p.Y := 7;
  Change(a, p);
  Out(IntToStr(a[1]) + ' ' + IntToStr(p.X));
  ChangeVar(p);
  Out(IntToStr(p.X) + ' ' + IntToStr(p.Y))
end.
