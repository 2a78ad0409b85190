// TStringList's DelimitedText with Delimiter and QuoteChar: without StrictDelimiter blanks and
// control characters also separate and are quoted on the way out; with it, only the
// delimiter does. NameValueSeparator is what Values, Names, ValueFromIndex and IndexOfName
// split at.
// expect: 4|a|b c|d|
// expect: a;'b c';d;
// expect: 3|a|b c|d
// expect: a;b c;d
// expect: 3|x|'y'|z;w
// expect: 'it''s';plain
// expect: a,"b c",d
// expect: 2|1|k2|v2|1
// expect: ''
var
  l: TStringList;

function Items(list: TStringList): string;
var
  i: Integer;
begin
  Result := IntToStr(list.Count);
  for i := 0 to list.Count - 1 do
    Result := Result + '|' + list[i];
end;

begin
  l := TStringList.Create;
  l.Delimiter := ';';
  l.QuoteChar := '''';
  l.DelimitedText := 'a; ''b c'';d;';
  Out(Items(l));
  Out(l.DelimitedText);
  l.StrictDelimiter := True;
  l.DelimitedText := 'a;b c;d';
  Out(Items(l));
  Out(l.DelimitedText);
  l.QuoteChar := '"';
  l.DelimitedText := 'x;''y'';"z;w"';
  Out(Items(l));
  l.StrictDelimiter := False;
  l.QuoteChar := '''';
  l.Clear;
  l.Add('it''s');
  l.Add('plain');
  Out(l.DelimitedText);
  l.Clear;
  l.Add('a');
  l.Add('b c');
  l.Add('d');
  Out(l.CommaText);
  l.Clear;
  l.NameValueSeparator := ':';
  l.Add('k1:v1');
  l.Add('k2:v2=x');
  l.Values['k1'] := '1';
  Out(IntToStr(l.Count) + '|' + l.Values['k1'] + '|' + l.Names[1] + '|' + Copy(l.ValueFromIndex[1], 1, 2) + '|' + IntToStr(l.IndexOfName('k2')));
  l.Clear;
  l.Add('');
  Out(l.DelimitedText);
  l.Free;
end.
