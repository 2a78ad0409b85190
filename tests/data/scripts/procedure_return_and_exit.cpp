// Procedure return and exit.
// expect: negative
// expect: 0
// expect: end
void P(int x) { if (x > 0) return; Out("negative"); }
int Q() { exit; return 5; }
{ P(1); P(-1); Out(Q()); Out("end"); exit; Out("never"); }
