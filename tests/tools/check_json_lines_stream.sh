#!/bin/sh
# --json-lines hands each answer on as it is written: a reader at the other end of a pipe gets
# the first file's lines while the tool still waits for the second file on standard input.
# Were the lines kept in a buffer, both sides would wait for ever (the test's timeout ends it).
#   check_json_lines_stream.sh TOOL REQUEST_FILE LINES_IN_IT
set -eu
tool=$1 file=$2 lines=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/in" "$dir/out"
"$tool" --json-lines "$file" - <"$dir/in" >"$dir/out" &
exec 3>"$dir/in" 4<"$dir/out"
i=0
while [ "$i" -lt "$lines" ]; do
  IFS= read -r line <&4
  case $line in
    '{"'*'}') ;;
    *) echo "not a JSON object on a line: $line" >&2; exit 1 ;;
  esac
  i=$((i + 1))
done
printf '[{"token": 5}]\n' >&3
exec 3>&-
IFS= read -r last <&4
case $last in
  *'"index":'$((lines + 1))*'"text":"viisi"'*) ;;
  *) echo "the request given last was answered as: $last" >&2; exit 1 ;;
esac
wait $!
