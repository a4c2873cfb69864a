#!/usr/bin/env bash
# Runs every test, each build with its CTest suite:
#   native    64-bit Linux, the tool included (its phrasebook page in headless Chromium)
#   i686      32-bit x86, the records' own layout (runs natively)
#   arm       32-bit ARM, the target's processor (runs under qemu-arm)
#   sanitize  clang with AddressSanitizer and UndefinedBehaviorSanitizer
#   tsan      clang with ThreadSanitizer: the module and the test of eight threads alone
#   mingw     finnish.dll for 64-bit Windows: its export table and version resource, a
#             Windows host loading it, the test programs (run under wine), the ZIP package
#             and the C example host built against it
#   package   the Debian packages' build (hardened, debug information split off): install
#             into a temporary prefix that is then moved, Debian's split (module, -dev, tool,
#             debug) unpacked, the C example host built against both with find_package and
#             pkg-config, the dependency of a program linked with the module, lintian
#             (pedantic), use as a subproject, install-deps.sh waiting for apt's lock
#   wasm      the module and the OSRM adapter in WebAssembly, the JavaScript package around
#             them: Node's tests, the packed tarball installed and imported, the browser page
#             in headless Chromium
# and last the short bounded fuzz run. Every build runs even when an earlier one failed; the
# script fails when any did.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh || exit 1
# npm comes with some Node packages and is Debian's package npm with others.
command -v npm >/dev/null || bash scripts/install-deps.sh npm || exit 1
jobs=$(nproc)
failed=()
started=$SECONDS

# Wine keeps a server and background services per prefix. Started here, before CTest, they
# do not hold CTest's output pipes open; stopped on the way out.
start_wine() {
  export WINEPREFIX="$root/build/mingw/wineprefix" WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  trap 'exit 130' INT TERM
  wineserver -p && WINEDLLOVERRIDES="mscoree,mshtml=" wineboot >/dev/null 2>&1
}

stop_wine() {
  wineserver -k 2>/dev/null || true
  trap - EXIT INT TERM
}

run_preset() {
  local preset=$1 from=$SECONDS
  echo "=== $preset ==="
  if ! cmake --preset "$preset" >"build/$preset.log" 2>&1 ||
     ! cmake --build --preset "$preset" -j "$jobs" >>"build/$preset.log" 2>&1; then
    grep -E -m 40 -B2 'error|Error' "build/$preset.log"
    echo "=== $preset: FAILED to build (log: build/$preset.log)"
    failed+=("$preset")
    return
  fi
  if [ "$preset" = mingw ] && ! start_wine; then
    echo "=== $preset: FAILED: wine could not start its prefix $WINEPREFIX"
    failed+=("$preset")
    return
  fi
  # Under heavy load wine now and then fails to start a program, which then prints nothing;
  # such a test gets one more run. A real failure fails both times.
  local again=()
  if [ "$preset" = mingw ]; then again=(--repeat until-pass:2); fi
  if ctest --preset "$preset" -j "$jobs" "${again[@]}"; then
    echo "=== $preset: passed in $((SECONDS - from)) s"
  else
    echo "=== $preset: tests FAILED"
    failed+=("$preset")
  fi
  if [ "$preset" = mingw ]; then stop_wine; fi
}

mkdir -p build
for preset in native package wasm i686 arm sanitize tsan mingw; do
  run_preset "$preset"
done

echo "=== fuzz ==="
if bash fuzz/run.sh; then echo "=== fuzz: passed"; else echo "=== fuzz: FAILED"; failed+=(fuzz); fi

echo "Total time: $((SECONDS - started)) s"
if [ ${#failed[@]} -ne 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test builds passed."
