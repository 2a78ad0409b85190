#!/bin/sh
# The ledger report over a 1,000,000-record raz.dat, sorted and grouped by account (kal_code cut
# to thousands, about 9,000 groups, a subtotal line each): preparation time and peak memory of
# `tarn_report run`, beside the same preparation over 100,000 records, so that the cost of a row
# shows apart from the program's own.
# usage: bench/ledger_report.sh [BUILD_DIR]   (needs tarn_ledger and tarn_report)
set -eu
build=${1:-build/dev}
ledger_tool="$build/tools/tarn_ledger"
report_tool="$build/tools/tarn_report"
for program in "$ledger_tool" "$report_tool"; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for records in 100000 1000000; do
  mkdir -p "$work/$records"
  "$ledger_tool" "$work/$records" --records "$records" --rbz-records 0 --seed 1 \
    --today 1403/05/10 >/dev/null
  sed "s|LEDGER_FOLDER|$work/$records|" bench/ledger_report.fr3 > "$work/$records/report.fr3"
  cat "$work/$records/raz.dat" >/dev/null  # warm the cache
done

echo "records     cpu s   wall s   peak MiB"
for records in 100000 1000000; do
  for run in 1 2 3; do
    /usr/bin/time -f "%U %S %e %M" -o "$work/time" \
      "$report_tool" run "$work/$records/report.fr3" >/dev/null
    read -r user system wall peak < "$work/time"
    echo "$records $user $system $wall $peak"
  done
done | awk '{ printf "%-9s %7.2f %8.2f %10.1f\n", $1, $2 + $3, $4, $5 / 1024
              if ($1 == 100000) { small = $5 } else { large = $5 } }
            END { printf "peak memory per added record: %.1f bytes\n",
                  (large - small) * 1024 / 900000 }'
