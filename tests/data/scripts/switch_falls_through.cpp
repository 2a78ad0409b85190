// Switch falls through.
// expect: one
// expect: two
// expect: two
// expect: four
// expect: other
// expect: b
// expect: d
void Show(int v) { switch (v) { case 1: Out("one"); case 2: Out("two"); break;
  case 3 + 1: Out("four"); break; default: Out("other"); } }
{ Show(1); Show(2); Show(4); Show(9); switch ("b") { case "a": Out("a"); case "b": Out("b"); default: Out("d"); } }
