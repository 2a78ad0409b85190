// Text routines: 1-based positions, clipping, trimming, case, quoting, characters by code.
var
  s, t: string;
  i, n: Integer;
begin
  s := 'Hello, World';
  Out(IntToStr(Length(s)) + ' ' + IntToStr(Pos('World', s)) + ' ' + IntToStr(Pos('x', s)) + ' ' + IntToStr(Pos('', s)));
  Out(Copy(s, 1, 5) + '|' + Copy(s, 8, 100) + '|' + Copy(s, 0, 2) + '|' + Copy(s, 20, 2) + '|' + Copy(s, 3, -1) + '|');
  t := s;
  Delete(t, 6, 7);
  Out(t);
  Delete(t, 10, 2);
  Delete(t, 0, 2);
  Out(t);
  Insert('!!', t, 3);
  Out(t);
  Insert('<', t, 0);
  Insert('>', t, 100);
  Out(t);
  Out('[' + Trim('  a b  ') + '][' + TrimLeft('  a ') + '][' + TrimRight(' a  ') + '][' + Trim(#9#13#10' x'#0) + ']');
  Out(UpperCase('abc-xyz') + ' ' + LowerCase('ABC-XYZ') + ' ' + AnsiUpperCase('abc') + ' ' + AnsiLowerCase('ABC'));
  Out(IntToStr(CompareText('abc', 'ABD')) + ' ' + IntToStr(CompareText('b', 'A')) + ' ' + IntToStr(CompareText('Same', 'sAME')));
  Out(StringOfChar('-', 5) + '|' + StringOfChar('x', 0) + '|');
  Out(Chr(65) + Chr(97) + ' ' + IntToStr(Ord('A')) + ' ' + IntToStr(Ord(#10)));
  Out(QuotedStr('it''s') + ' ' + QuotedStr(''));
  if 'a' + #13#10 + 'b' = 'a'#13#10'b' then Out('same');
  n := 0;
  for i := 1 to Length(s) do
    if s[i] = 'o' then n := n + 1;
  Out(IntToStr(n) + ' ' + s[1] + s[Length(s)]);
  if 'abc' < 'abd' then Out('less');
  if 'B' < 'a' then Out('ordinal');
  if 'abc' <> 'ABC' then Out('case matters');
  Out(IntToStr(StrToInt('42') + StrToInt(' -7')) + ' ' + IntToStr(StrToIntDef('x', -1)) + ' ' + IntToStr(StrToInt('$FF')));
  Out(FloatToStr(StrToFloat('2.5') * 2) + ' ' + FloatToStr(StrToFloat('1e3')));
end.
