// Conditional and short circuit.
// expect: yes
// expect: False
// expect: True
// expect: False
bool Loud() { Out("called"); return true; }
{ Out(1 < 2 ? "yes" : "no"); bool t = false && Loud(); Out(t); t = true || Loud(); Out(t); Out(!t); }
