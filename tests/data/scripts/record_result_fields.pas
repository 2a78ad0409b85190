// A field of a function's record result, with and without brackets, nested records too.
// expect: 8
// expect: 8
// expect: 3
// expect: 2
type
  TPoint = record
    X, Y: Integer;
  end;
  TLine = record
    A, B: TPoint;
  end;

function MakePt(x, y: Integer): TPoint;
begin
  Result.X := x;
  Result.Y := y;
end;

function MakeLine: TLine;
begin
  Result.A := MakePt(1, 2);
  Result.B := MakePt(3, 4);
end;

begin
  Out(IntToStr(MakePt(7, 8).Y));
  Out(IntToStr(MakePt(7, 1).X + MakePt(0, 1).Y));
  Out(IntToStr(MakeLine.B.X));
  Out(IntToStr(MakeLine().A.Y));
end.
