#!/usr/bin/env bash
# Installs what the build needs, checks the sources' format, builds from scratch and runs every
# test: once in the optimised build with warnings as errors, once under AddressSanitizer and
# UBSan; then runs each libFuzzer target for a few seconds, and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=${TARN_JOBS:-2}
status=0
echo "== format"
bash scripts/check-format.sh || status=1
for preset in ci asan; do
  echo "== $preset: configure and build"
  rm -rf "build/$preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" || status=1
done
# Fresh inputs for every fuzz target; the test runs above only replay the seed corpus.
rm -rf build/fuzz
bash scripts/fuzz.sh || status=1
# The Windows programs, cross-built and tested under Wine.
bash scripts/windows-tests.sh || status=1
exit $status
