#!/usr/bin/env bash
# The Windows build under Wine: cross-builds the windows preset, then in a fresh Wine prefix runs
# the portable unit tests as Windows programs, and installs backup_agent.exe as a real service
# of Wine's service control manager, starts it through the panel's service-control routines,
# receives its status datagram on 127.0.0.1:27272, stops it and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${TARN_JOBS:-2}
began=$(date +%s)
elapsed() { echo "$(($(date +%s) - began)) s"; }

echo "== windows: configure and build"
cmake --preset windows
cmake --build --preset windows -j "$jobs"
echo "== windows: built after $(elapsed)"

bin="$root/build/windows"
WINEPREFIX=$(mktemp -d /tmp/tarn-wine.XXXXXX)
receiver_pid=
cleanup() {
  [[ -n $receiver_pid ]] && kill "$receiver_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# No Mono or Gecko installer dialogs in a fresh prefix.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i > /dev/null 2>&1
# Let the set-up session end: a manager still shutting down would lose the registration.
wineserver -w
echo "== windows: Wine prefix ready after $(elapsed)"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

echo "== windows: unit tests"
for test in "$bin"/tests/windows/tarn_*_test.exe; do
  name=$(basename "$test" .exe)
  if (cd "$bin/tests/windows" && timeout 600 wine "$test" --gtest_brief=1 \
        > "$bin/$name.log" 2>&1); then
    echo "passed: $name ($(grep -o '[0-9]* tests\? ran\|PASSED.*' "$bin/$name.log" | tail -1))"
  else
    fail "$name (log: build/windows/$name.log)"
    tail -40 "$bin/$name.log" >&2
  fi
done

echo "== windows: tarn_report.exe"
got=$(cd "$root" && wine "$bin/tools/tarn_report.exe" run 'samples\totals.fr3' 2>&1 | tr -d '\r') || true
if [[ $got == "Total 24,572.75 of 5 items" ]]; then
  echo "passed: tarn_report.exe run samples\totals.fr3"
else
  fail "tarn_report.exe run gave: $got"
fi

echo "== windows: backup_agent.exe as a service of Wine's service control manager"
folder="$WINEPREFIX/drive_c/Tarn"
mkdir -p "$folder"
cp "$bin/agent/backup_agent.exe" "$folder/"
# Interval 123456 selects the ten-second schedule.
printf 'C:\\Tarn6\\A1\\Mob\r\nC:\\Tarn6\\A1\r\nD:\\AutoBack.bkx\r\nA1\r\n123456\r\n' > "$folder/setup.txt"
panel_routine() { wine "$bin/tests/windows/service_command.exe" "$@"; }
expect_message() {  # expect_message WANTED COMMAND SERVICE
  local got
  got=$(panel_routine "$2" "$3"; printf x) || true
  got=${got%x}
  if [[ $got == "$1" ]]; then
    echo "ok: $2 $3 -> $(printf '%q' "$got")"
  else
    fail "$2 $3: wanted $(printf '%q' "$1"), got $(printf '%q' "$got")"
  fi
}

# The receiver stands for the panel: it takes the status datagram and, as a running Wine program,
# keeps Wine's session (and so its services) up until the end of the test.
datagram="$bin/status-datagram.txt"
rm -f "$datagram"
wine "$bin/tests/windows/status_receiver.exe" "$datagram" 600 &
receiver_pid=$!
sleep 2
wine 'C:\Tarn\backup_agent.exe' /install /silent || fail "backup_agent.exe /install /silent"
expect_message $'Service started successfully.\n' start Tarn_Backup
# Interval 123456: the first tick, and its datagram, come 10 s after the start.
for _ in $(seq 120); do
  [[ -e $datagram ]] && break
  sleep 1
done
if [[ -s $datagram ]]; then
  echo "ok: status datagram received: $(head -c 200 "$datagram" | tr '\r\n' '  ')"
else
  fail "no status datagram within 120 s of the start"
fi
running=0
panel_routine is_run Tarn_Backup > /dev/null || running=$?
if ((running == 1)); then echo "ok: is_run Tarn_Backup -> 1"; else fail "is_run gave $running, wanted 1"; fi
expect_message $'Service stopped successfully\n' stop Tarn_Backup
expect_message $'Service is already stopped.\n' stop Tarn_Backup
expect_message $'OpenService failed (1060)\n' is_run Tarn_Missing
wine 'C:\Tarn\backup_agent.exe' /uninstall /silent || fail "backup_agent.exe /uninstall /silent"
expect_message $'OpenService failed (1060)\n' is_run Tarn_Backup
kill "$receiver_pid" 2>/dev/null || true
receiver_pid=

wineserver -k 2>/dev/null || true
echo "== windows: done after $(elapsed), $failures failure(s)"
((failures == 0))
