// A field a record does not have is a syntax error: nothing runs.
type TPoint = record X, Y: Integer; end;
var p: TPoint;
begin
  Out('never');
  p.Z := 1 // expect error: Unknown field 'Z'
end.
