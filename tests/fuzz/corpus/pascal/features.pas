program Test;
procedure Out(x: Variant); begin end;
const N = 3; Lo = 1;
var
  r: string;
  a: array[Lo..N] of Integer;
  g: array[1..2, 0..1] of string;
  i, total: Integer;
  L: TStringList;

function Fact(n: Integer): Integer;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

procedure Bump(var x: Integer; by: Integer);
  procedure Twice;
  begin
    x := x + by;
  end;
begin
  Twice; Twice;
end;

function Classify(v: Integer): string;
begin
  case v of
    1, 2: Classify := 'small';
    3..5: Classify := 'mid';
  else
    Classify := 'big';
  end;
end;

begin
  Out(Fact(5));
  total := 1; Bump(total, 2); Out(total);
  Out(Classify(1) + Classify(4) + Classify(9));
  for i := 1 to N do a[i] := i * 10;
  Out(a[1] + a[3]);
  g[2, 1] := 'x'; g[1][0] := 'y'; Out(g[1, 0] + g[2][1]);
  i := 0; repeat i := i + 1 until i >= 4; Out(i);
  r := ''; for i := 3 downto 1 do r := r + IntToStr(i); Out(r);
  Out(4 in [1, 3..5]); Out(2 in [1, 3..5]);
  Out('it''s' + #65#$42 + 'x'#13#10'y');
  L := TStringList.Create;
  with L do begin Add('b'); Add('a'); Sort; Out(Text); Out(Count) end;
  L.Free;
  Out(Format('%d-%s', [7, 'q']));
  Out(not True); Out(not 5); Out(7 div 2); Out(7 mod 3); Out(1 shl 4); Out(6 and 3); Out(6 or 3); Out(6 xor 3);
  Out((1 < 2) and (2 < 3) or False);
  try Out(1 div 0) except Out('caught ' + ExceptionMessage) end;
  try Out('body') finally Out('fin') end;
  Out(Get_Data(2, 3));
  { comment } (* another *) // third
  Out(Get_Data(1, 2));
end.
