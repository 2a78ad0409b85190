// Methods without brackets.
// expect: 0
var L: TStringList;
begin L := TStringList.Create; L.Add('x'); L.Clear; Out(L.Count); L.Free end.
