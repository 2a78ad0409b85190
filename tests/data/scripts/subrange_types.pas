// Subrange types: of integers (their bounds index arrays and are Low and High) and of
// characters (also as the members of a set).
// expect: 0 9 10
// expect: 45
// expect: 4
type
  TDigit = 0..9;
  TLetter = 'a'..'z';

var
  counts: array[TDigit] of Integer;
  d: TDigit;
  c: TLetter;
  letters: set of TLetter;
  total: Integer;
begin
  Out(IntToStr(Low(TDigit)) + ' ' + IntToStr(High(TDigit)) + ' ' + IntToStr(Length(counts)));
  total := 0;
  for d := Low(TDigit) to High(TDigit) do
  begin
    counts[d] := d;
    total := total + counts[d];
  end;
  Out(IntToStr(total));
  letters := ['a'..'c', 'x'];
  total := 0;
  for c := 'a' to 'z' do
    if c in letters then
      Inc(total);
  Out(IntToStr(total));
end.
