// High and Low of arrays and texts: C++Script arrays count from 0.
// expect: 1
// expect: 5
// expect: 5
// expect: 2
// expect: 3
// expect: 15
{ int a[5]; int b[3]; Out(Low(a) + 1); Out(High(a) + 1); Out(Length(a)); Out(High(b));
  string s = "abc"; Out(High(s)); int t = 0;
  for (int i = Low(a); i <= High(a); i++) a[i] = i + 1;
  for (int i = Low(a); i <= High(a); i++) t += a[i]; Out(t); }
