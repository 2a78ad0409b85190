#!/usr/bin/env bash
# Idle cost of backup_agent between ticks: resident memory and wake-ups over one minute with
# the ten-second schedule, over a generated sample ledger.
# Usage: bench/agent_idle.sh [BUILD_DIR]   (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

mkdir -p "$work/wine/dosdevices/c:/Tarn6/A1"
cp "$build/agent/backup_agent" "$work/"
printf 'a\r\nC:\\Tarn6\\A1\r\nc\r\nA1\r\n123456\r\n' > "$work/setup.txt"
"$build/tools/tarn_ledger" "$work/wine/dosdevices/c:/Tarn6/A1" --records 5000 --rbz-records 500 > /dev/null

WINEPREFIX="$work/wine" "$work/backup_agent" > /dev/null 2>&1 &
pid=$!
sleep 2
# Wake-ups: every system call the process makes in 60 s; between ticks there should be none.
strace -f -tt -p "$pid" -o "$work/trace" -e trace=all &
tracer=$!
sleep 60
kill "$tracer"; wait "$tracer" 2>/dev/null || true
rss=$(awk '/VmRSS/ {print $2, $3}' "/proc/$pid/status")
hwm=$(awk '/VmHWM/ {print $2, $3}' "/proc/$pid/status")
anon=$(awk '/RssAnon/ {print $2, $3}' "/proc/$pid/status")
pss=$(awk '/^Pss:/ {print $2, $3}' "/proc/$pid/smaps_rollup")
calls=$(grep -c . "$work/trace" || true)
sends=$(grep -c 'sendto(' "$work/trace" || true)
echo "resident memory now: $rss (peak $hwm); private (anonymous): $anon; proportional: $pss"
# Calls outside the second around each send: wake-ups that the schedule did not ask for.
between=$(awk '/sendto\(/ {split($2, t, ":"); s = t[1]*3600 + t[2]*60 + t[3]; ticks[n++] = s}
               {split($2, t, ":"); all[m++] = t[1]*3600 + t[2]*60 + t[3]}
               END {c = 0; for (i = 0; i < m; i++) {near = 0; for (j = 0; j < n; j++)
                    if (all[i] > ticks[j] - 2 && all[i] <= ticks[j] + 0.5) near = 1; if (!near) c++}
                    print c}' "$work/trace")
echo "system calls away from any tick: $between"
echo "system calls in 60 s: $calls, of which datagrams sent: $sends"
echo "system calls per tick: $(( sends > 0 ? calls / sends : calls ))"
