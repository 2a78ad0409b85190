// A function returns a record: Result starts with zeroed fields in every call, its fields are
// set by name, and the caller gets a value of its own, also when Result was taken from a
// variable or an element.
type
  TPoint = record
    X, Y: Integer;
    Name: string;
  end;
var
  p, q: TPoint;
  a: array[0..1] of TPoint;

function MakePoint(y: Integer): TPoint;
begin
  Out(IntToStr(Result.X) + ' ' + IntToStr(y) + ' ' + Result.Name + 'p');
  Result.X := Result.X + 1;
  Result.Y := y;
end;

function FirstOf: TPoint;
begin
  Result := a[0];
  Result.X := 9;
end;

begin
  p := MakePoint(7);
  q := MakePoint(7);
  Out(IntToStr(p.X) + ' ' + IntToStr(q.X));
  a[0].X := 1;
  p := FirstOf;
  Out(IntToStr(p.X) + ' ' + IntToStr(a[0].X));
end.
