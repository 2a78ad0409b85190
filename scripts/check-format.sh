#!/usr/bin/env bash
# Checks that every tracked C++ source follows .clang-format. The fuzz corpora and test data are
# inputs, not sources, and are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' ':!tests/fuzz/corpus/**' ':!tests/data/**' |
  xargs -0 clang-format --dry-run --Werror
echo "check-format: every source follows .clang-format"
