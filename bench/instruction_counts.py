#!/usr/bin/env python3
"""Instructions per benchmark case, counted by callgrind: the module's call beside the
replay of its host calls (the null module), on the minimal and the substitute host.

Runs the counting program (bench/count_instructions.cpp) under valgrind's callgrind and
reads the dump it asks for after every measured call.

    instruction_counts.py COUNT_PROGRAM
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

DESC = re.compile(r"^desc: Trigger: Client Request: (module|null) (\S+) (.*)$", re.M)
TOTAL = re.compile(r"^(?:totals|summary): (\d+)", re.M)


def dump_number(path):
    suffix = path.rsplit(".", 1)[-1]
    return int(suffix) if suffix.isdigit() else 0


def count(program):
    """{(host, case): {"module": n, "null": n}} in the order the program measured them."""
    counts = {}
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(out, "cg.out"),
                        program], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for path in sorted(glob.glob(os.path.join(out, "cg.out.*")), key=dump_number):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            desc, total = DESC.search(text), TOTAL.search(text)
            if desc and total:
                counts.setdefault((desc.group(2), desc.group(3)), {})[desc.group(1)] = int(total.group(1))
    return counts


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    counts = count(sys.argv[1])
    if not counts:
        raise SystemExit("no counts: is %s built with valgrind's callgrind.h?" % sys.argv[1])
    for host in ("minimal", "substitute"):
        print("\n%s host: instructions per case (the module's calls, the replay of their host calls)" % host)
        print("%-64s %9s %9s %7s" % ("export/records", "module", "null", "ratio"))
        for (h, case), pair in counts.items():
            if h != host or "module" not in pair or "null" not in pair:
                continue
            module, null = pair["module"], pair["null"]
            print("%-64s %9d %9d %7.2f" % (case, module, null, module / null if null else 0.0))


if __name__ == "__main__":
    main()
