// Text append in loop.
// expect: 0,1,2,3,4,
// expect: 01234
string s = ""; variant v = "";
{ for (int i = 0; i < 5; i++) { s = s + IntToStr(i) + ","; v += i; } Out(s); Out(v); }
