// Switch falls through.
// expect: one
// expect: two
// expect: two
// expect: four
// expect: other
// expect: b
// expect: d
procedure Show(v: Integer);
begin case v of 1: begin Out('one'); Out('two') end; 2: Out('two');
  3 + 1: Out('four'); else Out('other') end; end;
begin Show(1); Show(2); Show(4); Show(9); case 'b' of 'a': begin Out('a'); Out('b'); Out('d') end;
  'b': begin Out('b'); Out('d') end; else Out('d') end; end.
