// Try except and finally.
// expect: finally
// expect: Division by zero
var z: Integer;
begin
  try try Out(1 div z) finally Out('finally') end
  except Out(ExceptionMessage) end
end.
