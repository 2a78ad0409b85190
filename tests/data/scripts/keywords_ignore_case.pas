// Keywords ignore case.
// expect: two
VAR x: INTEGER;
BEGIN X := 2; IF x = 2 THEN Out('two') ELSE Out('?') END.
