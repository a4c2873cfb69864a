#!/usr/bin/env bash
# A bounded fuzz run of every export and of the tool's readers: builds the "fuzz" preset
# (clang, libFuzzer, ASan and UBSan), writes the seed corpora (the sample records; the
# shipped request and route files with the tool's bad ones) and fuzzes the exports for
# FUZZ_SECONDS (default 60) and the readers for FUZZ_READER_SECONDS (default 20), each in
# one process. Exits non-zero when a harness finds a crash or a failed check; the input that
# caused it is left in the build directory as crash-*.
#   FUZZ_BUILD_DIR        build directory (default build/fuzz)
#   FUZZ_SECONDS          length of the exports' run in seconds (default 60)
#   FUZZ_READER_SECONDS   length of the readers' run in seconds (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}
reader_seconds=${FUZZ_READER_SECONDS:-20}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_exports fuzz_readers make_seeds >/dev/null

rm -rf "$build/fuzz-seeds" "$build/reader-seeds"
mkdir -p "$build/fuzz-seeds" "$build/fuzz-corpus" "$build/reader-seeds" "$build/reader-corpus"
"$build/fuzz/make_seeds" "$build/fuzz-seeds"
bash fuzz/reader_seeds.sh "$build/reader-seeds"

# run NAME HARNESS SECONDS CORPUS SEEDS [OPTION...]: one bounded run, its log in NAME-run.log.
run() {
  local name=$1 harness=$2 length=$3 corpus=$4 seeds=$5
  shift 5
  local log="$build/$name-run.log" status=0
  # New inputs go to the corpus, which grows from run to run; the seeds are read only.
  ( cd "$build" && "./fuzz/$harness" -max_total_time="$length" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix=./ "$@" "$corpus" "$seeds" ) >"$log" 2>&1 || status=$?
  local executions
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "fuzz: $harness FAILED (exit $status) after ${executions:-?} executions; log in $log" >&2
    return 1
  fi
  echo "fuzz: $harness: ${executions:-?} executions in ${length} s, no crash (log in $log)"
}

status=0
run fuzz fuzz_exports "$seconds" fuzz-corpus fuzz-seeds -max_len=16384 || status=1
run reader fuzz_readers "$reader_seconds" reader-corpus reader-seeds -max_len=65536 \
    -dict="$(pwd)/fuzz/readers.dict" || status=1
exit "$status"
