// Conditional and short circuit.
// expect: yes
// expect: False
// expect: True
// expect: False
function Loud: Boolean; begin Out('called'); Result := True; end;
var t: Boolean;
begin Out(IIF(1 < 2, 'yes', 'no')); t := False and Loud; Out(t); t := True or Loud;
  Out(t); Out(not t); end.
