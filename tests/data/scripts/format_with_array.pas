// Format with array.
// expect: 5-x-1.50
begin Out(Format('%d-%s-%.2f', [5, 'x', 1.5])); end.
