#!/usr/bin/env python3
"""Instructions per benchmark case, counted by callgrind: the instructions of the export
calls and, of these, the instructions spent inside the host's callbacks, on the minimal and
the substitute host. Both are callgrind's inclusive costs of the calls in each case's dump:
the export's are those of the calls into langlib_ functions, the callbacks' those of the
calls from the module's functions into the host's. Their ratio is what the whole export
costs for each instruction its host must spend anyway; the difference is the module's own.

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

DESC = re.compile(r"^desc: Trigger: Client Request: (\S+) (.*)$", re.M)
NAME = re.compile(r"^\((\d+)\)(?: (.*))?$")
# A function's name, after the result type that callgrind gives for templates.
MODULE_FUNCTION = re.compile(r"^(?:[^(]* )?(?:langlib_|finnish::)")
HOST_FUNCTION = re.compile(r"^(?:[^(]* )?(?:minhost::|subhost::)")
EXPORT_FUNCTION = re.compile(r"^langlib_")


def dump_number(path):
    suffix = path.rsplit(".", 1)[-1]
    return int(suffix) if suffix.isdigit() else 0


def inclusive_costs(text):
    """(export instructions, callback instructions) of one callgrind dump."""
    names = {}

    def name_of(value):
        match = NAME.match(value)
        if not match:
            return value
        if match.group(2) is not None:
            names[match.group(1)] = match.group(2)
        return names.get(match.group(1), "")

    exports = callbacks = 0
    caller = callee = ""
    pending = False
    for line in text.splitlines():
        if pending:
            pending = False
            cost = int(line.split()[1])
            caller_in_module = MODULE_FUNCTION.match(caller) is not None
            if EXPORT_FUNCTION.match(callee) and not caller_in_module:
                exports += cost
            elif caller_in_module and HOST_FUNCTION.match(callee):
                callbacks += cost
            continue
        if line.startswith("fn="):
            caller = name_of(line[3:])
        elif line.startswith("cfn="):
            callee = name_of(line[4:])
        elif line.startswith("calls="):
            pending = True
    return exports, callbacks


def count(program):
    """{(host, case): (export, callbacks)} in the order the program measured them."""
    counts = {}
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(out, "cg.out"),
                        program], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for path in sorted(glob.glob(os.path.join(out, "cg.out.*")), key=dump_number):
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            desc = DESC.search(text)
            if desc:
                counts[(desc.group(1), desc.group(2))] = inclusive_costs(text)
    return counts


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    counts = count(sys.argv[1])
    if not counts:
        raise SystemExit("no counts: is %s built with valgrind's callgrind.h?" % sys.argv[1])
    for host in ("minimal", "substitute"):
        print("\n%s host: instructions per case (the export calls, the host callbacks inside them)" % host)
        print("%-64s %9s %9s %9s %7s" % ("export/records", "export", "callbacks", "own", "ratio"))
        for (h, case), (export, callbacks) in counts.items():
            if h != host:
                continue
            ratio = export / callbacks if callbacks else float("inf")
            print("%-64s %9d %9d %9d %7.2f" % (case, export, callbacks, export - callbacks, ratio))


if __name__ == "__main__":
    main()
