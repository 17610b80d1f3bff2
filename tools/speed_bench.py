#!/usr/bin/env python3
"""Speed benchmark, run by hand (not a test).

Times `bench --depth 9` (the bench list in one process), perft of the start
position to depth 6, and the bench positions searched to depth 9 as separate
`bench --fen F --depth 9` processes (start-up included). Each measurement is
repeated; wall time and the processes' CPU time (user + system, steadier on
a loaded machine) are both reported. With two builds the runs alternate
(old, new, new, old, ...) so that both see the same load on the machine.
Prints medians and the node totals, and the ratio new/old.

  tools/speed_bench.py [--runs N] [--what list,perft,fens] BUILD_DIR [OTHER_BUILD_DIR]

BUILD_DIR holds the `bench` and `perft` binaries (e.g. build). With a
second directory the first is taken as the old build and the second as
the new one.
"""
import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
import time

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
LIST_DEPTH = 9
PERFT_DEPTH = 6


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def run(cmd):
    """Output, wall seconds and CPU seconds (user + system) of one process."""
    start, cpu = time.perf_counter(), children_cpu()
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         stdin=subprocess.DEVNULL, text=True, check=True).stdout
    return out, time.perf_counter() - start, children_cpu() - cpu


def bench_list(build):
    out, wall, cpu = run([os.path.join(build, "bench"), "--depth", str(LIST_DEPTH)])
    m = re.search(r"total\s+depth (\d+)\s+nodes (\d+)\s+qnodes (\d+)\s+time (\d+) ms", out)
    if not m:
        sys.exit("bench printed no total line")
    return {"seconds": wall, "cpu": cpu, "search": int(m.group(4)) / 1000.0,
            "nodes": "nodes %s qnodes %s" % (m.group(2), m.group(3))}


def perft(build):
    out, _, cpu = run([os.path.join(build, "perft"), START_FEN, str(PERFT_DEPTH)])
    lines = out.split()
    leaves = int(lines[-1])
    m = re.search(r"time ([\d.]+) s", out)
    seconds = float(m.group(1))
    return {"seconds": seconds, "cpu": cpu, "rate": leaves / seconds / 1e6, "nodes": "leaves %d" % leaves}


def bench_fens(build):
    out, _, _ = run([os.path.join(build, "bench"), "--depth", "1"])
    return [line.split("  ")[-1].strip() for line in out.splitlines() if re.match(r"\s*\d+\s+nodes", line)]


def separate_fens(build, fens):
    total = total_cpu = 0.0
    nodes = qnodes = 0
    for fen in fens:
        out, wall, cpu = run([os.path.join(build, "bench"), "--fen", fen, "--depth", str(LIST_DEPTH)])
        m = re.search(r"nodes (\d+) qnodes (\d+) score", out)
        nodes += int(m.group(1))
        qnodes += int(m.group(2))
        total += wall
        total_cpu += cpu
    return {"seconds": total, "cpu": total_cpu, "nodes": "nodes %d qnodes %d" % (nodes, qnodes)}


def median(results, field):
    return statistics.median(r[field] for r in results)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--what", default="list,perft,fens")
    parser.add_argument("builds", nargs="+")
    args = parser.parse_args()
    if len(args.builds) > 2:
        parser.error("one or two build directories")
    what = args.what.split(",")
    fens = bench_fens(args.builds[0]) if "fens" in what else []

    jobs = {
        "list": ("bench --depth %d" % LIST_DEPTH, bench_list),
        "perft": ("perft startpos %d" % PERFT_DEPTH, perft),
        "fens": ("%d x bench --fen F --depth %d" % (len(fens), LIST_DEPTH), lambda b: separate_fens(b, fens)),
    }
    for key in what:
        title, job = jobs[key]
        results = {b: [] for b in args.builds}
        for run in range(args.runs):
            # ABBA order: neither build always runs first
            order = args.builds if run % 2 == 0 else args.builds[::-1]
            for b in order:
                results[b].append(job(b))
        print(title)
        medians = []
        cpu_medians = []
        for b in args.builds:
            rs = results[b]
            counts = {r["nodes"] for r in rs}
            line = "  %-28s median %.3f s, cpu %.3f s" % (b, median(rs, "seconds"), median(rs, "cpu"))
            if key == "list":
                line += " (search %.3f s)" % median(rs, "search")
            if key == "perft":
                line += " (%.1f M leaves/s)" % median(rs, "rate")
            line += "  [%s]" % " ".join("%.3f" % r["seconds"] for r in rs)
            print(line)
            print("  %-28s %s" % ("", " / ".join(sorted(counts))))
            medians.append(median(rs, "seconds"))
            cpu_medians.append(median(rs, "cpu"))
        if len(medians) == 2:
            print("  new/old %.3f (cpu %.3f)" % (medians[1] / medians[0], cpu_medians[1] / cpu_medians[0]))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
