// C++Script's catch takes every error, whatever its class.
// expect: 'x' is not a valid integer value
// expect: Division by zero
// expect: Operation aborted
{
  int zero = 0;
  try { StrToInt("x"); } catch { Out(ExceptionMessage); }
  try { Out(5 % zero); } catch { Out(ExceptionMessage); }
  try { Abort(); } catch { Out(ExceptionMessage); }
}
