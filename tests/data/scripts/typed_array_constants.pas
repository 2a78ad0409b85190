// Typed array constants: one value per element, nested for each dimension, of the element type.
// expect: Jan Feb Mar Apr
// expect: 7
// expect: 3.5
// expect: 1.0
// expect: 4
const
  Months: array[1..4] of string = ('Jan', 'Feb', 'Mar', 'Apr');
  Grid: array[0..1, 0..2] of Integer = ((1, 2, 3), (4, 5, 6));
  Rates: array[0..2] of Double = (1, 2.5, 3);

var
  i: Integer;
  line: string;
begin
  line := '';
  for i := Low(Months) to High(Months) do
    if i = 1 then
      line := Months[i]
    else
      line := line + ' ' + Months[i];
  Out(line);
  Out(IntToStr(Grid[1, 2] + Grid[0, 0]));
  Out(FloatToStr(Rates[0] + Rates[1]));
  Out(Format('%.1f', [Rates[0]]));
  Out(IntToStr(Length(Months)));
end.
