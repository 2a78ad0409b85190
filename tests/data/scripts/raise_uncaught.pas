// An exception no handler takes ends the run with its message on the raise statement's line;
// a handler with no matching arm passes it on.
// expect: before
begin
  Out('before');
  try
    raise Exception.Create('stopped'); // expect error: stopped
  except
    on E: EConvertError do Out('never');
  end;
  Out('never')
end.
