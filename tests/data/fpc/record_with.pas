// `with` a record (a variable, an array element, a nested record, a dynamic array of records
// inside a record): its fields come first inside the statement and change in place; the
// element is chosen once, when `with` starts.
type
  TInner = record
    X, Y: Integer;
  end;
  TItem = record
    Name: string;
    Count: Integer;
    Inner: TInner;
    Parts: array of TInner;
  end;
var
  a: array[0..2] of TItem;
  r: TItem;
  i, Count: Integer;
begin
  Count := 7;
  with r do
  begin
    Name := 'r';
    Count := 3;
    Inner.X := 4;
  end;
  Out(r.Name + ' ' + IntToStr(r.Count) + ' ' + IntToStr(r.Inner.X) + ' ' + IntToStr(Count));
  for i := 0 to 2 do
    with a[i] do
    begin
      Count := i * 2;
      with Inner do
        Y := Count + 1;
    end;
  Out(IntToStr(a[1].Count) + ' ' + IntToStr(a[2].Inner.Y) + ' ' + IntToStr(a[0].Inner.Y));
  i := 0;
  with a[i] do
  begin
    i := 2;
    Name := 'first';
  end;
  Out(a[0].Name + '|' + a[2].Name + '|');
  with r, Inner do
    Out(Name + ' ' + IntToStr(X) + ' ' + IntToStr(Count));
  SetLength(r.Parts, 2);
  r.Parts[1].X := 4;
  with r.Parts[0] do
    Y := 9;
  Out(IntToStr(Length(r.Parts)) + ' ' + IntToStr(r.Parts[1].X) + ' ' + IntToStr(r.Parts[0].Y));
end.
