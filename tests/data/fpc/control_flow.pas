// Control flow: if/case/loops with break and continue, nested routines, var parameters,
// recursion, exit, try/finally and try/except, TStringList.
var
  i, total: Integer;
  s: string;
  list: TStringList;

function Fib(n: Integer): Integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;

procedure Swap(var a, b: Integer);
var
  t: Integer;
begin
  t := a;
  a := b;
  b := t;
end;

function Describe(n: Integer): string;
  function Half(x: Integer): Integer;
  begin
    Result := x div 2;
  end;
begin
  case n of
    0: Result := 'zero';
    1, 2, 3: Result := 'small';
    4..9: Result := 'medium ' + IntToStr(Half(n));
  else
    Result := 'large';
  end;
end;

function FirstOver(limit: Integer): Integer;
var
  k: Integer;
begin
  Result := -1;
  for k := 1 to 100 do
    if k * k > limit then
    begin
      Result := k;
      Exit;
    end;
end;

var
  a, b: Integer;
begin
  Out(IntToStr(Fib(20)));
  a := 1;
  b := 2;
  Swap(a, b);
  Out(IntToStr(a) + ' ' + IntToStr(b));
  Out(Describe(0) + ',' + Describe(2) + ',' + Describe(7) + ',' + Describe(12));
  Out(IntToStr(FirstOver(50)));
  total := 0;
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then Continue;
    if i > 7 then Break;
    total := total + i;
  end;
  Out(IntToStr(total));
  s := '';
  for i := 5 downto 1 do s := s + IntToStr(i);
  Out(s);
  i := 0;
  while i < 100 do i := i * 2 + 1;
  Out(IntToStr(i));
  repeat i := i - 30 until i < 0;
  Out(IntToStr(i));
  try
    try
      i := StrToInt('x');
    finally
      Out('finally runs');
    end;
  except
    Out('caught');
  end;
  list := TStringList.Create;
  try
    list.Add('pear');
    list.Add('apple');
    list.Add('fig');
    list.Sort;
    Out(list.CommaText + ' ' + IntToStr(list.Count) + ' ' + IntToStr(list.IndexOf('fig')) + ' ' + list[0]);
    list.Values['k'] := 'v';
    Out(list.Values['k'] + ' ' + list.Strings[3]);
  finally
    list.Free;
  end;
end.
