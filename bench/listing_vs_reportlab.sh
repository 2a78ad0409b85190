#!/bin/sh
# Lays out the same 10,000-row listing (page header "page N of M", four cells a row with two
# formatted numbers and a running total, a page footer with the page's total, a summary with the
# grand total) with our engine (`tarn_report pdf bench/listing.fr3`) and with ReportLab
# (bench/listing_reportlab.py), REPEAT times each, and prints the CPU time (user + system) and
# peak memory of every run and their medians, the page counts of both PDFs and a check of the
# first and last pages' texts, and how our time divides between preparation and the export.
# Needs Debian's python3-reportlab, which the build machines lack: install it with
# `apt-get install python3-reportlab` (3.6.12 on Debian 12; it runs under /usr/bin/python3), and
# poppler-utils (pdfinfo, pdftotext) and GNU time (/usr/bin/time).
# Usage: bench/listing_vs_reportlab.sh [BUILD_DIR]   (default build/ci; its RelWithDebInfo is
# -O2 -DNDEBUG, optimised as a release)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build/ci}
REPEAT=${REPEAT:-3}
PYTHON=/usr/bin/python3
TOOL="$BUILD/tools/tarn_report"

"$PYTHON" -c 'import reportlab' 2>/dev/null ||
    { echo "ReportLab is missing: apt-get install python3-reportlab" >&2; exit 2; }
for program in pdfinfo pdftotext /usr/bin/time; do
    command -v "$program" >/dev/null || { echo "missing $program" >&2; exit 2; }
done
# build/ci (the ci preset, compiled through ccache) is configured when missing; any build folder
# given gets tarn_report brought up to date.
[ "$BUILD" != build/ci ] || [ -f build/ci/CMakeCache.txt ] || cmake --preset ci >/dev/null
cmake --build "$BUILD" -j2 --target tarn_report >/dev/null
[ -x "$TOOL" ] || { echo "missing $TOOL: build the tarn_report target" >&2; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# --- runs ---------------------------------------------------------------------------------------
# One run: "user+sys seconds" and "peak resident KiB" of the command, from GNU time.
measure() {
    /usr/bin/time -o "$WORK/time" -f '%U %S %M' "$@" >/dev/null 2>"$WORK/stderr" ||
        { cat "$WORK/stderr" >&2; exit 1; }
    awk '{ printf "%.2f %d\n", $1 + $2, $3 }' "$WORK/time"
}

: >"$WORK/ours"
: >"$WORK/reportlab"
printf '%-6s %14s %16s %16s %16s\n' run 'tarn cpu s' 'reportlab cpu s' 'tarn peak MiB' \
    'reportlab MiB'
i=1
while [ "$i" -le "$REPEAT" ]; do
    ours=$(measure "$TOOL" pdf bench/listing.fr3 "$WORK/tarn.pdf")
    theirs=$(measure "$PYTHON" bench/listing_reportlab.py "$WORK/reportlab.pdf" 10000)
    echo "$ours" >>"$WORK/ours"
    echo "$theirs" >>"$WORK/reportlab"
    echo "$i $ours $theirs" |
        awk '{ printf "%-6s %14.2f %16.2f %16.1f %16.1f\n", $1, $2, $4, $3 / 1024, $5 / 1024 }'
    i=$((i + 1))
done

# The median of one column of a file of runs.
median() {
    sort -n -k"$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END {
        printf "%s", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v oc="$(median "$WORK/ours" 1)" -v rc="$(median "$WORK/reportlab" 1)" \
    -v om="$(median "$WORK/ours" 2)" -v rm="$(median "$WORK/reportlab" 2)" 'BEGIN {
    printf "%-6s %14.2f %16.2f %16.1f %16.1f\n", "median", oc, rc, om / 1024, rm / 1024
    printf "tarn/reportlab: cpu %.2fx, peak memory %.2fx\n", oc / rc, om / rm }'

# Preparation alone (`run` lays out the same pages and exports nothing), to split the figure
# above between laying out and writing the PDF.
: >"$WORK/prepare"
i=1
while [ "$i" -le "$REPEAT" ]; do
    measure "$TOOL" run bench/listing.fr3 >>"$WORK/prepare"
    i=$((i + 1))
done
awk -v p="$(median "$WORK/prepare" 1)" -v all="$(median "$WORK/ours" 1)" 'BEGIN {
    printf "tarn split (medians): preparation %.2f s (tarn_report run), export to PDF %.2f s\n",
        p, all - p }'

# --- the PDFs -----------------------------------------------------------------------------------
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
ours_pages=$(pages "$WORK/tarn.pdf")
their_pages=$(pages "$WORK/reportlab.pdf")
echo "pages: tarn $ours_pages, reportlab $their_pages (52 rows a page: 193 expected)"
echo "size:  tarn $(wc -c <"$WORK/tarn.pdf") bytes, reportlab $(wc -c <"$WORK/reportlab.pdf") bytes"

# The first page's header and first rows, the last page's last row, summary and footer, written
# out here from the rows' rule: amount(n) = (n * 7919 mod 100000) / 100, summed.
check() {  # PDF PAGE TEXT...
    pdf=$1
    page=$2
    shift 2
    pdftotext -layout -f "$page" -l "$page" "$pdf" - | tr -s ' ' >"$WORK/page.txt"
    for want in "$@"; do
        grep -qF -- "$want" "$WORK/page.txt" || { echo "missing on page $page: $want"; return 1; }
    done
}
verdict=ok
for name in tarn reportlab; do
    pdf="$WORK/$name.pdf"
    last=$(pages "$pdf")
    result=ok
    check "$pdf" 1 "Listing of amounts page 1 of 193" " 1 Item 7 79.19 79.19" \
        " 2 Item 14 158.38 237.57" " 13 Item 91 29.47 6,206.29" || result=failed
    check "$pdf" "$last" "page 193 of 193" " 10000 Item 0 900.00 4,998,950.00" \
        "10000 rows Grand total 4,998,950.00" "Page total 8,897.20" || result=failed
    echo "texts of $name: first and last page $result"
    [ "$result" = ok ] || verdict=failed
done
pdftotext "$WORK/tarn.pdf" "$WORK/tarn.txt"
pdftotext "$WORK/reportlab.pdf" "$WORK/reportlab.txt"
if cmp -s "$WORK/tarn.txt" "$WORK/reportlab.txt"; then
    echo "texts of all pages: the same in both PDFs"
else
    echo "texts of all pages differ:"
    diff "$WORK/tarn.txt" "$WORK/reportlab.txt" | head -10
    verdict=failed
fi
[ "$verdict" = ok ]
