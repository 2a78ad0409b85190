#!/usr/bin/env bash
# The panel under Xvfb with a tray host: time from start to a listening window (backup_panel
# bound to UDP 27272), then a flood of status datagrams at the window (tarn_panel_flood_driver).
# Usage: bench/panel_flood.sh [BUILD_DIR] [RATE] [SECONDS]   (default build/dev 10000 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
rate=${2:-10000}
seconds=${3:-5}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=$display
if command -v trayer >/dev/null; then
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
    pids+=($!)
    sleep 1
fi

# 27272 is 6A88 in /proc/net/udp; reading the table never competes for the port.
listening() { awk 'NR > 1 && $2 == "0100007F:6A88" {found = 1} END {exit !found}' /proc/net/udp; }
if listening; then
    echo "port 27272 is taken on this machine: start time not measured" >&2
else
    cp "$build/panel/backup_panel" "$work/"
    for run in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$work/backup_panel" >/dev/null 2>&1 &
        panel=$!
        until listening; do sleep 0.002; done
        end=$(date +%s%N)
        echo "run $run: listening after $(( (end - start) / 1000000 )) ms"
        kill "$panel"; wait "$panel" 2>/dev/null || true
    done
fi

echo "flood: $rate datagrams/s for $seconds s"
"$build/bench/tarn_panel_flood_driver" "$rate" "$seconds" 2>/dev/null
