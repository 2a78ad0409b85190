// Text append in loop.
// expect: 0,1,2,3,4,
// expect: 01234
var s: string = ''; v: Variant = ''; i: Integer;
begin for i := 0 to 4 do begin s := s + IntToStr(i) + ','; v := v + i; end; Out(s); Out(v); end.
