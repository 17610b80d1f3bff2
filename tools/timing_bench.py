#!/usr/bin/env python3
"""How long the engine takes over a fixed time per move, seen from outside.

For every position of the EPD files and every "st" value, the engine (in
protocol mode, through a pipe) gets "setboard" and "go"; the time from
writing "go" to reading its "move" line is the move's time. Prints, per
"st" value, the moves measured, the median and the longest time over the
allowance and how many moves went more than 5 ms over it.

    tools/timing_bench.py [--engine build/velmira] [--jobs 4] [--st 0.05,0.1,1] EPD...
"""
import argparse
import os
import select
import statistics
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

TOLERANCE_MS = 5


def fens(paths):
    out = []
    for path in paths:
        with open(path) as f:
            for line in f:
                fields = line.split()
                if len(fields) >= 4:
                    out.append(" ".join(fields[:4]))
    return out


class Engine:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.pending = b""
        self.send("xboard", "protover 2")

    def send(self, *lines):
        self.proc.stdin.write(b"".join(l.encode() + b"\n" for l in lines))

    def until(self, prefix, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                if line.startswith(prefix):
                    return line.decode("latin-1"), time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                raise RuntimeError("no %r within %d s" % (prefix, timeout))
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                raise RuntimeError("engine ended")
            self.pending += chunk

    def move_time(self, fen, st):
        """Milliseconds from "go" to the move line; nothing else is sent
        while the engine thinks."""
        self.send("force", "st %s" % st, "setboard " + fen, "ping 1")
        self.until(b"pong 1")
        start = time.monotonic()
        self.send("go")
        _, when = self.until(b"move ", 30)
        self.send("ping 2")
        self.until(b"pong 2")
        return (when - start) * 1000

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(10)


def run_share(engine_path, positions, st):
    e = Engine(engine_path)
    times = []
    for fen in positions:
        try:
            times.append(e.move_time(fen, st))
        except RuntimeError:   # no move there (mate, stalemate, refused position)
            e.proc.kill()
            e = Engine(engine_path)
    e.close()
    return times


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--engine", default="build/velmira")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--st", default="0.05,0.1,1")
    ap.add_argument("epd", nargs="+")
    args = ap.parse_args()
    positions = fens(args.epd)
    for st in args.st.split(","):
        allowance = float(st) * 1000
        shares = [positions[i::args.jobs] for i in range(args.jobs)]
        with ThreadPoolExecutor(args.jobs) as pool:
            times = [t for part in pool.map(lambda p: run_share(args.engine, p, st), shares) for t in part]
        over = [t - allowance for t in times]
        print("st %-5s moves %4d  median %+7.1f ms  longest %+7.1f ms  over by more than %d ms: %d"
              % (st, len(times), statistics.median(over), max(over), TOLERANCE_MS,
                 sum(1 for o in over if o > TOLERANCE_MS)))
        sys.stdout.flush()


if __name__ == "__main__":
    main()
