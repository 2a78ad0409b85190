// Try finally.
// expect: body
// expect: cleanup
// expect: inner
// expect: outer
procedure F; begin try Out('body'); exit; finally Out('cleanup'); end; end;
begin F; try try Out(StrToInt('x1')); finally Out('inner'); end;
  except Out('outer'); end; end.
