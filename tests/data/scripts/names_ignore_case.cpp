// Names ignore case.
// expect: 7
// expect: 1
int Count;
{ count = 5; COUNT += 2; Out(Count); OUT(intTOstr(1)); }
