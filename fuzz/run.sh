#!/usr/bin/env bash
# A bounded fuzz run of every export: builds the "fuzz" preset (clang, libFuzzer, ASan and
# UBSan), writes the seed corpus from the sample records and fuzzes for FUZZ_SECONDS
# (default 60) in one process. Exits non-zero when the harness finds a crash or a failed
# check; the input that caused it is left in the build directory as crash-*.
#   FUZZ_BUILD_DIR   build directory (default build/fuzz)
#   FUZZ_SECONDS     length of the run in seconds (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FUZZ_BUILD_DIR:-build/fuzz}
seconds=${FUZZ_SECONDS:-60}

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_exports make_seeds >/dev/null

rm -rf "$build/fuzz-seeds"
mkdir -p "$build/fuzz-seeds" "$build/fuzz-corpus"
"$build/fuzz/make_seeds" "$build/fuzz-seeds"

log="$build/fuzz-run.log"
status=0
# New inputs go to fuzz-corpus, which grows from run to run; the seeds are read only.
( cd "$build" && ./fuzz/fuzz_exports -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix=./ fuzz-corpus fuzz-seeds ) >"$log" 2>&1 || status=$?
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log" >&2
  echo "fuzz: FAILED (exit $status) after ${executions:-?} executions; log in $log" >&2
  exit 1
fi
echo "fuzz: ${executions:-?} executions in ${seconds} s, no crash (log in $log)"
