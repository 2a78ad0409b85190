// Reference parameters.
// expect: 3
// expect: 6
// expect: 21
procedure Inc(var x: Integer); begin x := x + 1; end;
procedure Swap(var a, b: string); var t: string; begin t := a; a := b; b := t; end;
var n: Integer = 1; v: Variant = 5; list: TStringList; x, y: string;
begin list := TStringList.Create; Inc(n); Inc(n); Out(n); Inc(v); Out(v); x := '1'; y := '2';
  Swap(x, y); Out(x + y); end.
