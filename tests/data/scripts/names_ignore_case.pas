// Names ignore case.
// expect: 7
// expect: 1
VAR Count: Integer;
BEGIN count := 5; COUNT := Count + 2; Out(Count); OUT(intTOstr(1)); End.
