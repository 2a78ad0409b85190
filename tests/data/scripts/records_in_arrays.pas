// Arrays of records, static and dynamic: elements' fields are read and written in place,
// records nest, and a record is a value wherever it goes: into a variable, an element or a
// parameter passed by value; a dynamic array itself is a reference.
// expect: 0 '' 0 0
// expect: n1 20 4 2
// expect: 20 3 2 99 77
// expect: 99 77 5
// expect: in Bump 130
// expect: 30
// expect: 1030
// expect: 1 2 3 0
// expect: 3 third 1
// expect: 2 20
// expect: 0 20
// expect: 1 3 2
// expect: 8
// expect: 2 4
type
  TInner = record
    X: Integer;
  end;
  TItem = record
    Name: string;
    Count: Integer;
    Inner: TInner;
    Marks: array[1..3] of Integer;
  end;
var
  a: array[1..3] of TItem;
  d, e: array of TItem;
  r: TItem;
  i: Integer;

procedure Bump(item: TItem);
begin
  item.Count := item.Count + 100;
  Out('in Bump ' + IntToStr(item.Count));
end;

procedure BumpVar(var item: TItem);
begin
  item.Count := item.Count + 1000;
end;

begin
  Out(IntToStr(a[1].Count) + ' ' + QuotedStr(a[2].Name) + ' ' + IntToStr(a[3].Inner.X) + ' ' + IntToStr(a[3].Marks[3]));
  for i := 1 to 3 do
  begin
    a[i].Count := i * 10;
    a[i].Name := 'n' + IntToStr(i);
    a[i].Inner.X := i + 1;
    a[i].Marks[i] := i;
  end;
  Out(a[1].Name + ' ' + IntToStr(a[2].Count) + ' ' + IntToStr(a[3].Inner.X) + ' ' + IntToStr(a[2].Marks[2]));
  r := a[2];
  r.Count := 99;
  r.Inner.X := 77;
  r.Marks[2] := 55;
  Out(IntToStr(a[2].Count) + ' ' + IntToStr(a[2].Inner.X) + ' ' + IntToStr(a[2].Marks[2]) + ' ' + IntToStr(r.Count) + ' ' + IntToStr(r.Inner.X));
  a[1] := r;
  r.Count := 5;
  r.Inner.X := 6;
  Out(IntToStr(a[1].Count) + ' ' + IntToStr(a[1].Inner.X) + ' ' + IntToStr(r.Count));
  Bump(a[3]);
  Out(IntToStr(a[3].Count));
  BumpVar(a[3]);
  Out(IntToStr(a[3].Count));
  SetLength(d, 2);
  d[0].Count := 1;
  d[1].Inner.X := 2;
  d[1].Marks[1] := 3;
  Out(IntToStr(d[0].Count) + ' ' + IntToStr(d[1].Inner.X) + ' ' + IntToStr(d[1].Marks[1]) + ' ' + IntToStr(d[0].Inner.X));
  SetLength(d, 3);
  d[2].Name := 'third';
  Out(IntToStr(Length(d)) + ' ' + d[2].Name + ' ' + IntToStr(d[0].Count));
  r := d[1];
  r.Inner.X := 20;
  Out(IntToStr(d[1].Inner.X) + ' ' + IntToStr(r.Inner.X));
  d[0] := r;
  r.Count := -1;
  Out(IntToStr(d[0].Count) + ' ' + IntToStr(d[0].Inner.X));
  Out(IntToStr(Low(a)) + ' ' + IntToStr(High(a)) + ' ' + IntToStr(High(d)));
  e := d;
  e[1].Count := 8;
  Out(IntToStr(d[1].Count));
  e[2].Inner := d[1].Inner;
  d[1].Inner.X := 4;
  Out(IntToStr(e[2].Inner.X) + ' ' + IntToStr(e[1].Inner.X));
end.
