#!/usr/bin/env bash
# The main job: builds the module and the command-line tool finnish-say (only these) and runs
# the tool, by default on its built-in demo drive. Arguments go to the tool:
#   scripts/run.sh --voice recorded --ids
#   scripts/run.sh examples/route-tampere.json
#   scripts/run.sh --catalog phrasebook.html
set -euo pipefail
cd "$(dirname "$0")/.."

# Only what configuring the native build and building the tool need (the native build's
# spelling lint wants the Finnish spell checker at configure time), and the programs that
# give the tool's sound (--wav, --wav-dir and the phrasebook page's players).
bash scripts/install-deps.sh cmake g++ googletest libjsoncpp-dev rapidjson-dev libutfcpp-dev help2man libvoikko-dev voikko-fi \
  espeak-ng sox opus-tools

mkdir -p build
log=build/run.log
if ! { cmake --preset native && cmake --build --preset native -j "$(nproc)" --target finnish-say; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "run.sh: the build failed (the whole log: $log)" >&2
  exit 1
fi
exec build/native/tools/finnish-say "$@"
