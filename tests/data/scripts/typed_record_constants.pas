// Typed record constants, nested and in arrays; fields left out at the end are zero.
// expect: 0 0
// expect: 3 4
// expect: B 2 6
// expect: 2 0
// expect: 3
type
  TPoint = record
    X, Y: Integer;
  end;
  TItem = record
    Name: string;
    Count: Integer;
    At: TPoint;
  end;

const
  Origin: TPoint = (X: 0; Y: 0);
  Corner: TPoint = (X: 3; Y: 4);
  Items: array[1..2] of TItem = ((Name: 'A'; Count: 1; At: (X: 1; Y: 1)),
    (Name: 'B'; Count: 2; At: (X: 5; Y: 6)));
  Half: TPoint = (X: 2);

var
  p: TPoint;
begin
  Out(IntToStr(Origin.X) + ' ' + IntToStr(Origin.Y));
  Out(IntToStr(Corner.X) + ' ' + IntToStr(Corner.Y));
  Out(Items[2].Name + ' ' + IntToStr(Items[2].Count) + ' ' + IntToStr(Items[2].At.Y));
  Out(IntToStr(Half.X) + ' ' + IntToStr(Half.Y));
  p := Corner;
  p.X := 0;
  Out(IntToStr(Corner.X));
end.
