#!/usr/bin/env bash
# The long fuzz run (not part of the tests): FUZZ_WORKERS fuzzers share one corpus until
# together they have made FUZZ_RUNS executions, then the corpus is replayed once through a
# build with clang's source-based coverage, and the lines and branches of src/ that it
# reached are reported. Exits non-zero when any worker found a crash or a failed check.
#   FUZZ_BUILD_DIR      the fuzzer's build directory (default build/fuzz)
#   FUZZ_COVERAGE_DIR   the coverage build's directory (default build/fuzz-coverage)
#   FUZZ_WORKERS        parallel workers (default 2)
#   FUZZ_RUNS           executions of all workers together (default 10000000)
# The per-file coverage is left in FUZZ_COVERAGE_DIR/coverage.txt, each worker's log in
# FUZZ_BUILD_DIR/fuzz-N.log, and a crashing input as FUZZ_BUILD_DIR/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh cmake clang libclang-rt-14-dev llvm-14
build=${FUZZ_BUILD_DIR:-build/fuzz}
coverage=${FUZZ_COVERAGE_DIR:-build/fuzz-coverage}
workers=${FUZZ_WORKERS:-2}
runs=${FUZZ_RUNS:-10000000}
each=$(( (runs + workers - 1) / workers ))
started=$SECONDS

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_exports make_seeds >/dev/null
rm -rf "$build/fuzz-seeds"
mkdir -p "$build/fuzz-seeds" "$build/fuzz-corpus"
"$build/fuzz/make_seeds" "$build/fuzz-seeds" >/dev/null
rm -f "$build"/fuzz-[0-9]*.log
findings() { find "$build" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l; }
before=$(findings)

echo "fuzz: $workers workers, $each executions each"
# Each worker writes the inputs it finds into fuzz-corpus and reads those of the others.
( cd "$build" && ./fuzz/fuzz_exports -jobs="$workers" -workers="$workers" -runs="$each" -timeout=10 \
    -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 -artifact_prefix=./ fuzz-corpus fuzz-seeds \
    ) >"$build/fuzz-jobs.log" 2>&1 || true
executions=$(cat "$build"/fuzz-[0-9]*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
             awk '{ n += $1 } END { print n + 0 }')
crashes=$(( $(findings) - before ))
finished=$(grep -l '^stat::number_of_executed_units' "$build"/fuzz-[0-9]*.log | wc -l)
fuzz_seconds=$(( SECONDS - started ))

cmake --preset fuzz-coverage -B "$coverage" >/dev/null
cmake --build "$coverage" -j "$(nproc)" --target fuzz_exports >/dev/null
rm -f "$coverage"/replay-*.profraw
( cd "$coverage" && LLVM_PROFILE_FILE="$root/$coverage/replay-%p.profraw" \
    ./fuzz/fuzz_exports -runs=0 -max_len=16384 "$root/$build/fuzz-corpus" "$root/$build/fuzz-seeds" ) \
    >"$coverage/replay.log" 2>&1
llvm-profdata-14 merge -sparse "$coverage"/replay-*.profraw -o "$coverage/fuzz.profdata"
llvm-cov-14 report "$coverage/fuzz/fuzz_exports" -instr-profile="$coverage/fuzz.profdata" \
    -show-branch-summary "$root/src" >"$coverage/coverage.txt"
# TOTAL: regions, missed, cover; functions, missed, executed; lines, missed, cover;
# branches, missed, cover.
read -r lines lines_missed line_cover branches branches_missed branch_cover < <(
  awk '$1 == "TOTAL" { print $8, $9, $10, $11, $12, $13 }' "$coverage/coverage.txt")
corpus=$(find "$build/fuzz-corpus" -type f | wc -l)

echo "fuzz: $executions executions by $workers workers in $fuzz_seconds s; $crashes crashes"
echo "fuzz: corpus of $corpus inputs; coverage of src/: lines $line_cover ($((lines - lines_missed))/$lines)," \
     "branches $branch_cover ($((branches - branches_missed))/$branches); per file in $coverage/coverage.txt"
if [ "$crashes" -ne 0 ] || [ "$finished" -ne "$workers" ]; then
  grep -h -A3 -E 'fuzz check failed|ERROR:|runtime error' "$build"/fuzz-[0-9]*.log | head -n 40 >&2
  echo "fuzz: FAILED ($crashes crash files, $finished of $workers workers finished); logs in $build/fuzz-N.log" >&2
  exit 1
fi
