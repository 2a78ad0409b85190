// With object.
// expect: 2
// expect: a,b|c
var L, M: TStringList;
begin
  L := TStringList.Create; M := TStringList.Create;
  with L do begin Add('b'); Add('a'); Sort; Out(Count) end;
  with L, M do Add('c');
  Out(L.CommaText + '|' + M.CommaText);
  L.Free; M.Free
end.
