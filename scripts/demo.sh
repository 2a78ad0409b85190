#!/usr/bin/env bash
# The main job on this machine: installs what is needed, builds, generates a sample ledger in a
# demo Wine prefix at C:\Tarn6\A1 and runs backup_agent in the foreground with a 10 s schedule,
# printing every status line it sends, until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/install-deps.sh
cmake --preset dev > /dev/null
cmake --build --preset dev -j "${TARN_JOBS:-2}" --target backup_agent tarn_ledger

demo="$root/build/demo"
rm -rf "$demo"
mkdir -p "$demo/wine/dosdevices/c:/Tarn6/A1"
cp build/dev/agent/backup_agent "$demo/"
# The service reads its settings beside itself: interval 123456 selects the ten-second schedule.
printf 'C:\\Tarn6\\A1\\Mob\r\nC:\\Tarn6\\A1\r\nD:\\AutoBack.bkx\r\nA1\r\n123456\r\n' > "$demo/setup.txt"
build/dev/tools/tarn_ledger "$demo/wine/dosdevices/c:/Tarn6/A1" --records 5000 --rbz-records 500

echo "backup_agent runs in $demo; a status line every 10 s (Ctrl+C ends it)"
cd "$demo"
WINEPREFIX="$demo/wine" exec ./backup_agent --print-status
