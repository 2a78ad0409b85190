// Date arithmetic.
// expect: 2024-02-01
var d: TDateTime; begin d := EncodeDate(2024, 1, 31) + 1; Out(DateToStr(d)); end.
