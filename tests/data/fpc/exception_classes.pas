// The exception classes run-time errors carry, the handlers chosen by class (the first arm
// that takes the class or an ancestor of it, else the else part), ClassName and the messages
// where Free Pascal's texts are Delphi's.
var
  i, zero: Integer;
  x: Double;
  l: TStringList;

procedure Classify(const what: string);
begin
  try
    if what = 'convert' then
      StrToInt('x')
    else if what = 'div' then
      i := 1 div zero
    else if what = 'mod' then
      i := 1 mod zero
    else if what = 'float' then
      x := 1 / zero
    else if what = 'abort' then
      Abort
    else if what = 'list' then
      l.Delete(3)
    else if what = 'raise' then
      raise EConvertError.CreateFmt('code %d', [42])
    else
      raise Exception.Create('plain');
  except
    on E: EIntError do Out(what + ': int error ' + E.ClassName + ' ' + E.Message);
    on E: EMathError do Out(what + ': math error ' + E.ClassName + ' ' + E.Message);
    on E: EConvertError do Out(what + ': convert ' + E.ClassName);
    on E: EAbort do Out(what + ': abort ' + E.Message);
  else
    Out(what + ': other');
  end;
end;

begin
  l := TStringList.Create;
  Classify('convert');
  Classify('div');
  Classify('mod');
  Classify('float');
  Classify('abort');
  Classify('list');
  Classify('raise');
  Classify('plain');
  try
    l.Delete(3);
  except
    on E: Exception do Out(E.ClassName);
  end;
  try
    raise EConvertError.CreateFmt('%s=%d', ['n', 5]);
  except
    on E: EDivByZero do Out('never');
    on E: Exception do Out(E.ClassName + ' ' + E.Message);
  end;
  l.Free;
end.
