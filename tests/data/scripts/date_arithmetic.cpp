// Date arithmetic.
// expect: 2024-02-01
{ TDateTime d = EncodeDate(2024, 1, 31) + 1; Out(DateToStr(d)); }
