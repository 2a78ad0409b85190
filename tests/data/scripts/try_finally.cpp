// Try finally.
// expect: body
// expect: cleanup
// expect: inner
// expect: outer
void F() { try { Out("body"); return; } finally { Out("cleanup"); } }
{ F(); try { try { Out(StrToInt("x1")); } finally { Out("inner"); } } catch { Out("outer"); } }
