#!/usr/bin/env bash
# The main job: builds the module and the command-line tool finnish-say (only these) and runs
# the tool, by default on its built-in demo drive. Arguments go to the tool:
#   scripts/run.sh --voice recorded --ids
#   scripts/run.sh examples/route-tampere.json
#   scripts/run.sh --catalog phrasebook.html
set -euo pipefail
cd "$(dirname "$0")/.."

# What the tool's build needs; scripts/install-deps.sh installs them with the rest.
missing=()
for package in cmake g++ googletest nlohmann-json3-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "run.sh: missing Debian packages: ${missing[*]}" >&2
  bash scripts/install-deps.sh
fi

mkdir -p build
log=build/run.log
if ! { cmake --preset native && cmake --build --preset native -j "$(nproc)" --target finnish-say; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "run.sh: the build failed (the whole log: $log)" >&2
  exit 1
fi
exec build/native/tools/finnish-say "$@"
