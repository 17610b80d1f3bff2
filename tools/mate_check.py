#!/usr/bin/env python3
"""Does the engine mate a lone king at every strength setting? From random
starts with king and queen, and with king and rook, against a lone king,
the engine (under UCI, with UCI_LimitStrength and UCI_Elo) plays the strong
side against a defender (stockfish at full strength, or fairymax) under a
clock, refereed by tools/match.py: every start must end in the engine's mate
within the fifty-move rule (the referee draws the game at the hundredth
quiet ply). Run by hand; tests/strength_mate_test.py plays a few starts.

    tools/mate_check.py --engine build/velmira [--elo 1000 --elo 1400 ... | --elo full]
                        [--starts 20] [--defender stockfish|fairymax] [--ending KQK|KRK]
                        [--base 10] [--increment 0.1] [--seed 1] [--cores 0 --cores 1 ...]

The summary gives, for each setting and ending, the starts mated, the
longest mate in plies, and every start that was not mated with how it
ended. Exit status 0 when every start was mated."""
import argparse
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import match  # noqa: E402

rules = match.rules
SETTINGS = ["1000", "1200", "1400", "1600", "1800", "full"]
ENDINGS = {"KQK": "Q", "KRK": "R"}


def random_start(rng, piece):
    """A FEN: king and `piece` against a lone king, the strong side (white
    or black) to move, the lone king not in check and the piece not loose
    beside it."""
    while True:
        strong, lone, man = rng.sample(range(64), 3)
        strong_white = rng.random() < 0.5
        board = [None] * 64
        board[strong], board[man] = ("K", piece) if strong_white else ("k", piece.lower())
        board[lone] = "k" if strong_white else "K"
        p = rules.Position("8/8/8/8/8/8/8/8 w - - 0 1")
        p.board, p.side = board, "w" if strong_white else "b"
        other = "b" if strong_white else "w"
        near = lambda a, b: max(abs(a % 8 - b % 8), abs(a // 8 - b // 8)) <= 1
        if near(strong, lone) or p.attacked(lone, p.side):
            continue
        if near(man, lone) and not near(man, strong):
            continue
        if not p.legal_moves() or p.attacked(p.king(p.side), other):
            continue
        return p.fen()


def engine_setup(command, elo):
    options = [] if elo == "full" else [("UCI_LimitStrength", "true"), ("UCI_Elo", elo)]
    return {"command": command, "protocol": "uci", "options": options, "name": "engine"}


def defender_setup(name):
    if name == "fairymax":
        command = shutil.which("fairymax") or "/usr/games/fairymax"
        return {"command": command, "protocol": "xboard", "options": [], "name": "defender"}
    command = shutil.which("stockfish") or "/usr/games/stockfish"
    return {"command": command, "protocol": "uci", "options": [("Threads", "1"), ("Hash", "16")],
            "name": "defender"}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--engine", required=True)
    ap.add_argument("--elo", action="append", help="a setting, or full (default: %s)" % " ".join(SETTINGS))
    ap.add_argument("--starts", type=int, default=20, help="starts per ending and setting")
    ap.add_argument("--ending", action="append", choices=sorted(ENDINGS), help="default: both")
    ap.add_argument("--defender", choices=("stockfish", "fairymax"), default="stockfish")
    ap.add_argument("--base", type=int, default=10)
    ap.add_argument("--increment", type=float, default=0.1)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--cores", action="append", default=[], help="the core of one game slot")
    ap.add_argument("--concurrency", type=int, default=2, help="games at a time when no --cores is given")
    args = ap.parse_args()
    control = (0, args.base, args.increment)
    settings = args.elo or SETTINGS
    endings = args.ending or sorted(ENDINGS)
    rng = random.Random(args.seed)
    starts = {e: [random_start(rng, ENDINGS[e]) for _ in range(args.starts)] for e in endings}
    tasks = []
    for elo in settings:
        for ending in endings:
            for fen in starts[ending]:
                ours, theirs = engine_setup(args.engine, elo), defender_setup(args.defender)
                white, black = (ours, theirs) if fen.split()[1] == "w" else (theirs, ours)
                tasks.append(((elo, ending, fen), white, black, (fen, [])))
    slots = [match.parse_cores(c) for c in args.cores] or [None] * args.concurrency
    results = {}
    for (elo, ending, fen), g in match.play_tasks(tasks, control, slots):
        won = g.reason == "mate" and g.score == (1.0 if fen.split()[1] == "w" else 0.0)
        results.setdefault((elo, ending), []).append((fen, won, g.reason, len(g.moves)))
        print("%-5s %s %-40s %-28s %3d plies" % (elo, ending, fen, g.reason, len(g.moves)), flush=True)
    failed = 0
    print("setting ending  mated  longest mate")
    for elo in settings:
        for ending in endings:
            games = results.get((elo, ending), [])
            mated = [g for g in games if g[1]]
            failed += len(games) - len(mated)
            print("%-7s %-7s %2d/%-2d  %s" % (elo, ending, len(mated), len(games),
                                            "%d plies" % max(g[3] for g in mated) if mated else "-"))
            for fen, won, reason, plies in games:
                if not won:
                    print("    not mated: %s (%s, %d plies)" % (fen, reason, plies))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
