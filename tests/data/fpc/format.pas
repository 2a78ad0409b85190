// Format and FormatFloat: widths, precision, thousands, sections, exponents, rounding.
begin
  Out(Format('%d|%5d|%-5d|%.3d|%x|%X|%s|%10s|%-4s|', [42, 42, 42, 7, 255, 255, 'ab', 'right', 'l']));
  Out(Format('%f|%.2f|%8.3f|%.0f|%.3e|%g|%n|%.1n|%%', [3.14159, 2.675, -1.5, 2.5, 1234.5, 0.5, 1234567.891, 1234.56]));
  Out(Format('%s and %s', ['one', 'two']) + ' ' + Format('%d%%', [50]));
  Out(Format('%0:s-%1:s-%0:s', ['a', 'b']));
  Out(FormatFloat('0.00', 3.14159) + '|' + FormatFloat('#,##0.00', 1234567.891) + '|' + FormatFloat('#.##', 0.5) + '|' + FormatFloat('000', 7));
  Out(FormatFloat('0.00', 2.675) + '|' + FormatFloat('0.00', 1.005) + '|' + FormatFloat('0', 2.5) + '|' + FormatFloat('0', -2.5) + '|' + FormatFloat('0.0', 0.05));
  Out(FormatFloat('#,##0;(#,##0);zero', 1234) + '|' + FormatFloat('#,##0;(#,##0);zero', -1234) + '|' + FormatFloat('#,##0;(#,##0);zero', 0));
  Out(FormatFloat('0.00E+00', 12345) + '|' + FormatFloat('0.###E-0', 0.000123) + '|' + FormatFloat('#,#', 1234567) + '|' + FormatFloat('#,#', 0) + '|');
  Out(FormatFloat('"Total: "0.0', 5) + '|' + FormatFloat('0.0 "kg"', 2.25) + '|' + FormatFloat('', 1.5));
end.
