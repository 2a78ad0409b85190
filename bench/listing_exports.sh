#!/bin/sh
# The 10,000-row listing (bench/listing.fr3) prepared and exported to each format by
# `tarn_report export` (PDF, CSV, XLSX, HTML), REPEAT times each: the CPU time (user + system)
# and peak memory of the median run, and the preparation alone (`run`) to split preparing from
# writing.
# Needs GNU time (/usr/bin/time).
# Usage: bench/listing_exports.sh [BUILD_DIR]   (default build/ci, optimised as a release)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build/ci}
REPEAT=${REPEAT:-3}
TOOL="$BUILD/tools/tarn_report"
[ "$BUILD" != build/ci ] || [ -f build/ci/CMakeCache.txt ] || cmake --preset ci >/dev/null
cmake --build "$BUILD" -j2 --target tarn_report >/dev/null
command -v /usr/bin/time >/dev/null || { echo "missing /usr/bin/time" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The median "cpu-seconds peak-KiB" of REPEAT runs of the command.
median_of() {
    : >"$WORK/runs"
    i=1
    while [ "$i" -le "$REPEAT" ]; do
        /usr/bin/time -o "$WORK/time" -f '%U %S %M' "$@" >/dev/null 2>"$WORK/stderr" ||
            { cat "$WORK/stderr" >&2; exit 1; }
        awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$WORK/time" >>"$WORK/runs"
        i=$((i + 1))
    done
    sort -n "$WORK/runs" | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'
}

printf '%-10s %10s %10s %12s\n' format 'cpu s' 'peak MiB' 'file KiB'
set -- $(median_of "$TOOL" run bench/listing.fr3)
printf '%-10s %10.2f %10.1f %12s\n' prepare "$1" "$(($2 / 1024))" -
for format in pdf csv xlsx html; do
    set -- $(median_of "$TOOL" export bench/listing.fr3 "$WORK/listing.$format")
    size=$(($(wc -c <"$WORK/listing.$format") / 1024))
    printf '%-10s %10.2f %10.1f %12s\n' "$format" "$1" "$(($2 / 1024))" "$size"
done
