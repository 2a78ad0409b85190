#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer and UBSan) and runs each
# for a short time on fresh inputs, starting from a copy of its seed corpus. A crash fails the
# run; its input is kept under build/fuzz/run/crashes/ with the command that adds it to the corpus.
#   TARN_FUZZ_SECONDS  seconds per target (default 10)
#   TARN_JOBS          build jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${TARN_FUZZ_SECONDS:-10}
jobs=${TARN_JOBS:-2}
build=build/fuzz
run=$build/run

began=$SECONDS
echo "== fuzz: configure and build"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$jobs" --target tarn_fuzzers
echo "== fuzz: built in $((SECONDS - began)) s"

# Every run starts from the seeds alone: what one run found is not carried into the next.
rm -rf "$run"
mkdir -p "$run"/{corpus,crashes,logs}
# UBSan halts on its first report, so that libFuzzer keeps the input as a crash; Qt and
# fontconfig's one-time allocations are not leaks (the asan preset's suppressions).
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp

failures=0
# Runs one target; seeds are its corpus folder, then any further folders it reads but never
# writes to.
fuzz_target() {
  local name=$1 dictionary=$2
  shift 2
  local own=$1 folder
  folder=$(basename "$own")
  shift
  local corpus=$run/corpus/$folder crashes=$run/crashes/$name log=$run/logs/$name.log
  mkdir -p "$corpus" "$crashes"
  cp -R "$own"/. "$corpus"/
  local options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1
    -artifact_prefix="$crashes/")
  if [[ $dictionary != - ]]; then
    options+=(-dict="$dictionary")
  fi
  local started=$SECONDS code=0
  "$build/tests/fuzz/$name" "${options[@]}" "$corpus" "$@" < /dev/null > "$log" 2>&1 || code=$?
  if ((code == 0)); then
    local inputs
    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "passed: $name, ${inputs:-?} inputs in $((SECONDS - started)) s"
    return
  fi
  failures=$((failures + 1))
  local found
  found=$(find "$crashes" -type f -print -quit)
  echo "FAILED: $name (exit code $code); its log: $log" >&2
  # The sanitizer's or libFuzzer's report: from its first line on (a long report is cut, and
  # the cut must not end the script).
  sed -n '/ERROR\|runtime error/,$p' "$log" | head -60 >&2 || true
  if [[ -n $found ]]; then
    echo "The input that crashed it: $found" >&2
    echo "Once the fault is mended, add it to the seed corpus, so that every test run replays it:" >&2
    echo "  cp '$found' tests/fuzz/corpus/$folder/" >&2
  else
    echo "$name kept no crashing input" >&2
  fi
}

runs_began=$SECONDS
while IFS=$'\t' read -r name dictionary seeds; do
  IFS=';' read -r -a folders <<< "$seeds"
  fuzz_target "$name" "$dictionary" "${folders[@]}"
done < "$build/tests/fuzz/fuzz-targets.txt"
echo "== fuzz: ran in $((SECONDS - runs_began)) s, $failures failed"
exit $((failures > 0))
