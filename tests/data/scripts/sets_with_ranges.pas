// Sets with ranges.
// expect: FTFTTTF
// expect: True
var i: Integer; s: string;
begin for i := 0 to 6 do if i in [1, 3..5] then s := s + 'T' else s := s + 'F'; Out(s);
  Out('c' in ['a'..'d']) end.
