// Loops.
// expect: 3
// expect: 0
// expect: 16
// expect: 4
var i, sum, k: Integer;
begin i := 0; while i < 3 do i := i + 1; Out(i);
  repeat i := i - 1 until not (i > 0); Out(i);
  sum := 0; for k := 1 to 10 do begin if k mod 2 = 0 then continue; if k > 7 then break;
  sum := sum + k; end; Out(sum);
  while True do begin i := i + 1; if i = 4 then break; end; Out(i); end.
