#!/usr/bin/env bash
# The seed corpus of the readers' fuzz target: every request and route file the project
# ships or tests with, the tool's bad ones included, copied into FOLDER.
#   fuzz/reader_seeds.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
mkdir -p "$folder"
n=0
for file in examples/*.json tools/phrasebook/*.json tests/tools/bad/*.json tests/tools/routes/*.json \
            tests/tools/requests/*.json; do
  [ -f "$file" ] || continue
  # Inputs larger than the fuzzer's longest are left out.
  [ "$(stat -c %s "$file")" -le 65536 ] || continue
  n=$((n + 1))
  cp "$file" "$folder/seed-$n.json"
done
