// raise Exception.Create, except on E: Exception do with E.Message, a bare raise that passes
// the handled error on, and engine errors caught the same way.
// expect: caught: bad input
// expect: division: Division by zero
// expect: inner then outer: again
// expect: else part
// expect: text raised
procedure Check(x: Integer);
begin
  if x < 0 then raise Exception.Create('bad input');
end;

var z: Integer;
begin
  try
    Check(-1);
    Out('never');
  except
    on E: Exception do Out('caught: ' + E.Message);
  end;
  try
    Out(1 div z);
  except
    on E: Exception do begin Out('division: ' + E.Message) end
  end;
  try
    try
      raise Exception.Create('again');
    except
      on Exception do raise;
    end;
  except
    on E: Exception do Out('inner then outer: ' + E.Message);
  end;
  try
    raise Exception.Create('x');
  except
    on E: EConvertError do Out('never');
  else
    Out('else part')
  end;
  try
    raise 'text raised';
  except
    Out(ExceptionMessage)
  end
end.
