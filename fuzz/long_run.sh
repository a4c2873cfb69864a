#!/usr/bin/env bash
# The long fuzz run (not part of the tests), of the exports and then of the tool's readers:
# FUZZ_WORKERS fuzzers share one corpus until together they have made FUZZ_RUNS executions
# (FUZZ_READER_RUNS for the readers), then each corpus is replayed once through a build with
# clang's source-based coverage, and the lines and branches reached are reported: of src/
# for the exports, of the readers' files in tools/ for the readers. Exits non-zero when any
# worker found a crash or a failed check.
#   FUZZ_BUILD_DIR      the fuzzer's build directory (default build/fuzz)
#   FUZZ_COVERAGE_DIR   the coverage build's directory (default build/fuzz-coverage)
#   FUZZ_WORKERS        parallel workers (default 2)
#   FUZZ_RUNS           executions of the exports' workers together (default 10000000)
#   FUZZ_READER_RUNS    executions of the readers' workers together (default FUZZ_RUNS)
# The per-file coverage is left in FUZZ_COVERAGE_DIR/coverage.txt (readers-coverage.txt),
# each worker's log in FUZZ_BUILD_DIR/fuzz-N.log (readers/fuzz-N.log), and a crashing input as
# FUZZ_BUILD_DIR/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh cmake clang libclang-rt-14-dev llvm-14
build=${FUZZ_BUILD_DIR:-build/fuzz}
coverage=${FUZZ_COVERAGE_DIR:-build/fuzz-coverage}
workers=${FUZZ_WORKERS:-2}
runs=${FUZZ_RUNS:-10000000}
reader_runs=${FUZZ_READER_RUNS:-$runs}
each=$(( (runs + workers - 1) / workers ))
reader_each=$(( (reader_runs + workers - 1) / workers ))
started=$SECONDS

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_exports fuzz_readers make_seeds >/dev/null
rm -rf "$build/fuzz-seeds" "$build/reader-seeds"
mkdir -p "$build/fuzz-seeds" "$build/fuzz-corpus" "$build/readers/reader-corpus"
"$build/fuzz/make_seeds" "$build/fuzz-seeds" >/dev/null
bash fuzz/reader_seeds.sh "$build/reader-seeds"
rm -f "$build"/fuzz-[0-9]*.log "$build"/readers/fuzz-[0-9]*.log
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

# The readers, in a folder of their own (libFuzzer names its workers' logs fuzz-N.log).
reader_started=$SECONDS
before=$(findings)
echo "fuzz: readers: $workers workers, $reader_each executions each"
( cd "$build/readers" && ../fuzz/fuzz_readers -jobs="$workers" -workers="$workers" -runs="$reader_each" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -dict="$root/fuzz/readers.dict" -print_final_stats=1 -artifact_prefix=../ \
    reader-corpus ../reader-seeds ) >"$build/reader-jobs.log" 2>&1 || true
reader_executions=$(cat "$build"/readers/fuzz-[0-9]*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
                    awk '{ n += $1 } END { print n + 0 }')
reader_crashes=$(( $(findings) - before ))
reader_finished=$(grep -l '^stat::number_of_executed_units' "$build"/readers/fuzz-[0-9]*.log | wc -l)
reader_seconds=$(( SECONDS - reader_started ))

cmake --build "$coverage" -j "$(nproc)" --target fuzz_readers >/dev/null
rm -f "$coverage"/reader-replay-*.profraw
( cd "$coverage" && LLVM_PROFILE_FILE="$root/$coverage/reader-replay-%p.profraw" \
    ./fuzz/fuzz_readers -runs=0 -max_len=65536 "$root/$build/readers/reader-corpus" "$root/$build/reader-seeds" ) \
    >"$coverage/reader-replay.log" 2>&1
llvm-profdata-14 merge -sparse "$coverage"/reader-replay-*.profraw -o "$coverage/readers.profdata"
llvm-cov-14 report "$coverage/fuzz/fuzz_readers" -instr-profile="$coverage/readers.profdata" -show-branch-summary \
    "$root/tools/json_text.cpp" "$root/tools/distance_text.cpp" "$root/tools/request_reader.cpp" \
    "$root/tools/route.cpp" "$root/tools/fields.cpp" "$root/tools/names.cpp" >"$coverage/readers-coverage.txt"
read -r rlines rlines_missed rline_cover rbranches rbranches_missed rbranch_cover < <(
  awk '$1 == "TOTAL" { print $8, $9, $10, $11, $12, $13 }' "$coverage/readers-coverage.txt")
reader_corpus=$(find "$build/readers/reader-corpus" -type f | wc -l)

echo "fuzz: $executions executions by $workers workers in $fuzz_seconds s; $crashes crashes"
echo "fuzz: corpus of $corpus inputs; coverage of src/: lines $line_cover ($((lines - lines_missed))/$lines)," \
     "branches $branch_cover ($((branches - branches_missed))/$branches); per file in $coverage/coverage.txt"
echo "fuzz: readers: $reader_executions executions by $workers workers in $reader_seconds s; $reader_crashes crashes"
echo "fuzz: readers: corpus of $reader_corpus inputs; coverage of the readers:" \
     "lines $rline_cover ($((rlines - rlines_missed))/$rlines)," \
     "branches $rbranch_cover ($((rbranches - rbranches_missed))/$rbranches); per file in $coverage/readers-coverage.txt"
echo "fuzz: $((executions + reader_executions)) executions over both targets"
status=0
if [ "$crashes" -ne 0 ] || [ "$finished" -ne "$workers" ]; then
  grep -h -A3 -E 'fuzz check failed|ERROR:|runtime error' "$build"/fuzz-[0-9]*.log | head -n 40 >&2
  echo "fuzz: FAILED ($crashes crash files, $finished of $workers workers finished); logs in $build/fuzz-N.log" >&2
  status=1
fi
if [ "$reader_crashes" -ne 0 ] || [ "$reader_finished" -ne "$workers" ]; then
  grep -h -a -A3 -E 'fuzz check failed|ERROR:|runtime error' "$build"/readers/fuzz-[0-9]*.log | head -n 40 >&2
  echo "fuzz: readers FAILED ($reader_crashes crash files, $reader_finished of $workers workers finished);" \
       "logs in $build/readers/fuzz-N.log" >&2
  status=1
fi
exit "$status"
