#!/usr/bin/env python3
"""Paired timing of two builds, run by hand (not a test).

On a busy machine the time of one run swings by 15 % or more, and two runs
one after the other see different loads. Here both builds run at the same
time, each pinned to one of two cores, and the cores are swapped every
round; what is reported is the median of the per-round ratios new/old,
which a load shared by both cores leaves alone.

  tools/pair_bench.py [--rounds N] [--cores A,B] [--depth D] [--perft] OLD_BUILD NEW_BUILD

Without --perft it runs `bench --depth D` (default 9) and checks that the
node totals agree; with --perft it runs perft of the start position to
depth D (default 6) and compares the leaf rates (new/old, above 1 faster).
Two identical builds give about 1.00; decide on 10 rounds or more.
A build folder that holds bench.js (the browser build, `make web`) runs
that bench under node, so that `tools/pair_bench.py build build-web`
sets the WebAssembly engine beside the native one (the node totals must
agree all the same); one that holds bench.exe (the Windows build, `make
windows`) runs it under Wine (VELMIRA_WINE, default wine).
"""
import argparse
import os
import re
import statistics
import subprocess
import sys

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"


def program(build, name):
    """The build's tool: a browser build's (name.js) runs under node, a
    Windows build's (name.exe) under Wine."""
    path = os.path.join(build, name)
    if os.path.exists(path + ".js"):
        return ["node", "--no-experimental-fetch", path + ".js"]
    if not os.path.exists(path) and os.path.exists(path + ".exe"):
        return [os.environ.get("VELMIRA_WINE", "wine"), path + ".exe"]
    return [path]


def start(build, core, args):
    if args.perft:
        cmd = program(build, "perft") + [START_FEN, str(args.depth or 6)]
    else:
        cmd = program(build, "bench") + ["--depth", str(args.depth or 9)]
    return subprocess.Popen(["taskset", "-c", str(core)] + cmd, stdout=subprocess.PIPE,
                            stdin=subprocess.DEVNULL, text=True)


def result(process, perft):
    """(figure, nodes): leaves per second for perft, search ms for bench."""
    out = process.communicate()[0]
    if process.returncode != 0:
        sys.exit("a run failed")
    if perft:
        m = re.search(r"(\d+) leaves/s", out)
        return int(m.group(1)) / 1e6, out.split()[-1]
    m = re.search(r"total\s+depth \d+\s+nodes (\d+)\s+qnodes (\d+)\s+time (\d+) ms", out)
    if not m:
        sys.exit("bench printed no total line")
    return int(m.group(3)), "nodes %s qnodes %s" % (m.group(1), m.group(2))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--cores", default="10,11")
    parser.add_argument("--depth", type=int)
    parser.add_argument("--perft", action="store_true")
    parser.add_argument("old")
    parser.add_argument("new")
    args = parser.parse_args()
    first, second = (int(c) for c in args.cores.split(","))

    old_figures, new_figures, ratios = [], [], []
    for i in range(args.rounds):
        old_core, new_core = (first, second) if i % 2 == 0 else (second, first)
        old_run, new_run = start(args.old, old_core, args), start(args.new, new_core, args)
        (old, old_nodes), (new, new_nodes) = result(old_run, args.perft), result(new_run, args.perft)
        if old_nodes != new_nodes:
            sys.exit("the builds disagree: %s against %s" % (old_nodes, new_nodes))
        old_figures.append(old)
        new_figures.append(new)
        ratios.append(new / old)

    unit = "M leaves/s" if args.perft else "ms"
    print("old %-30s median %.1f %s" % (args.old, statistics.median(old_figures), unit))
    print("new %-30s median %.1f %s" % (args.new, statistics.median(new_figures), unit))
    print("new/old median of %d paired ratios %.3f (min %.3f, max %.3f)  %s" %
          (args.rounds, statistics.median(ratios), min(ratios), max(ratios), old_nodes))


if __name__ == "__main__":
    main()
