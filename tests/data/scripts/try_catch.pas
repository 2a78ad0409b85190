// Try catch.
// expect: before
// expect: caught: Division by zero
// expect: after
var z: Integer;
begin z := 0; try Out('before'); Out(1 mod z); Out('not here');
  except Out('caught: ' + ExceptionMessage); end; Out('after'); end.
