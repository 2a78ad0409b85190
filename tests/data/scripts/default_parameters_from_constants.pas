// Default parameter values given by named constants and constant expressions.
// expect: 15
// expect: 54
// expect: Hi there!
// expect: 7
const
  DefRate = 5;
  Twice = DefRate * 2;
  Greeting = 'Hi';

type
  TShade = (Light, Medium, Dark);

function Cost(n: Integer; rate: Integer = DefRate): Integer;
begin
  Result := n * rate;
end;

function Area(w: Integer = 2 * 3; h: Integer = Twice - 1): Integer;
begin
  Result := w * h;
end;

function Greet(who: string = Greeting + ' there'; mark: string = '!'): string;
begin
  Result := who + mark;
end;

function Shade(s: TShade = Dark): Integer;
begin
  Result := Ord(s) + 5;
end;

begin
  Out(IntToStr(Cost(3)));
  Out(IntToStr(Area));
  Out(Greet);
  Out(IntToStr(Shade));
end.
