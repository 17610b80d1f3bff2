#!/usr/bin/env python3
"""The eval developer tool: score alone on the first line, the path, the
sums and the terms per colour, which add up to the score."""
import re
import subprocess
import sys

from harness import tool

TOOL = tool("eval")

CASES = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "full middlegame"),
    ("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 0 1", "full middlegame"),
    ("4k3/pp6/8/8/8/8/PPP5/4K2R w - - 0 1", "full endgame"),
    ("8/8/4K3/8/4k3/8/8/R7 w - - 0 1", "general mating"),
    ("8/8/8/4k3/8/8/8/K6N w - - 0 1", "insufficient material"),
    ("8/4K3/2k5/4P3/8/8/8/8 b - - 0 1", "king and pawn"),
    ("8/8/4K3/8/4k3/8/r7/R1B5 b - - 0 1", "full endgame"),
]


def run(*args):
    out = subprocess.run([TOOL, *args], capture_output=True, text=True, timeout=60)
    return out.returncode, out.stdout


def parse(text):
    lines = text.splitlines()
    info = {"score": int(lines[0])}
    terms = {1: 0, -1: 0}
    for line in lines[1:]:
        m = re.match(r"(path|side to move|white sum|black sum): (.*)", line)
        if m:
            info[m.group(1)] = m.group(2)
            continue
        m = re.match(r"material: (-?\d+)(?: \(adjusted to (-?\d+)\))?", line)
        if m:
            info["material"] = int(m.group(2) if m.group(2) else m.group(1))
            continue
        m = re.match(r"(white|black)\s+(.+?)\s+(-?\d+)$", line)
        if m:
            terms[1 if m.group(1) == "white" else -1] += int(m.group(3))
    info["terms"] = terms
    return info


def main():
    failures = []
    for fen, path in CASES:
        code, out = run(fen)
        if code != 0:
            failures.append(f"{fen}: exit {code}")
            continue
        info = parse(out)
        if info.get("path") != path:
            failures.append(f"{fen}: path {info.get('path')} instead of {path}")
        if path.startswith("full"):
            white, black = int(info["white sum"]), int(info["black sum"])
            if info["terms"][1] != white or info["terms"][-1] != black:
                failures.append(f"{fen}: terms {info['terms']} do not add up to {white} / {black}")
            sign = 1 if info["side to move"] == "white" else -1
            if info["score"] != info["material"] + sign * (white - black):
                failures.append(f"{fen}: score {info['score']} is not material plus the sums")

    # the window: a balance far below alpha is the lazy exit and answers it
    fen = "4k3/pp6/8/8/8/8/PPP5/4K2R w - - 0 1"
    code, out = run("--window", "2000", "2100", fen)
    info = parse(out)
    if info.get("path") != "lazy" or info["score"] != 620:
        failures.append(f"lazy window: {info.get('path')} {info['score']}")
    if "lazy evaluations: 1, full evaluations: 0" not in out:
        failures.append("lazy window: counters " + out.splitlines()[-1])
    # a second call meets the cache and gives the same score
    _, first = run(fen)
    code, out = run("--twice", fen)
    info = parse(out)
    if info.get("path") != "cache" or info["score"] != parse(first)["score"]:
        failures.append(f"twice: {info.get('path')} {info['score']}")
    # a refused position ends with status 1
    code, _ = run("8/8/8/8/8/8/8/8 w - - 0 1")
    if code != 1:
        failures.append(f"position without kings: exit {code}")

    # batch mode: one line per FEN, the same score and path as the single form
    fens = [fen for fen, _ in CASES]
    out = subprocess.run([TOOL, "--batch"], input="\n".join(fens + ["8/8/8/8/8/8/8/8 w - -"]) + "\n",
                         capture_output=True, text=True, timeout=60).stdout
    lines = [l for l in out.splitlines() if not l.startswith("tellusererror")]
    expected = []
    for fen in fens:
        info = parse(run(fen)[1])
        expected.append(f"{info['score']} {info['path']}")
    if lines != expected + ["refused"]:
        failures.append(f"batch: {lines} instead of {expected + ['refused']}")

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
