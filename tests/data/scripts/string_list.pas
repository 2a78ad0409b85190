// String list.
// expect: 2
// expect: a
// expect: b
// expect: z,b
var l: TStringList;
begin l := TStringList.Create; l.Add('b'); l.Add('a'); l.Sort; Out(l.Count);
  Out(l.Strings[0]); Out(l[1]); l.Strings[0] := 'z'; Out(l.CommaText); l.Free; end.
