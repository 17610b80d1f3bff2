#!/usr/bin/env python3
"""A referee for matches between two xboard engines through pipes: it keeps
both clocks, sends "time"/"otim" before every move, checks every move with
the rules of tests/console_rules.py, and ends a game on mate, stalemate,
repetition, the fifty-move rule, bare material, a move limit, an illegal
move or a fallen flag. Prints one line a game and a summary: results, losses
on time, illegal moves, the lowest clock left and the longest move of the
first engine.

    tools/match_referee.py --games 100 --level "0 0:01 0.01" build/velmira /usr/games/fairymax
    tools/match_referee.py --games 100 --level "40 0:02 0" build/velmira /usr/games/fairymax

Colours alternate; every game starts with two random legal plies (seeded by
the game's number) so that the games differ. At most --jobs games at once.
"""
import argparse
import os
import random
import select
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import console_rules as rules  # noqa: E402

MAX_PLIES = 400


def parse_level(text):
    moves, base, inc = text.split()
    parts = [float(p) for p in base.split(":")]
    seconds = parts[0] * 60 + (parts[1] if len(parts) > 1 else 0)
    return int(moves), int(seconds * 1000), int(float(inc) * 1000)


class Player:
    def __init__(self, command):
        self.proc = subprocess.Popen(command.split(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0)
        self.pending = b""
        self.send("xboard", "protover 2")
        self.sync()

    def send(self, *lines):
        self.proc.stdin.write(b"".join(l.encode() + b"\n" for l in lines))

    def line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                return None
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode("latin-1").rstrip("\r")

    def sync(self, timeout=10):
        self.send("ping 77")
        deadline = time.monotonic() + timeout
        while True:
            line = self.line(deadline)
            if line is None:
                raise RuntimeError("no pong")
            if line.strip() == "pong 77":
                return

    def move(self, timeout):
        """The next move line and when it came, or (None, None) after timeout."""
        deadline = time.monotonic() + timeout
        while True:
            line = self.line(deadline)
            if line is None:
                return None, None
            words = line.split()
            if len(words) == 2 and words[0] == "move":
                return words[1], time.monotonic()
            if words and words[0] == "resign":
                return "resign", time.monotonic()

    def close(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
            self.proc.wait(5)
        except (OSError, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


def position_key(p):
    return (tuple(p.board), p.side, p.castling, p.ep)


def bare(p):
    men = [m for m in p.board if m and m.upper() != "K"]
    return not men or (len(men) == 1 and men[0].upper() in "NB")


def to_move(text, position):
    for m in position.legal_moves():
        if rules.name(m[0]) + rules.name(m[1]) + m[2].lower() == text.lower():
            return m
    return None


def play(number, engines, level, first_is_white):
    moves_per_control, base, increment = level
    rng = random.Random(number)
    players = [Player(e) for e in engines]
    white, black = (0, 1) if first_is_white else (1, 0)
    clock = [base, base]
    position = rules.Position()
    seen = {}
    quiet = 0
    lowest, longest = base, 0
    record = []
    try:
        for p in players:
            p.send("new", "level %d %d:%02d %s" % (moves_per_control, base // 60000, base // 1000 % 60,
                                                  ("%g" % (increment / 1000))), "post", "force")
        for _ in range(2):   # the opening: two random plies
            m = rng.choice(position.legal_moves())
            text = rules.name(m[0]) + rules.name(m[1]) + m[2].lower()
            for p in players:
                p.send(text)
            record.append(text)
            position = position.play(m)
        moves_made = [0, 0]
        on_move = white if position.side == "w" else black
        for p in players:
            p.sync()
        started = [False, False]
        last = None
        while True:
            legal = position.legal_moves()
            if not legal:
                if position.in_check():
                    winner = "black" if position.side == "w" else "white"
                    return ("1-0" if winner == "white" else "0-1"), "mate", lowest, longest, record
                return "1/2-1/2", "stalemate", lowest, longest, record
            key = position_key(position)
            seen[key] = seen.get(key, 0) + 1
            if seen[key] >= 3:
                return "1/2-1/2", "repetition", lowest, longest, record
            if quiet >= 100:
                return "1/2-1/2", "fifty moves", lowest, longest, record
            if bare(position):
                return "1/2-1/2", "bare kings", lowest, longest, record
            if len(record) >= MAX_PLIES:
                return "1/2-1/2", "move limit", lowest, longest, record
            me = players[on_move]
            me.send("time %d" % max(clock[on_move] // 10, 0), "otim %d" % max(clock[1 - on_move] // 10, 0))
            sent = time.monotonic()
            if not started[on_move]:   # out of force mode: the side to move is its side
                if last:
                    me.send(last)
                me.send("go")
                started[on_move] = True
            else:
                me.send(last)
            text, when = me.move(clock[on_move] / 1000 + 5)
            side = "white" if on_move == white else "black"
            loser_result = "0-1" if side == "white" else "1-0"
            if text is None:
                return loser_result, "%s (%s) sent no move" % (side, engines[on_move]), lowest, longest, record
            used = int((when - sent) * 1000)
            clock[on_move] -= used
            if on_move == 0:
                lowest = min(lowest, clock[0])
                longest = max(longest, used)
            if clock[on_move] < 0:
                return loser_result, "%s (%s) lost on time" % (side, engines[on_move]), lowest, longest, record
            if text == "resign":
                return loser_result, "%s resigns" % side, lowest, longest, record
            m = to_move(text, position)
            if m is None:
                return loser_result, "%s (%s) illegal move %s" % (side, engines[on_move], text), lowest, longest, record
            clock[on_move] += increment
            moves_made[on_move] += 1
            if moves_per_control and moves_made[on_move] % moves_per_control == 0:
                clock[on_move] += base
            resets = position.board[m[1]] is not None or position.board[m[0]].upper() == "P"
            quiet = 0 if resets else quiet + 1
            position = position.play(m)
            record.append(text)
            last = text
            on_move = 1 - on_move
    finally:
        for p in players:
            p.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--games", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--level", default="0 0:01 0.01")
    ap.add_argument("first")
    ap.add_argument("second")
    args = ap.parse_args()
    level = parse_level(args.level)
    lock = threading.Lock()
    results = []

    def one(n):
        r = play(n, [args.first, args.second], level, n % 2 == 0)
        with lock:
            results.append((n,) + r)
            print("game %3d  first engine %s  %-7s %-45s lowest clock %5d ms  longest move %4d ms  plies %d"
                  % (n, "white" if n % 2 == 0 else "black", r[0], r[1], r[2], r[3], len(r[4])), flush=True)

    with ThreadPoolExecutor(args.jobs) as pool:
        list(pool.map(one, range(args.games)))
    score = 0.0
    for n, result, _, _, _, _ in results:
        first_white = n % 2 == 0
        score += {"1-0": 1.0 if first_white else 0.0, "0-1": 0.0 if first_white else 1.0}.get(result, 0.5)
    first = os.path.basename(args.first.split()[0])
    time_losses = sum(1 for r in results if "lost on time" in r[2] and first in r[2])
    illegal = sum(1 for r in results if "illegal" in r[2] and first in r[2])
    silent = sum(1 for r in results if "no move" in r[2] and first in r[2])
    print("games %d  score of %s %.1f  its losses on time %d  its illegal moves %d  its missing moves %d"
          % (len(results), first, score, time_losses, illegal, silent))
    print("lowest clock left %d ms  longest move %d ms" % (min(r[3] for r in results), max(r[4] for r in results)))
    print("other losses on time %d, other illegal moves %d"
          % (sum(1 for r in results if "lost on time" in r[2]) - time_losses,
             sum(1 for r in results if "illegal" in r[2]) - illegal))


if __name__ == "__main__":
    main()
