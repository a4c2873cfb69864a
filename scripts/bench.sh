#!/usr/bin/env bash
# The benchmarks (not part of the tests): nanoseconds per call of every export beside the
# null module that makes the same host calls, on the substitute and on the minimal host,
# the heap allocations during the exports, the instructions of each case and of its host
# callbacks counted by callgrind on the 32-bit x86 build, then the worst-case stack of each export and the module's size on the ARM build.
#   BENCH_BUILD_DIR       native build directory (default build/bench)
#   BENCH_HARDENED=1      compile with Debian's hardening flags, as the Debian package is
#                         (FINNISH_DEB_HARDENING), in build/bench-hardened by default: run
#                         once with and once without to see what they cost
#   BENCH_I686_BUILD_DIR  32-bit x86 build directory of the instruction counts (default build/bench-i686)
#   BENCH_ARM_BUILD_DIR   ARM build directory (default build/bench-arm)
#   extra arguments go to the benchmark program (e.g. --benchmark_filter=Tokens)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh cmake g++ googletest libbenchmark-dev valgrind g++-arm-linux-gnueabihf g++-i686-linux-gnu
jobs=$(nproc)
build=${BENCH_BUILD_DIR:-build/bench}
hardening=()
if [ "${BENCH_HARDENED:-0}" = 1 ]; then
  build=${BENCH_BUILD_DIR:-build/bench-hardened}
  hardening=(-DFINNISH_DEB_HARDENING=ON)
fi
arm=${BENCH_ARM_BUILD_DIR:-build/bench-arm}

cmake --preset bench -B "$build" "${hardening[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target finnish_bench finnish_count_instructions >/dev/null
# Ten short repetitions; the summary takes the fastest of each, the least disturbed.
"$build/bench/finnish_bench" --benchmark_min_time=0.1 --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true "$@"

echo
echo "=== instructions per case (callgrind, 32-bit x86 build) ==="
i686=${BENCH_I686_BUILD_DIR:-build/bench-i686}
cmake --preset bench -B "$i686" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/i686-linux-gnu.cmake" >/dev/null
cmake --build "$i686" -j "$jobs" --target finnish_count_instructions >/dev/null
python3 bench/instruction_counts.py "$i686/bench/finnish_count_instructions"

echo
echo "=== ARM (arm-linux-gnueabihf, RelWithDebInfo): worst-case stack per export ==="
cmake --preset arm -B "$arm" -DFINNISH_BUILD_TESTS=OFF >/dev/null
cmake --build "$arm" -j "$jobs" --target finnish >/dev/null
python3 bench/stack_usage.py "$arm"
echo
echo "=== ARM module size ==="
arm-linux-gnueabihf-size "$arm/finnish.so"
arm-linux-gnueabihf-strip -o "$arm/finnish.stripped.so" "$arm/finnish.so"
echo "stripped, as installed: $(stat -c %s "$arm/finnish.stripped.so") bytes"
