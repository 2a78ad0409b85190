#!/usr/bin/env bash
# Installs what the build needs, checks the sources' format, builds from scratch and runs every
# test: once in the optimised build with warnings as errors, once under AddressSanitizer and
# UBSan; then runs each libFuzzer target for a few seconds, and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=${TARN_JOBS:-2}
failed=()
echo "== format"
bash scripts/check-format.sh || failed+=("format")
for preset in ci asan; do
  echo "== $preset: configure and build"
  rm -rf "build/$preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  if ! ctest --preset "$preset" --output-on-failure; then
    failed+=("$preset tests: $({ cut -d: -f2 "build/$preset/Testing/Temporary/LastTestsFailed.log" ||
      true; } 2> /dev/null | tr '\n' ' ')")
  fi
done
# Fresh inputs for every fuzz target; the test runs above only replay the seed corpus.
rm -rf build/fuzz
bash scripts/fuzz.sh || failed+=("fuzz")
# The Windows programs, cross-built and tested under Wine.
bash scripts/windows-tests.sh || failed+=("windows")
# Last, so that the end of a long log says what failed.
if ((${#failed[@]} > 0)); then
  printf '== FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "== every stage passed"
