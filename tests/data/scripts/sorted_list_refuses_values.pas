// Values[name] := value on a sorted list fails as Strings[i] := s does; a new name leaves the
// empty line it was to go into, as in Delphi. Removing a value (an empty one) works.
// expect: 0
// expect: EStringListError: Operation not allowed on sorted list
// expect: a=1
// expect: 2
var
  l: TStringList;
begin
  l := TStringList.Create;
  l.Sorted := True;
  l.Add('b=2');
  l.Values['b'] := '';
  Out(IntToStr(l.Count));
  l.Add('a=1');
  try
    l.Values['a'] := '5';
  except
    on E: EStringListError do Out(E.ClassName + ': ' + E.Message);
  end;
  Out(l[0]);
  try
    l.Values['c'] := '3';
  except
    on E: EStringListError do Out(IntToStr(l.Count));
  end;
  l.Values['d'] := '4'; // expect error: Operation not allowed on sorted list
end.
