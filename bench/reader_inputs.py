#!/usr/bin/env python3
"""Large inputs for measuring finnish-say's readers: peak memory and time per file shape.

Writes into FOLDER (default /tmp/finnish-reader-inputs) the largest files the tool accepts
(just under 16 MiB) of each shape, and a 10 MB route of real steps:

  route-minimal.json     a list of the smallest steps there are
  route-real.json        a response of one leg: the example route's steps again and again
  route-10mb.json        the same, 10 MB
  requests-tiny.json     a list of one-token requests
  requests-full.json     guidance records with most fields set
  requests-chains.json   chains of 16 records

Measure the readers alone with the bench preset's finnish_bench_readers FILE (one file a run,
as it reports the process's peak memory), and the whole tool with
/usr/bin/time -v finnish-say FILE >/dev/null (--osrm=FILE for the routes).
"""
import json
import os
import sys

LIMIT = 16 << 20
HERE = os.path.dirname(os.path.abspath(__file__))


def fill(path, head, item, tail, limit):
    """head, then item again and again joined by commas while the file stays within limit."""
    with open(path, "w", encoding="utf-8") as out:
        out.write(head)
        size = len(head.encode()) + len(tail.encode())
        piece = item.encode()
        first = True
        while size + len(piece) + 1 <= limit:
            if not first:
                out.write(",")
                size += 1
            out.write(item)
            size += len(piece)
            first = False
        out.write(tail)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/finnish-reader-inputs"
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(HERE, "..", "examples", "osrm-helsinki.json"), encoding="utf-8") as f:
        example = json.load(f)
    steps = example["routes"][0]["legs"][0]["steps"]
    # Arrival only at the end: the middle repeats every step but the last.
    middle = ",".join(json.dumps(s, ensure_ascii=False) for s in steps[:-1])
    arrive = json.dumps(steps[-1], ensure_ascii=False)
    route_head = '{"code": "Ok", "routes": [{"legs": [{"steps": ['
    route_tail = "," + arrive + "]}]}]}\n"

    fill(os.path.join(folder, "route-minimal.json"), "[", '{"maneuver":{"type":"turn"}}', "]\n", LIMIT)
    fill(os.path.join(folder, "route-real.json"), route_head, middle, route_tail, LIMIT)
    fill(os.path.join(folder, "route-10mb.json"), route_head, middle, route_tail, 10_000_000)
    fill(os.path.join(folder, "requests-tiny.json"), "[", '{"token":1}', "]\n", LIMIT)
    full = json.dumps({"guidance": {
        "instructionType": "TURN", "turnKind": "TURN", "direction": "LEFT", "distance": "350 m",
        "featureOrdinal": 2, "flags": ["TRAFFIC_LIGHTS"], "streetName": "Sturenkatu",
        "signpostText": "Tampere", "roadNumber": "E12"}}, ensure_ascii=False)
    fill(os.path.join(folder, "requests-full.json"), "[", full, "]\n", LIMIT)
    record = {"instructionType": "TURN", "turnKind": "TURN", "direction": "RIGHT", "distance": "200 m",
              "streetName": "Hämeentie"}
    chain = json.dumps({"guidance": [record] * 16}, ensure_ascii=False)
    fill(os.path.join(folder, "requests-chains.json"), "[", chain, "]\n", LIMIT)


if __name__ == "__main__":
    main()
