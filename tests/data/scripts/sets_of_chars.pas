// Sets of Char as variables: literals with ranges, Include, union and difference, in.
// expect: eo
// expect: eoxz
// expect: overlap
var
  vowels, seen: set of Char;
  c: Char;
  i: Integer;
  text, line: string;
begin
  vowels := ['a', 'e', 'i', 'o', 'u'];
  seen := [];
  text := 'report';
  for i := 1 to Length(text) do
    if text[i] in vowels then
      Include(seen, text[i]);
  line := '';
  for c := 'a' to 'z' do
    if c in seen then
      line := line + c;
  Out(line);
  seen := seen + ['x'..'z'] - ['y'];
  line := '';
  for c := 'a' to 'z' do
    if c in seen then
      line := line + c;
  Out(line);
  if ['a'..'c'] * ['b'..'d'] = ['b', 'c'] then
    Out('overlap');
end.
