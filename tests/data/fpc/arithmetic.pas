// Integer and floating-point arithmetic, precedence, div/mod signs, Round half to even.
var
  i, j: Integer;
  x, y: Double;
  big: Int64;
begin
  Out(IntToStr(1 + 2 * 3));
  Out(IntToStr((1 + 2) * 3));
  Out(IntToStr(7 div 2) + ' ' + IntToStr(-7 div 2) + ' ' + IntToStr(7 mod 3) + ' ' + IntToStr(-7 mod 3));
  Out(FloatToStr(7 / 2));
  Out(FloatToStr(1 / 3));
  Out(FloatToStr(2 / 3));
  Out(FloatToStr(0.1 + 0.2));
  Out(FloatToStr(1e15) + ' ' + FloatToStr(1e16) + ' ' + FloatToStr(123456789012345678));
  Out(FloatToStr(-2.5) + ' ' + FloatToStr(100) + ' ' + FloatToStr(0.5));
  Out(IntToStr(Round(0.5)) + ' ' + IntToStr(Round(1.5)) + ' ' + IntToStr(Round(2.5)) + ' ' + IntToStr(Round(-2.5)) + ' ' + IntToStr(Round(2.6)));
  Out(IntToStr(Trunc(-2.7)) + ' ' + IntToStr(Trunc(2.7)) + ' ' + FloatToStr(Int(-2.7)) + ' ' + FloatToStr(Frac(2.75)));
  Out(IntToStr(Abs(-5)) + ' ' + FloatToStr(Abs(-2.5)) + ' ' + FloatToStr(Sqrt(16)) + ' ' + FloatToStr(Sqrt(2)));
  Out(FloatToStr(Power(2, 10)) + ' ' + FloatToStr(Power(2, -1)) + ' ' + FloatToStr(Exp(1)) + ' ' + FloatToStr(Ln(10)));
  Out(FloatToStr(Sin(0)) + ' ' + FloatToStr(Cos(0)) + ' ' + FloatToStr(ArcTan(1)) + ' ' + FloatToStr(Pi));
  Out(IntToStr(5 shl 2) + ' ' + IntToStr(20 shr 2) + ' ' + IntToStr(6 and 3) + ' ' + IntToStr(6 or 3) + ' ' + IntToStr(6 xor 3));
  i := 17;
  j := 5;
  x := i / j;
  y := i div j;
  Out(FloatToStr(x) + ' ' + FloatToStr(y));
  big := 3000000000;
  big := big * 3;
  Out(IntToStr(big));
  i := 2147483647;
  big := i;
  big := big + 1;
  Out(IntToStr(big));
  if (1 < 2) and not (3 < 2) or False then Out('logic ok');
  if 2 + 3 * 4 = 14 then Out('precedence ok');
end.
