// For downto and empty range.
// expect: 3
// expect: 2
// expect: 1
var i: Integer;
begin for i := 3 downto 1 do Out(i); for i := 5 to 1 do Out('never') end.
