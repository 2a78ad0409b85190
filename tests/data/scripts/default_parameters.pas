// Parameters with default values may be left out of a call, from the right; a routine whose
// parameters all have defaults may be called without brackets.
// expect: Hello, World!
// expect: Hi, you!
// expect: Hi, you?
// expect: -3
procedure Greet(greeting: string = 'Hello'; who: string = 'World'; mark: string = '!');
begin
  Out(greeting + ', ' + who + mark)
end;

function Offset(x: Integer; by: Integer = -5): Integer;
begin
  Result := x + by
end;

begin
  Greet;
  Greet('Hi', 'you');
  Greet('Hi', 'you', '?');
  Out(Offset(2))
end.
