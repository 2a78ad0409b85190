// A typed array constant must give exactly one value per element.
const
  Days: array[1..3] of Integer = (1, 2); // expect error: Number of elements differs from declaration

begin
  Out('never');
end.
