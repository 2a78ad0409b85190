// Arrays.
// expect: 4
// expect: 5
// expect: 0
// expect: x
// expect: 7
int a[5]; string names[2];
{ a[0] = 3.7; a[4] = a[0] + 1; Out(a[0]); Out(a[4]); Out(a[2]); names[1] = "x"; Out(names[0] + names[1]); int grid[2][3]; grid[1][2] = 7; Out(grid[1][2]); }
