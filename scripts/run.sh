#!/usr/bin/env bash
# Builds the module and runs the main job: the command-line tool on its built-in demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target finnish-say >/dev/null
exec build/native/tools/finnish-say "$@"
