// Program heading unit names and text after end.
// expect: run
program Report1;
uses Classes, SysUtils;
begin Out('run') end.
anything here is not read
