// Functions and recursion.
// expect: 610
// expect: 2.5
// expect: hi you
function Fib(n: Integer): Integer;
begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;
function Half(x: Double): Double; begin Result := x / 2; end;
function Greet(who: string): string; begin Greet := 'hi ' + who; end;
begin Out(Fib(15)); Out(Half(5)); Out(Greet('you')); end.
