// Inside `with list do`, indexed properties resolve on the object as Add and Count do.
// expect: a
// expect: b=2
// expect: 2 2 z
var L: TStringList;
begin
  L := TStringList.Create;
  with L do
  begin
    Add('a');
    Add('b=2');
    Out(Strings[0]);
    Out(Strings[Count - 1]);
    Strings[0] := 'z';
    Out(IntToStr(Count) + ' ' + Values['b'] + ' ' + Strings[0]);
  end;
  L.Free
end.
