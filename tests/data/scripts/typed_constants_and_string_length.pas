// Typed constants and string length.
// expect: Tx
const Title: string = 'T';
var s: string[10];
begin s := Title + 'x'; Out(s) end.
