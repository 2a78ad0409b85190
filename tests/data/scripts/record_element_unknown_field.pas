// A field the element's record does not have is a syntax error: nothing runs.
type TPoint = record X, Y: Integer; end;
var a: array[1..2] of TPoint;
begin
  Out('never');
  a[1].Z := 1 // expect error: Unknown field 'Z'
end.
