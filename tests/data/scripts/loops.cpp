// Loops.
// expect: 3
// expect: 0
// expect: 16
// expect: 4
{ int i = 0; while (i < 3) { i++; } Out(i);
  do { i--; } while (i > 0); Out(i);
  // Even k are skipped by continue and k = 9 breaks first, so sum is 1+3+5+7 = 16.
  int sum = 0; for (int k = 1; k <= 10; k++) { if (k % 2 == 0) continue; if (k > 7) break; sum += k; } Out(sum);
  for (;;) { i++; if (i == 4) break; } Out(i); }
