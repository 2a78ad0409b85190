// Short circuit guards and bitwise integers.
// expect: guarded
// expect: 6
var L: TStringList;
begin if (L <> nil) and (L.Count > 0) then Out('never') else Out('guarded');
  Out((5 and 3) + (4 or 1)) end.
