#!/usr/bin/env python3
"""King, bishop and knight against a lone king, from ten random won
positions, in play against fairymax through tools/match.py (its referee
ends a game at the fifty-move rule and at a threefold repetition): with the
Syzygy tables the engine mates in every game."""
# needs: fathom fairymax
# labels: slow
# serial
import os
import random
import re
import subprocess
import sys
import tempfile

import console_rules as rules
from harness import ENGINE, SOURCE, exit_unless_tables
from harness import SYZYGY_TABLES as TABLES

GAMES = 10


def won_starts(count, seed=24):
    """Positions with white's king, bishop and knight against black's king,
    white to move, that the tables call won for white."""
    rng = random.Random(seed)
    starts = []
    while len(starts) < count:
        squares = rng.sample(range(64), 4)
        position = rules.Position("8/8/8/8/8/8/8/8 w - - 0 1")
        for sq, man in zip(squares, "KBNk"):
            position.board[sq] = man
        if position.attacked(position.king("b"), "w") or abs(squares[0] % 8 - squares[3] % 8) <= 1 and \
                abs(squares[0] // 8 - squares[3] // 8) <= 1:
            continue
        fen = position.fen() + " 0 1"
        r = subprocess.run(["fathom", "--path=" + TABLES, fen], capture_output=True, text=True, timeout=60)
        if '[WDL "Win"]' in r.stdout:
            starts.append(fen)
    return starts


def main():
    folder = tempfile.mkdtemp()
    openings = os.path.join(folder, "starts.txt")
    with open(openings, "w") as f:
        f.write("".join("fen %s\n" % fen for fen in won_starts(GAMES)))
    # one game of each start: the pairs of the schedule are two games each
    match = os.path.join(SOURCE, "tools", "match.py")
    command = [sys.executable, match, "--first", ENGINE, "--first-protocol", "uci",
               "--first-option", "SyzygyPath=" + TABLES, "--second", "/usr/games/fairymax",
               "--games", str(2 * GAMES), "--base", "4", "--increment", "0.05", "--openings", openings,
               "--no-swap", "--pgn", os.path.join(folder, "games.pgn")]
    out = subprocess.run(command, capture_output=True, text=True, timeout=1200).stdout
    results = re.findall(r"^game +\d+ +first-second +(\S+) +(.+?) +(\d+) plies", out, re.M)
    failures = [r for r in results if r[0] != "1-0" or r[1] != "mate"]
    print(out)
    if len(results) != 2 * GAMES or failures:
        sys.exit("%d games, not mated in %d: %s" % (len(results), len(failures), failures))
    print("mated in all %d games, the longest %d plies" % (len(results), max(int(r[2]) for r in results)))


if __name__ == "__main__":
    exit_unless_tables("KBNvK.rtbw")
    main()
