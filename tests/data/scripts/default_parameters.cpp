// Parameters with default values may be left out of a call, from the right.
// expect: Hello, World!
// expect: Hi, you!
// expect: -3
void Greet(string greeting = "Hello", string who = "World", string mark = "!") {
  Out(greeting + ", " + who + mark);
}
int Offset(int x, int by = -5) { return x + by; }
{
  Greet();
  Greet("Hi", "you");
  Out(Offset(2));
}
