#!/usr/bin/env bash
# The Windows build under Wine: builds Qt for Windows once (or takes it from the cache),
# cross-builds the windows preset with the setup, then in a fresh Wine prefix runs the unit and
# window tests as Windows programs; installs backup_agent.exe as a real service of Wine's service
# control manager, starts it through the panel's service-control routines, receives its status
# datagram on 127.0.0.1:27272, stops it and removes it again; sees "/install" refuse a folder that
# others may change and the service's errors go to the event log; exports the Persian sample as
# PDF and XLSX; and installs the whole system with TarnSetup-<version>.exe /S (moving an older registration
# to the service's virtual account), sees the service's
# status reach the installed backup_panel.exe, and uninstalls it silently. Wine enforces no access
# rights: what it shows of them is the owner and the Unix permissions of its folders.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${TARN_JOBS:-2}
began=$(date +%s)
elapsed() { echo "$(($(date +%s) - began)) s"; }

echo "== windows: Qt for Windows"
TARN_WINDOWS_QT_PREFIX=$(bash scripts/build-qt-windows.sh)
export TARN_WINDOWS_QT_PREFIX
echo "== windows: Qt ready after $(elapsed)"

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

# Programs started from the build folder find Qt's libraries and the compiler's runtime here
# (and Qt's plugins beside Qt's libraries); the installed programs have them beside themselves.
# Wine passes no QT_ variables on to Windows programs: the tests choose the offscreen platform
# themselves.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
mingw_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(windows_path "$TARN_WINDOWS_QT_PREFIX/bin");$(windows_path "$mingw_runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A folder every Unix account may write, which Wine shows as one that Everyone may change: the
# registration test expects "/install" to refuse it.
open_folder="$bin/tests/windows/writable-by-all"
mkdir -p "$open_folder"
cp "$bin/agent/backup_agent.exe" "$open_folder/"
chmod 777 "$open_folder"

echo "== windows: unit and window tests"
# Cases that wait under Wine for a dialog the test cannot answer there (Save As, Open, a picture
# to open, and a save over a damaged report); the Linux runs cover them.
declare -A left_out=(
  [tarn_report_ui_test]="-DesignerDialogTest.SaveAsAddsTheExtensionAndAsksBeforeReplacingThatFile:DesignerDialogTest.ADamagedFileIsReplacedOnlyWhenTheAuthorConfirms:DesignerReportActionsTest.APictureChosenFromAFileIsInsertedIntoTheSelectedBand:DesignerMenusTest.FileOpenChoosesTheFileInTheFileDialog"
)
for test in "$bin"/tests/windows/tarn_*_test.exe; do
  name=$(basename "$test" .exe)
  filter=${left_out[$name]:-*}
  if (cd "$bin/tests/windows" && timeout 600 wine "$test" --gtest_brief=1 "--gtest_filter=$filter" \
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
service_key='HKLM\SYSTEM\CurrentControlSet\Services\Tarn_Backup'
# Wine's sc has no "qc": the registration's account is the value ObjectName.
service_account() { wine reg query "$service_key" /v ObjectName 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
account=$(service_account)
if [[ $account == 'NT SERVICE\Tarn_Backup' ]]; then
  echo "ok: the service runs as $account"
else
  fail "the service's account is '$account', wanted NT SERVICE\Tarn_Backup"
fi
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

echo "== windows: backup_agent.exe /install refuses a folder that others may change"
# Every Unix account may write C:\Open; C:\Foreign belongs to another Unix account, which Wine
# shows as its owner (Anonymous): both could put their own code in the service's place.
refused_folders=(Open)
mkdir -p "$WINEPREFIX/drive_c/Open" "$WINEPREFIX/drive_c/Foreign"
cp "$bin/agent/backup_agent.exe" "$WINEPREFIX/drive_c/Open/"
cp "$bin/agent/backup_agent.exe" "$WINEPREFIX/drive_c/Foreign/"
chmod 777 "$WINEPREFIX/drive_c/Open"
if chown nobody "$WINEPREFIX/drive_c/Foreign" 2>/dev/null; then
  refused_folders+=(Foreign)
else
  echo "skipped: C:\Foreign (only root can give a folder to another account)"
fi
for refused in "${refused_folders[@]}"; do
  code=0
  timeout 60 wine "C:\\$refused\\backup_agent.exe" /install /silent || code=$?
  if ((code == 1)) && [[ -z $(service_account) ]]; then
    echo "ok: /install in C:\\$refused ends with 1 and registers nothing"
  else
    fail "/install in C:\\$refused ended with $code, registration: '$(service_account)'"
  fi
done

echo "== windows: the service's errors go to the Application event log"
# Wine's event log only traces ReportEventW: an error event shows as an err:eventlog line. The
# program runs in a console here (outside the manager), with a report that does not load.
printf 'not a report' > "$folder/rep1.fr3"
errors="$bin/agent-errors.log"
WINEDEBUG=-all,err+eventlog wine 'C:\Tarn\backup_agent.exe' > /dev/null 2> "$errors" &
agent_pid=$!
for _ in $(seq 120); do
  grep -q 'err:eventlog:ReportEventW L"backup_agent: the report run failed' "$errors" && break
  sleep 1
done
kill "$agent_pid" 2>/dev/null || true
wait "$agent_pid" 2>/dev/null || true
if grep -q 'err:eventlog:ReportEventW L"backup_agent: the report run failed' "$errors"; then
  echo "ok: event logged: $(grep -m1 'err:eventlog' "$errors" | head -c 200)"
else
  fail "no error event within 120 s (build/windows/agent-errors.log)"
fi
rm -f "$folder/rep1.fr3"

echo "== windows: tarn_report.exe pdf of the Persian sample"
linux_report=$(ls "$root"/build/{ci,dev}/tools/tarn_report 2>/dev/null | head -1 || true)
if [[ -z $linux_report ]]; then
  fail "no Linux build of tarn_report to compare the PDF with (build the ci preset first)"
else
  (cd "$root" && "$linux_report" pdf samples/persian_rtl.fr3 \
    "$bin/persian-linux.pdf" > /dev/null 2>&1) || fail "Linux tarn_report pdf"
  (cd "$root" && wine "$bin/tools/tarn_report.exe" pdf 'samples\persian_rtl.fr3' \
    "$(windows_path "$bin/persian-windows.pdf")" > "$bin/persian-windows.log" 2>&1) ||
    fail "tarn_report.exe pdf (log: build/windows/persian-windows.log)"
  if [[ -s $bin/persian-windows.pdf ]] &&
     diff <(pdftotext "$bin/persian-linux.pdf" -) <(pdftotext "$bin/persian-windows.pdf" -) \
       > "$bin/persian-pdf.diff"; then
    echo "passed: tarn_report.exe pdf gives the Linux build's text"
  else
    fail "the PDF texts differ (build/windows/persian-pdf.diff)"
  fi
fi

echo "== windows: tarn_report.exe export of the Persian sample to XLSX"
if [[ -n $linux_report ]]; then
  (cd "$root" && "$linux_report" export samples/persian_rtl.fr3 \
    "$bin/persian-linux.xlsx" > /dev/null 2>&1) || fail "Linux tarn_report export .xlsx"
  (cd "$root" && wine "$bin/tools/tarn_report.exe" export 'samples\persian_rtl.fr3' \
    "$(windows_path "$bin/persian-windows.xlsx")" > "$bin/persian-xlsx.log" 2>&1) ||
    fail "tarn_report.exe export .xlsx (log: build/windows/persian-xlsx.log)"
  # A whole zip archive whose Persian texts are the Linux build's.
  if unzip -tq "$bin/persian-windows.xlsx" > /dev/null &&
     cmp -s <(unzip -p "$bin/persian-linux.xlsx" xl/sharedStrings.xml) \
       <(unzip -p "$bin/persian-windows.xlsx" xl/sharedStrings.xml); then
    echo "passed: tarn_report.exe writes the Linux build's workbook"
  else
    fail "build/windows/persian-windows.xlsx is no whole workbook or its texts differ"
  fi
fi

echo "== windows: TarnSetup, silently, in the Wine prefix"
setup=$(ls "$bin"/TarnSetup-*.exe | head -1)
installed="$WINEPREFIX/drive_c/Program Files/Tarn Reports"
# An older installation's settings: the setup keeps them (interval 123456: every 10 s).
mkdir -p "$installed"
printf 'C:\\Tarn6\\A1\\Mob\r\nC:\\Tarn6\\A1\r\nD:\\AutoBack.bkx\r\nA1\r\n123456\r\n' > "$installed/setup.txt"
cp "$installed/setup.txt" "$bin/setup-before.txt"
# ... and its registration, under the local system account (sc create names no account).
wine sc create Tarn_Backup binpath= 'C:\Program Files\Tarn Reports\backup_agent.exe' start= auto \
  > /dev/null || fail "sc create Tarn_Backup"
[[ $(service_account) == LocalSystem ]] || fail "the older registration's account is '$(service_account)'"
env -u WINEPATH wine "$setup" /S || fail "$(basename "$setup") /S"
account=$(service_account)
if [[ $account == 'NT SERVICE\Tarn_Backup' ]]; then
  echo "ok: the setup moved the registration to $account"
else
  fail "after the setup the service's account is '$account', wanted NT SERVICE\Tarn_Backup"
fi
eventlog_key='HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Tarn_Backup'
if wine reg query "$eventlog_key" /v EventMessageFile 2>/dev/null | grep -q EventCreate.exe; then
  echo "ok: the setup registered the event source Tarn_Backup"
else
  fail "the setup registered no event source"
fi
# The installed panel, at once: a running Wine program keeps the session, and with it the
# service, up.
panel_log="$bin/installed-panel.log"
# Without the build's search path: it must find Qt beside itself.
(cd "$installed" && exec env -u WINEPATH wine ./backup_panel.exe --print-status) \
  > "$panel_log" 2> "$panel_log.err" &
panel_pid=$!
for program in backup_agent.exe backup_panel.exe tarn_report.exe platforms/qwindows.dll rep1.fr3 \
  fonts/NotoNaskhArabic-Regular.ttf; do
  [[ -e $installed/$program ]] || fail "the setup did not install $program"
done
cmp -s "$installed/setup.txt" "$bin/setup-before.txt" || fail "the setup changed setup.txt"
if wine sc query Tarn_Backup 2>/dev/null | tr -d '\r' | grep -q 'RUNNING'; then
  echo "ok: sc query Tarn_Backup: RUNNING"
else
  fail "the service is not running after the setup: $(wine sc query Tarn_Backup 2>&1 | tr -d '\r')"
fi
for _ in $(seq 120); do
  [[ -s $panel_log ]] && grep -q . "$panel_log" && break
  sleep 1
done
if grep -q . "$panel_log"; then
  echo "ok: the installed panel logged: $(head -c 200 "$panel_log" | tr '\r\n' '  ')"
else
  fail "the installed panel logged no status within 120 s"
fi
# A report in a Persian face Windows lacks, exported by the installed tarn_report: drawn with the
# Persian face the setup put in its fonts folder.
sed 's/Font.Name="Tahoma"/Font.Name="B Nazanin"/g' samples/persian_rtl.fr3 > "$bin/nazanin.fr3"
(cd "$installed" && env -u WINEPATH wine ./tarn_report.exe pdf "$(windows_path "$bin/nazanin.fr3")" \
  "$(windows_path "$bin/nazanin.pdf")" > "$bin/nazanin.log" 2>&1) || fail "installed tarn_report pdf"
if pdffonts "$bin/nazanin.pdf" 2>/dev/null | grep -q NotoNaskhArabic; then
  echo "ok: B Nazanin is drawn with the shipped Noto Naskh Arabic"
else
  fail "B Nazanin was not drawn with Noto Naskh Arabic: $(pdffonts "$bin/nazanin.pdf" 2>&1 | tail -n +3)"
fi
kill "$panel_pid" 2>/dev/null || true
wine "$installed/uninstall.exe" /S || fail "uninstall.exe /S"
# The silent uninstaller works on from a copy of itself: wait for it.
for _ in $(seq 60); do
  [[ -e $installed/backup_agent.exe ]] || break
  sleep 1
done
[[ ! -e $installed/backup_agent.exe && ! -e $installed/backup_panel.exe ]] ||
  fail "the uninstaller left the programs"
[[ -e $installed/setup.txt ]] || fail "the uninstaller removed setup.txt"
if wine sc query Tarn_Backup > /dev/null 2>&1; then
  fail "the service is still registered after the uninstall"
else
  echo "ok: the uninstall removed the service and the programs and kept setup.txt"
fi
if wine reg query "$eventlog_key" > /dev/null 2>&1; then
  fail "the event source is still registered after the uninstall"
else
  echo "ok: the uninstall removed the event source"
fi

wineserver -k 2>/dev/null || true
echo "== windows: done after $(elapsed), $failures failure(s)"
((failures == 0))
