type
  TInner = record X, Y: Integer; end;
  TItem = record
    Name: string;
    Inner: TInner;
    Marks: array[1..3] of Integer;
    Parts: array of TInner;
  end;
var
  a: array[1..2] of TItem;
  d: array of TItem;
  r: TItem;
  i: Integer;
begin
  SetLength(d, 2);
  for i := 1 to 2 do
    with a[i], Inner do
    begin
      X := i;
      Name := 'n';
    end;
  r := a[1];
  d[0] := r;
  d[1].Marks[2] := 5;
  SetLength(r.Parts, 1);
  with r.Parts[0] do Y := 3;
end.
