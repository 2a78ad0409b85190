// Sets of an enumeration as variables: union, intersection, difference, Include and Exclude,
// in, comparison; a set is a value (assignment copies).
// expect: []
// expect: [0123]
// expect: [2]
// expect: [03]
// expect: [0123]
// expect: [123]
// expect: [123] [0123]
// expect: equal
// expect: different
// expect: subset
// expect: superset
// expect: empty
// expect: no light
type
  TShade = (Light, Medium, Dark, Black);
  TShades = set of TShade;

var
  a, b, c: TShades;

function Show(x: TShades): string;
var
  s: TShade;
begin
  Result := '[';
  for s := Low(TShade) to High(TShade) do
    if s in x then
      Result := Result + IntToStr(Ord(s));
  Result := Result + ']';
end;

begin
  Out(Show(a));
  a := [Light, Dark..Black];
  b := [Medium, Dark];
  Out(Show(a + b));
  Out(Show(a * b));
  Out(Show(a - b));
  Include(a, Medium);
  Out(Show(a));
  Exclude(a, Light);
  Exclude(a, Light);
  Out(Show(a));
  c := a;
  Include(c, Light);
  Out(Show(a) + ' ' + Show(c));
  if a = [Medium..Black] then
    Out('equal');
  if a <> b then
    Out('different');
  if b <= a then
    Out('subset');
  if a >= [Dark] then
    Out('superset');
  if [] = c - c then
    Out('empty');
  if not (Light in a) then
    Out('no light');
end.
