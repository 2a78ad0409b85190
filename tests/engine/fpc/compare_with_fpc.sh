#!/usr/bin/env bash
# Runs every program of a folder, and each program file named, through the engine and through Free
# Pascal (fpc -Mdelphi, with the engine's formats pinned by TarnPrelude) and compares what they
# print.
# A program that carries `// engine:` and `// fpc:` lines is a known difference between the two
# run-time libraries: each side must then print exactly its own lines.
# Usage: compare_with_fpc.sh RUNNER FPC SCRATCH_DIR (PROGRAM_DIR | PROGRAM.pas)...
set -uo pipefail
runner=$1 fpc=$2 scratch=$3
shift 3
programs=()
for source in "$@"; do
  if [[ -d $source ]]; then
    programs+=("$source"/*.pas)
  else
    programs+=("$source")
  fi
done
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v "$fpc" >/dev/null 2>&1; then
  echo "fpc not found: install fp-compiler (scripts/install-deps.sh)"
  exit 77
fi
mkdir -p "$scratch"

failed=0
for program in "${programs[@]}"; do
  name=$(basename "$program" .pas)
  engine_out=$scratch/$name.engine.txt
  fpc_out=$scratch/$name.fpc.txt
  if ! "$runner" "$program" >"$engine_out"; then
    echo "FAIL $name: the engine stopped"
    failed=1
    continue
  fi
  wrapped=$scratch/$name.pas
  {
    echo "program case_$name;"
    echo '{$mode delphi}{$H+}'
    echo 'uses SysUtils, StrUtils, DateUtils, Math, Classes, TarnPrelude;'
    cat "$program"
  } >"$wrapped"
  if ! "$fpc" -Mdelphi -v0 -Fu"$here" -FU"$scratch" -FE"$scratch" -o"$scratch/$name" "$wrapped" \
    >"$scratch/$name.fpc-build.txt" 2>&1; then
    echo "FAIL $name: fpc could not compile it"
    cat "$scratch/$name.fpc-build.txt"
    failed=1
    continue
  fi
  "$scratch/$name" >"$fpc_out"
  if grep -q '^// engine:' "$program"; then
    sed -n 's|^// engine: \{0,1\}||p' "$program" >"$scratch/$name.engine.expected"
    sed -n 's|^// fpc: \{0,1\}||p' "$program" >"$scratch/$name.fpc.expected"
    if ! diff -u "$scratch/$name.engine.expected" "$engine_out" ||
      ! diff -u "$scratch/$name.fpc.expected" "$fpc_out"; then
      echo "FAIL $name: a known difference changed"
      failed=1
      continue
    fi
  elif ! diff -u --label "fpc $name" --label "engine $name" "$fpc_out" "$engine_out"; then
    echo "FAIL $name: the engine and fpc differ"
    failed=1
    continue
  fi
  echo "ok   $name ($(wc -l <"$engine_out") lines)"
done
exit $failed
