// Errors carry their exception class: each `on` arm takes its class and the classes below it,
// the arms are tried in the order written, then the else part; E.ClassName and E.Message.
// expect: EConvertError: 'x' is not a valid integer value
// expect: EDivByZero: Division by zero
// expect: EZeroDivide: Floating point division by zero
// expect: ERangeError: Index out of range (4)
// expect: EIntOverflow
// expect: EAbort: Operation aborted
// expect: EStringListError: List index out of bounds (5)
// expect: int error EDivByZero
// expect: int error ERangeError
// expect: math error EZeroDivide
// expect: first arm
// expect: else part
// expect: own class: bad code
// expect: not a division
// expect: Exception: 3 of 4
// expect: EConvertError: got 7
var
  a: array[1..3] of Integer;
  i, zero: Integer;
  x: Double;
  l: TStringList;

procedure Report(E: Exception);
begin
  Out(E.ClassName + ': ' + E.Message);
end;

begin
  try StrToInt('x') except on E: EConvertError do Report(E) end;
  try i := 1 div zero except on E: EDivByZero do Report(E) end;
  try x := 1 / zero except on E: EZeroDivide do Report(E) end;
  i := 4;
  try a[i] := 1 except on E: ERangeError do Report(E) end;
  i := 2147483647;
  try i := i + 1 except on E: EIntOverflow do Out(E.ClassName) end;
  try Abort except on E: EAbort do Report(E) end;
  l := TStringList.Create;
  try l.Delete(5) except on E: EStringListError do Report(E) end;
  try i := 1 mod zero except on E: EIntError do Out('int error ' + E.ClassName) end;
  try a[i - 2147483600] := 1 except on E: EIntError do Out('int error ' + E.ClassName) end;
  try x := 2.5 / 0 except on E: EMathError do Out('math error ' + E.ClassName) end;
  try
    StrToInt('y');
  except
    on Exception do Out('first arm');
    on EConvertError do Out('second arm');
  end;
  try
    StrToFloat('z');
  except
    on EDivByZero do Out('never');
    on E: ERangeError do Out('never');
  else
    Out('else part');
  end;
  try
    raise EConvertError.Create('bad code');
  except
    on E: EDivByZero do Out('never');
    on E: EConvertError do Out('own class: ' + E.Message);
  end;
  try
    try
      raise EConvertError.Create('passes on');
    except
      on EDivByZero do Out('never');
    end;
  except
    on E: Exception do Out('not a division');
  end;
  try
    raise Exception.CreateFmt('%d of %d', [3, 4]);
  except
    on E: EConvertError do Out('never');
    on E: Exception do Report(E);
  end;
  try
    raise EConvertError.CreateFmt('got %d', [7]);
  except
    on E: EConvertError do Report(E);
  end;
  l.Free;
end.
