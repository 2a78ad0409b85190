#!/bin/sh
# Runs the same five programs, and an empty one (start), in our script engine (run_script),
# Lua 5.4 and Python 3 and prints the CPU time (user + system, best of REPEAT runs) of each with
# the ratios.
# Usage: bench/script_vs_lua_python.sh [BUILD_DIR]   (default build/dev)
set -eu
BUILD=${1:-build/dev}
RUN="$BUILD/bench/run_script"
LUA=${LUA:-lua5.4}
PYTHON=${PYTHON:-/usr/bin/python3}
REPEAT=${REPEAT:-3}
[ -x "$RUN" ] || { echo "missing $RUN: build the run_script target" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# --- the programs -----------------------------------------------------------------------------
# start: an empty program, the start and end of the interpreter alone.
cat > "$WORK/start.cpp" <<'P'
int r;
{ r = 1; }
P
echo 'r = 1' > "$WORK/start.lua"
echo 'r = 1' > "$WORK/start.py"
cat > "$WORK/fib.cpp" <<'P'
int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }
int r;
{ r = fib(27); }
P
cat > "$WORK/fib.lua" <<'P'
local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
r = fib(27)
P
cat > "$WORK/fib.py" <<'P'
def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)
r = fib(27)
P
cat > "$WORK/sum.cpp" <<'P'
long total;
{ for (int i = 0; i < 10000000; i++) total = total + i; }
P
cat > "$WORK/sum.lua" <<'P'
local total = 0
for i = 0, 9999999 do total = total + i end
P
cat > "$WORK/sum.py" <<'P'
def main():
    total = 0
    for i in range(10000000):
        total = total + i
main()
P
cat > "$WORK/append.cpp" <<'P'
string s;
{ for (int i = 0; i < 200000; i++) s = s + "x"; }
P
cat > "$WORK/append.lua" <<'P'
local s = ""
for i = 1, 200000 do s = s .. "x" end
P
cat > "$WORK/append.py" <<'P'
def main():
    s = ""
    for i in range(200000):
        s = s + "x"
main()
P
cat > "$WORK/convert.cpp" <<'P'
long total;
{ for (int i = 0; i < 1000000; i++) total = total + StrToInt(IntToStr(i)); }
P
cat > "$WORK/convert.lua" <<'P'
local total = 0
for i = 0, 999999 do total = total + tonumber(tostring(i)) end
P
cat > "$WORK/convert.py" <<'P'
def main():
    total = 0
    for i in range(1000000):
        total = total + int(str(i))
main()
P
# The host function: Echo registered by run_script; in Lua and Python a function of the
# host language's C library called the same way (math.abs, abs).
cat > "$WORK/host.cpp" <<'P'
long total;
{ for (int i = 0; i < 1000000; i++) total = total + Echo(i); }
P
cat > "$WORK/host.lua" <<'P'
local abs = math.abs
local total = 0
for i = 0, 999999 do total = total + abs(i) end
P
cat > "$WORK/host.py" <<'P'
def main():
    total = 0
    for i in range(1000000):
        total = total + abs(i)
main()
P

# --- timing -------------------------------------------------------------------------------------
# Best CPU seconds (user + system, from the child's resource usage, to the microsecond) of
# REPEAT runs of a command; CPU time rather than wall time keeps a busy machine's noise down.
best() {
    "$PYTHON" - "$REPEAT" "$@" <<'T'
import resource, subprocess, sys
best = None
for _ in range(int(sys.argv[1])):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    best = t if best is None else min(best, t)
print("%.4f" % best)
T
}

printf '%-10s %9s %9s %9s %9s %9s\n' program tarn lua python tarn/lua tarn/py
for p in start fib sum append convert host; do
    ours=$(best "$RUN" "$WORK/$p.cpp")
    lua=$(best "$LUA" "$WORK/$p.lua")
    py=$(best "$PYTHON" "$WORK/$p.py")
    awk -v p="$p" -v o="$ours" -v l="$lua" -v y="$py" 'BEGIN {
        rl = (l > 0) ? o / l : 0; ry = (y > 0) ? o / y : 0
        printf "%-10s %9.4f %9.4f %9.4f %9.2f %9.2f\n", p, o, l, y, rl, ry }'
done
