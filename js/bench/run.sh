#!/usr/bin/env bash
# The JavaScript benchmark: finnish-guidance's compile against osrm-text-instructions
# (Finnish) per step, in one Node process. Builds the wasm preset, installs the benchmark's
# development dependency (from the npm registry, once), then runs; extra arguments go to
# bench.mjs (--rounds N, --show).
set -euo pipefail
cd "$(dirname "$0")/../.."
command -v npm >/dev/null || bash scripts/install-deps.sh npm
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j"$(nproc)" >/dev/null
cd js/bench
[ -d node_modules/osrm-text-instructions ] || npm ci --no-audit --no-fund --loglevel error
exec node bench.mjs "$@"
