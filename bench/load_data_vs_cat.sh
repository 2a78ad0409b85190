#!/bin/sh
# Times one Load_Data over a generated ledger (1,000,000 raz.dat + 200,000 rbz.dat records,
# warm cache) against `cat` of the same two files to /dev/null, in the same run: wall clock, and
# the processor time of each.
# usage: bench/load_data_vs_cat.sh [BUILD_DIR]   (needs tarn_ledger and tarn_load_data_driver)
set -eu
build=${1:-build/dev}
ledger_tool="$build/tools/tarn_ledger"
driver="$build/bench/tarn_load_data_driver"
for program in "$ledger_tool" "$driver"; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$ledger_tool" "$work" --records 1000000 --rbz-records 200000 --seed 1 --today 1403/05/10 >/dev/null
cat "$work/raz.dat" "$work/rbz.dat" >/dev/null  # warm the cache

hyperfine --shell=none --warmup 5 --min-runs 40 --export-json "$work/times.json" \
  --command-name cat "cat $work/raz.dat $work/rbz.dat" \
  --command-name Load_Data "$driver $work" >&2

/usr/bin/python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
cat, load = results["cat"], results["Load_Data"]
for name, r in (("cat", cat), ("Load_Data", load)):
    print(f"{name:9} mean {r['mean'] * 1000:7.2f} ms  median {r['median'] * 1000:7.2f} ms"
          f"  min {r['min'] * 1000:7.2f} ms")
print("ratio     " + "  ".join(f"{k} {load[k] / cat[k]:.2f}x" for k in ("mean", "median", "min"))
      + "  (goal: at most 1.2x)")
# Processor time beside the wall clock: the kernel's copying out of the system's cache, which
# both pay, shows as system time; the adding up of the records as user time.
cpu = {name: r["user"] + r["system"] for name, r in (("cat", cat), ("Load_Data", load))}
print(f"cpu       cat {cpu['cat'] * 1000:.2f} ms  Load_Data {cpu['Load_Data'] * 1000:.2f} ms"
      f"  ratio {cpu['Load_Data'] / cpu['cat']:.2f}x  (mean user + system)")
PY
