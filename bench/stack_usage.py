#!/usr/bin/env python3
"""Worst-case stack use of each export, from GCC's call-graph files (-fcallgraph-info=su).

Reads every .ci file under the given build directory, sums the frame sizes along the
deepest call chain from each langlib_ function and prints the total with the chain.
A recursive function is counted MAX_APPEARANCES deep in a chain and named at the end.
Calls through the host's callback table (indirect calls) end a chain: the host's own
frames are not the module's. Library functions without a frame size of ours (memcpy and
the like) are named in the chain and counted as 0.

    stack_usage.py BUILD_DIRECTORY
"""
import os
import re
import subprocess
import sys

NODE = re.compile(r'node: \{ title: "([^"]*)" label: "((?:[^"\\]|\\.)*)"')
EDGE = re.compile(r'edge: \{ sourcename: "([^"]*)" targetname: "([^"]*)"')
SIZE = re.compile(r'\\n(\d+) bytes \(([^)]*)\)')


def readable_name(title, label):
    """The function's name from its node: the label's first line, or for a template whose
    label GCC gives only in part, the symbol of its title demangled."""
    first = label.split("\\n")[0]
    if "(" in first or not title.startswith("/"):
        return first
    symbol = title.rsplit(":", 1)[-1].split(".")[0]
    try:
        demangled = subprocess.run(["c++filt", symbol], check=True, capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return first
    return re.sub(r"<.*>(?=\()", "", demangled.replace("(anonymous namespace)", "{anonymous}"))


def read_graph(directory):
    frames = {}    # title -> (bytes, qualifier)
    names = {}     # title -> readable name
    calls = {}     # title -> set of titles
    for root, _, files in os.walk(directory):
        for name in files:
            if not name.endswith(".ci"):
                continue
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for title, label in NODE.findall(text):
                names.setdefault(title, readable_name(title, label))
                size = SIZE.search(label)
                if size:
                    frames[title] = (int(size.group(1)), size.group(2))
            for source, target in EDGE.findall(text):
                calls.setdefault(source, set()).add(target)
    return frames, names, calls


# The module's only recursion: addNumber says the count of thousands (below 1000) with
# addNumber again, which then recurses no further. A function may therefore appear this
# many times in one chain (a bound that overestimates: the inner call never reaches the
# digit-by-digit reading the chain then shows).
MAX_APPEARANCES = 2


RECURSIVE = set()


def worst(title, frames, calls, active):
    """(total bytes, chain of titles, any frame not static) of the deepest chain."""
    appearances = active.get(title, 0)
    if appearances >= MAX_APPEARANCES:
        return None
    active[title] = appearances + 1
    own, qualifier = frames.get(title, (0, "static"))
    best = (0, [], False)
    for callee in sorted(calls.get(title, ())):
        if callee == "__indirect_call":
            continue
        result = worst(callee, frames, calls, active)
        if result is None:
            RECURSIVE.add(callee)  # the recursion stops at its bound
            continue
        if result[0] > best[0] or (not best[1] and result[1]):
            best = result
    active[title] = appearances
    return (own + best[0], [title] + best[1], qualifier != "static" or best[2])


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    frames, names, calls = read_graph(sys.argv[1])
    exports = sorted(t for t in frames if t.startswith("langlib_"))
    if not exports:
        raise SystemExit("no call-graph files with langlib_ functions under %s "
                         "(build with FINNISH_STACK_USAGE=ON)" % sys.argv[1])
    print("%-36s %7s  %s" % ("export", "bytes", "deepest chain (frame bytes)"))
    for title in exports:
        total, chain, dynamic = worst(title, frames, calls, {})
        steps = []
        for t in chain:
            short = re.sub(r"\(.*", "", names.get(t, t)).split(" ")[-1]
            steps.append("%s %s" % (short, frames[t][0]) if t in frames else "%s (library)" % short)
        note = "  [includes a dynamic frame]" if dynamic else ""
        print("%-36s %7d  %s%s" % (title, total, " > ".join(steps), note))
    if RECURSIVE:
        print("recursive, counted %d deep: %s" % (MAX_APPEARANCES, ", ".join(
            sorted(re.sub(r"\(.*", "", names.get(t, t)).split(" ")[-1] for t in RECURSIVE))))


if __name__ == "__main__":
    main()
