// Quotes and character codes.
// expect: it's
// expect: 4
// expect: ABC
// expect: '
// expect: 9
begin Out('it''s'); Out(Length('a'#13#10'b')); Out(#$41#66'C'); Out(''''); Out(Ord(#9)) end.
