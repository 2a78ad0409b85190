// Reference parameters.
// expect: 3
// expect: 6
// expect: 21
void Inc(int &x) { x = x + 1; }
void Swap(string &a, string &b) { string t = a; a = b; b = t; }
// n starts at 1, so two Inc calls print 3; the variant holding 5 is incremented to 6.
int n = 1; variant v = 5; TStringList list = new TStringList();
{ Inc(n); Inc(n); Out(n); Inc(v); Out(v); string x = "1", y = "2"; Swap(x, y); Out(x + y); }
