// A declared array is a value: assignment copies it.
// expect: 1 2
int a[3], b[3];
{
  a[0] = 1;
  b = a;
  b[0] = 2;
  Out(IntToStr(a[0]) + " " + IntToStr(b[0]));
}
