// Enumerations as types: arrays indexed by one, Low and High of the type, casts from an
// ordinal, Ord, Succ and Pred (also of integers and characters), loops over the type.
// expect: light medium dark
// expect: 0 3
// expect: 2
// expect: south
// expect: 3
// expect: 1
// expect: 42 -1 bb
// expect: 1
// expect: 3
// expect: east
// expect: 3
type
  TShade = (Light, Medium, Dark);
  TDir = (North, East, South, West);

var
  names: array[TShade] of string;
  s: TShade;
  d: TDir;
  i: Integer;
  line: string;
begin
  names[Light] := 'light';
  names[Medium] := 'medium';
  names[Dark] := 'dark';
  line := '';
  for s := Low(TShade) to High(TShade) do
    if s = Low(TShade) then
      line := names[s]
    else
      line := line + ' ' + names[s];
  Out(line);
  Out(IntToStr(Ord(Low(TShade))) + ' ' + IntToStr(Ord(High(TDir))));
  d := TDir(2);
  Out(IntToStr(Ord(d)));
  if d = South then
    Out('south');
  d := Succ(d);
  Out(IntToStr(Ord(d)));
  d := Pred(Pred(d));
  Out(IntToStr(Ord(d)));
  Out(IntToStr(Succ(41)) + ' ' + IntToStr(Pred(0)) + ' ' + Succ('a') + Pred('c'));
  for i := Ord(North) to Ord(West) do
    if TDir(i) in [East, West] then
      Out(IntToStr(i));
  case d of
    North: Out('north');
    East: Out('east');
  end;
  Out(IntToStr(Length(names)));
end.
