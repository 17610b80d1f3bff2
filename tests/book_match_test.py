#!/usr/bin/env python3
"""Twenty games from the start position against fairymax through
tools/match.py (its referee checks every move), the engine playing from
Debian's gnuchess book: its first moves come from the book, at once, and
the openings vary from game to game."""
# needs: fairymax
# labels: slow
# serial
import os
import re
import subprocess
import sys
import tempfile

from harness import ENGINE, SOURCE

BOOK = "/usr/share/games/gnuchess/book.bin"
GAMES = 20


def engine_lines(log):
    """The engine's moves of a game log, each with the lines it wrote before it."""
    moves, said = [], []
    for line in log:
        who, _, text = line.partition(" < ")
        if who != "first" or not text:
            continue
        if text.startswith("bestmove "):
            moves.append((text.split()[1], said))
            said = []
        else:
            said.append(text)
    return moves


def main():
    folder = tempfile.mkdtemp()
    openings = os.path.join(folder, "start.txt")
    with open(openings, "w") as f:
        f.write("startpos\n")
    logs = os.path.join(folder, "logs")
    command = [sys.executable, os.path.join(SOURCE, "tools", "match.py"), "--first", ENGINE,
               "--first-protocol", "uci", "--first-option", "OwnBook=true", "--first-option", "BookFile=" + BOOK,
               "--second", "/usr/games/fairymax", "--games", str(GAMES), "--base", "2", "--increment", "0.02",
               "--openings", openings, "--logs", logs]
    out = subprocess.run(command, capture_output=True, text=True, timeout=1200).stdout
    print(out)
    failures = []
    if not re.search(r"^first +losses on time \d+  illegal moves 0  crashes 0 ", out, re.M):
        failures.append("the engine played an illegal move or crashed")
    openings_played = set()
    for number in range(1, GAMES + 1):
        with open(os.path.join(logs, "game%03d.log" % number)) as f:
            moves = engine_lines(f.read().splitlines())
        if not moves or "info string book move" not in moves[0][1]:
            failures.append("game %d: the first move is not from the book" % number)
            continue
        booked = []
        for move, said in moves:
            if "info string book move" not in said:
                break
            booked.append(move)
        openings_played.add((number % 2, tuple(booked[:3])))
    if len(openings_played) < 4:
        failures.append("the openings hardly vary: %s" % sorted(openings_played))
    if failures:
        sys.exit("\n".join(failures))
    print("%d games, %d different openings of the engine's" % (GAMES, len(openings_played)))


if __name__ == "__main__":
    if not os.path.exists(BOOK):
        print("Skipped: needs %s (Debian's gnuchess-book; make test installs it)" % BOOK)
        sys.exit(77)
    main()
