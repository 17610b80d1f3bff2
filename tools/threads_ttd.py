#!/usr/bin/env python3
"""Time to depth with several search threads against one: runs
`bench --depth D --threads 1` and `bench --depth D --threads N` by turns,
R times each, and prints per bench position and in total the median times
and the ratio N threads / 1 thread. Run by hand on a quiet machine; not a
test.

    tools/threads_ttd.py [--bench build/bench] [--depth 12] [--threads 4] [--runs 3]"""
import argparse
import re
import statistics
import subprocess

LINE = re.compile(r"^\s*(\d+)\s+nodes\s+(\d+)\s+qnodes\s+(\d+)\s+time\s+(\d+) ms")
TOTAL = re.compile(r"^total .* time (\d+) ms")


def run(bench, depth, threads):
    out = subprocess.run([bench, "--depth", str(depth), "--threads", str(threads)], capture_output=True,
                         text=True, check=True).stdout
    times, total = {}, None
    for line in out.split("\n"):
        m = LINE.match(line)
        if m:
            times[int(m.group(1))] = int(m.group(4))
        m = TOTAL.match(line)
        if m:
            total = int(m.group(1))
    return times, total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bench", default="build/bench")
    ap.add_argument("--depth", type=int, default=12)
    ap.add_argument("--threads", type=int, default=4)
    ap.add_argument("--runs", type=int, default=3)
    args = ap.parse_args()
    one, many = [], []
    for _ in range(args.runs):
        one.append(run(args.bench, args.depth, 1))
        many.append(run(args.bench, args.depth, args.threads))
    print("pos   1 thread ms  %d threads ms  ratio" % args.threads)
    for p in sorted(one[0][0]):
        a = statistics.median(r[0][p] for r in one)
        b = statistics.median(r[0][p] for r in many)
        print("%3d  %11.0f  %12.0f  %5.2f" % (p, a, b, b / a if a else 0))
    a = statistics.median(r[1] for r in one)
    b = statistics.median(r[1] for r in many)
    print("total  %9.0f  %12.0f  %5.2f   (depth %d, medians of %d runs: %s / %s)"
          % (a, b, b / a, args.depth, args.runs, sorted(r[1] for r in one), sorted(r[1] for r in many)))


if __name__ == "__main__":
    main()
