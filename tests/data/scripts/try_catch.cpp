// Try catch.
// expect: before
// expect: caught: Division by zero
// expect: after
{ int z = 0; try { Out("before"); Out(1 % z); Out("not here"); }
  catch { Out("caught: " + ExceptionMessage); } Out("after"); }
