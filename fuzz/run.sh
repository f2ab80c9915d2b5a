#!/usr/bin/env bash
# Runs one fuzz target in parallel processes until together they have made
# EXECUTIONS runs or SECONDS have passed, and prints the total.
#   fuzz/run.sh TARGET [EXECUTIONS=10000000] [SECONDS=1800] [PROCESSES=nproc-1]
# Needs fuzz/build.sh first. New inputs go to build-fuzz/corpus/TARGET, crashes
# to build-fuzz/artifacts/TARGET, each process's log to build-fuzz/logs/TARGET.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$(cd "$here/.." && pwd)/build-fuzz
target=${1:?target: dictionary word_file read_by_word profile command_tokens mci_commands glyph_record wave_open}
executions=${2:-10000000}
seconds=${3:-1800}
processes=${4:-$(( $(nproc) > 1 ? $(nproc) - 1 : 1 ))}
binary=$out/${target}_fuzz
[[ -x "$binary" ]] || { echo "no $binary: run fuzz/build.sh" >&2; exit 1; }

corpus=$out/corpus/$target artifacts=$out/artifacts/$target/ logs=$out/logs/$target
mkdir -p "$corpus" "$artifacts" "$logs"
rm -f "$logs"/*.log
started=$(date +%s)
each=$(( (executions + processes - 1) / processes ))
pids=()
for i in $(seq 1 "$processes"); do
  "$binary" -runs="$each" -max_total_time="$seconds" -seed="$i" -reload=30 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "$here/corpus/$target" >"$logs/$i.log" 2>&1 &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done

total=$(grep -h '^stat::number_of_executed_units' "$logs"/*.log | awk '{s += $2} END {print s + 0}')
elapsed=$(( $(date +%s) - started ))
echo "$target: $total executions in ${elapsed} s, $processes processes, $failed stopped early"
ls "$artifacts" | sed 's/^/  found: /'
[[ $failed -eq 0 ]]
