#!/usr/bin/env python3
"""Deep perft counts, too slow for the default run."""
# labels: slow
import subprocess
import sys

from harness import tool

PERFT = tool("perft")

CASES = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6, 119060324),
    ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 5, 193690690),
    ("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 6, 11030083),
    ("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 5, 15833292),
    ("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 5, 89941194),
]

failures = []
for fen, depth, expected in CASES:
    r = subprocess.run([PERFT, fen, str(depth)], capture_output=True, text=True, timeout=1200)
    last = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ""
    if r.returncode != 0 or last != str(expected):
        failures.append(f"{fen} depth {depth}: got {last!r}, want {expected}")
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
