program Routines;
uses Classes;
const Lo = 1; Hi = Lo + 3;
var a: array[Lo..Hi, 0..1] of string; s: string; L: TStringList;

procedure Outer(var total: Integer);
var step: Integer;
  function Inner(x: Integer): Integer;
  begin
    if x <= 0 then Exit(step);
    Result := Inner(x - 1) + x;
  end;
begin
  step := 2;
  total := Inner(total);
end;

begin
  L := TStringList.Create;
  try
    with L do
    begin
      Add('b'#13#10'c'); Add('it''s'); Sort;
      s := Text + CommaText + IntToStr(Count);
    end;
    case Length(s) of
      0: s := '';
      1..9, 11: s := s + '!';
    else
      repeat s := Copy(s, 2, 100) until (Length(s) < 5) or not (s[1] in ['a'..'z']);
    end;
  finally
    L.Free;
  end;
  a[Hi, 1] := Format('%d %s %.2f', [Hi, s, Pi]);
  while (Pos('x', s) > 0) xor False do Delete(s, 1, 1);
  s := <Company> + Ds."Field";
end.
