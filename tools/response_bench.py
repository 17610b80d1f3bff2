#!/usr/bin/env python3
"""How fast the engine answers "?", "quit" and the end of its input while
it searches (protocol mode, through a pipe), in the first search after
"new" and in a later one, both under "sd 30" (a search of minutes). The
line or the end of input comes 20 to 500 ms into the search; the time is
measured from writing it to the "move" line ("?") or to the end of the
process ("quit", end of input). Prints the median and the longest per case.
With --uci the same for "stop", "quit" and the end of input during every
kind of UCI search (each limit, infinite, ponder; one thread and four).

    tools/response_bench.py [--engine build/velmira] [--tries 30] [--uci]
"""
import argparse
import os
import random
import select
import statistics
import subprocess
import time

WAIT_FOR_MOVE = None
STARTS = {
    "first search after new": ["new", "sd 30", "go"],
    "later search": ["new", "sd 1", "go", WAIT_FOR_MOVE, "sd 30", "g8f6"],
}


def start(engine, commands):
    proc = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
    proc.stdin.write(b"xboard\nprotover 2\nping 1\n")
    pending = b""
    while b"pong 1\n" not in pending:
        pending += os.read(proc.stdout.fileno(), 65536)
    for c in commands:
        if c is WAIT_FOR_MOVE:
            wait_move(proc)
        else:
            proc.stdin.write(c.encode() + b"\n")
    return proc


UCI_POSITION = "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
UCI_SEARCHES = ["go", "go depth 40", "go movetime 100000", "go wtime 600000 btime 600000", "go nodes 1000000000",
                "go infinite", "go ponder wtime 600000 btime 600000", "go infinite nodes 1000"]


def start_uci(engine, threads, go):
    proc = subprocess.Popen([engine], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
    proc.stdin.write(("uci\nsetoption name Threads value %d\n%s\nisready\n" % (threads, UCI_POSITION)).encode())
    pending = b""
    while b"readyok\n" not in pending:
        pending += os.read(proc.stdout.fileno(), 65536)
    proc.stdin.write(go.encode() + b"\n")
    return proc


def wait_move(proc, timeout=30, answer=b"move "):
    """When a complete "move" (or other answer) line has come, or None."""
    pending = b""
    deadline = time.monotonic() + timeout
    while True:
        *lines, pending = pending.split(b"\n")
        if any(line.startswith(answer) for line in lines):
            return time.monotonic()
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([proc.stdout], [], [], left)[0]:
            return None
        chunk = os.read(proc.stdout.fileno(), 65536)
        if not chunk:
            return None
        pending += chunk


def try_once(engine, commands, how, rng, uci=None):
    proc = start_uci(engine, *uci) if uci else start(engine, commands)
    time.sleep(rng.uniform(0.02, 0.5))
    sent = time.monotonic()
    if how in ("?", "stop"):
        proc.stdin.write(how.encode() + b"\n")
        done = wait_move(proc, answer=b"bestmove " if uci else b"move ")
        proc.stdin.write(b"quit\n")
    else:
        if how == "quit":
            proc.stdin.write(b"quit\n")
        else:
            proc.stdin.close()
        try:
            proc.wait(30)
            done = time.monotonic()
        except subprocess.TimeoutExpired:
            done = None
    proc.kill()
    proc.wait()
    return None if done is None else (done - sent) * 1000


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--engine", default="build/velmira")
    ap.add_argument("--tries", type=int, default=30)
    ap.add_argument("--uci", action="store_true", help="UCI's searches instead of the protocol's")
    args = ap.parse_args()
    rng = random.Random(1)
    if args.uci:
        cases = [("%s, %d thread%s" % (go, t, "s" if t > 1 else ""), None, (t, go), how)
                 for t in (1, 4) for go in UCI_SEARCHES for how in ("stop", "quit", "end of input")]
    else:
        cases = [(name, commands, None, how) for name, commands in STARTS.items()
                 for how in ("?", "quit", "end of input")]
    for name, commands, uci, how in cases:
        times = [try_once(args.engine, commands, how, rng, uci) for _ in range(args.tries)]
        answered = [t for t in times if t is not None]
        print("%-46s %-13s answered %2d/%d  median %6.1f ms  longest %6.1f ms"
              % (name, how, len(answered), len(times), statistics.median(answered) if answered else -1,
                 max(answered) if answered else -1), flush=True)


if __name__ == "__main__":
    main()
