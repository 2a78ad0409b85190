// Records: fields start at their type's zero, are read and written by name, and a record is a
// value: assignment copies it.
// expect: 0 0 ''
// expect: 3 4 'a'
// expect: 4 9
type
  TPoint = record
    X, Y: Integer;
    Name: string;
  end;
var
  p, q: TPoint;
begin
  Out(IntToStr(p.X) + ' ' + IntToStr(p.Y) + ' ' + QuotedStr(p.Name));
  p.X := 3;
  p.Y := p.X + 1;
  p.Name := 'a';
  Out(IntToStr(p.X) + ' ' + IntToStr(p.Y) + ' ' + QuotedStr(p.Name));
  q := p;
  q.Y := 9;
  Out(IntToStr(p.Y) + ' ' + IntToStr(q.Y))
end.
