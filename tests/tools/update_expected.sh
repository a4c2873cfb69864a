#!/usr/bin/env bash
# Rewrites tests/tools/expected/*.txt from what finnish-say answers now: run it after an
# intended change of the module's Finnish or of the tool's output, then review the change
# with `git diff tests/tools/expected` before committing it.
#   tests/tools/update_expected.sh [BUILD_DIR]     (default build/native)
# The same is done by running the tests with FINNISH_UPDATE_EXPECTED=1 in the environment.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/native}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset native -B "$build" >/dev/null
fi
# The build also configures again when cases.txt has changed.
cmake --build "$build" -j "$(nproc)" --target finnish-say >/dev/null
FINNISH_UPDATE_EXPECTED=1 ctest --test-dir "$build" -L '^tool_transcript$' -j "$(nproc)" --output-on-failure
git status --short tests/tools/expected 2>/dev/null || true
