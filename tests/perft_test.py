#!/usr/bin/env python3
"""The perft tool on the standard positions at their usual depths, its
per-move listing and its refusal of illegal positions."""
import subprocess
import sys

from harness import tool

PERFT = tool("perft")

CASES = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609),
    ("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 4, 4085603),
    ("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", 5, 674624),
    ("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", 4, 422333),
    ("r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4, 422333),
    ("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -", 4, 2103487),
    ("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -", 4, 3894594),
    ("n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -", 4, 182838),
    ("4k3/8/8/3pP3/8/8/8/4K3 w - d6", 0, 1),
]

failures = []


def run(*args):
    return subprocess.run([PERFT, *args], capture_output=True, text=True, timeout=600)


for fen, depth, expected in CASES:
    r = run(fen, str(depth))
    last = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ""
    if r.returncode != 0 or last != str(expected):
        failures.append(f"{fen} depth {depth}: got {last!r} (exit {r.returncode}), want {expected}")

# Per root move: coordinate text, counts that add up to the total.
r = run("--divide", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -", "2")
lines = r.stdout.strip().splitlines()
moves = dict(line.split() for line in lines if len(line.split()) == 2 and line.split()[1].isdigit())
want = {"c4c5": 43, "d2d4": 43, "f1f2": 45, "f3d4": 45, "b4c5": 42, "g1h1": 46}
if lines[-1] != "264" or len(moves) != 6 or moves != {k: str(v) for k, v in want.items()}:
    failures.append(f"--divide gave {lines}")
r = run("--divide", "4k3/1P6/8/8/8/8/8/4K3 w - -", "1")
promotions = sorted(line.split()[0] for line in r.stdout.splitlines() if line.startswith("b7b8"))
if promotions != ["b7b8b", "b7b8n", "b7b8q", "b7b8r"]:
    failures.append(f"promotion text: {promotions}")

# Refused positions: said so, non-zero exit.
for bad in ["8/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/8/4R1K1 w - -", "rnbqkbnr/pppppppp/9/8"]:
    r = run(bad, "3")
    if r.returncode == 0 or "illegal" not in r.stdout.lower():
        failures.append(f"{bad!r} not refused: exit {r.returncode}, {r.stdout!r}")
for args in [(), ("only-a-fen",), ("4k3/8/8/8/8/8/8/4K3 w - -", "x"), ("4k3/8/8/8/8/8/8/4K3 w - -", "-1")]:
    r = run(*args)
    if r.returncode == 0 or "usage" not in r.stdout:
        failures.append(f"arguments {args} not refused")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
