// An exception of a class no arm takes ends the run with its message, as any error does.
// expect: before
begin
  Out('before');
  try
    StrToInt('12a'); // expect error: '12a' is not a valid integer value
  except
    on E: EDivByZero do Out('never');
    on E: EMathError do Out('never');
  end;
  Out('never');
end.
