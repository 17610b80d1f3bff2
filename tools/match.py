#!/usr/bin/env python3
"""A match between two xboard engines, refereed here: every move is checked
against the rules (tests/console_rules.py), the clocks are kept here, and a
game ends on mate, stalemate, the fifty-move rule, a threefold repetition,
bare kings (or a lone minor piece), a fallen flag or an illegal move.
Run by hand (it takes long); not a test.

    tools/match.py --first "CMD" --second "CMD" [--games N] [--concurrency 2]
                   [--base 10] [--increment 0.1] [--pgn FILE]

Each opening of the built-in list is played twice, the engines swapping
colours. The score is the first engine's, with its 95 % error margin and
the Elo difference it means."""
import argparse
import math
import os
import select
import shlex
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import console_rules as rules  # noqa: E402

# Short opening lines, coordinate moves from the start position.
OPENINGS = """
e2e4 e7e5 g1f3 b8c6 f1b5 a7a6
e2e4 e7e5 g1f3 b8c6 f1c4 f8c5
e2e4 e7e5 g1f3 b8c6 d2d4 e5d4
e2e4 e7e5 g1f3 g8f6 f3e5 d7d6
e2e4 e7e5 b1c3 g8f6 f2f4 d7d5
e2e4 e7e5 f2f4 e5f4 g1f3 g7g5
e2e4 c7c5 g1f3 d7d6 d2d4 c5d4
e2e4 c7c5 g1f3 b8c6 d2d4 c5d4
e2e4 c7c5 g1f3 e7e6 d2d4 c5d4
e2e4 c7c5 b1c3 b8c6 g2g3 g7g6
e2e4 c7c5 c2c3 g8f6 e4e5 f6d5
e2e4 e7e6 d2d4 d7d5 b1c3 f8b4
e2e4 e7e6 d2d4 d7d5 e4e5 c7c5
e2e4 e7e6 d2d4 d7d5 b1d2 g8f6
e2e4 c7c6 d2d4 d7d5 b1c3 d5e4
e2e4 c7c6 d2d4 d7d5 e4e5 c8f5
e2e4 d7d5 e4d5 d8d5 b1c3 d5a5
e2e4 g8f6 e4e5 f6d5 d2d4 d7d6
e2e4 d7d6 d2d4 g8f6 b1c3 g7g6
e2e4 g7g6 d2d4 f8g7 b1c3 d7d6
d2d4 d7d5 c2c4 e7e6 b1c3 g8f6
d2d4 d7d5 c2c4 c7c6 g1f3 g8f6
d2d4 d7d5 c2c4 d5c4 g1f3 g8f6
d2d4 d7d5 g1f3 g8f6 c1f4 e7e6
d2d4 g8f6 c2c4 g7g6 b1c3 f8g7
d2d4 g8f6 c2c4 e7e6 b1c3 f8b4
d2d4 g8f6 c2c4 e7e6 g1f3 b7b6
d2d4 g8f6 c2c4 c7c5 d4d5 e7e6
d2d4 g8f6 c2c4 c7c5 d4d5 b7b5
d2d4 f7f5 g2g3 g8f6 f1g2 g7g6
d2d4 g8f6 g1f3 e7e6 c1g5 h7h6
d2d4 d7d6 e2e4 g8f6 b1c3 e7e5
c2c4 e7e5 b1c3 g8f6 g1f3 b8c6
c2c4 c7c5 b1c3 b8c6 g2g3 g7g6
c2c4 g8f6 b1c3 e7e6 e2e4 c7c5
c2c4 e7e6 b1c3 d7d5 d2d4 f8e7
g1f3 d7d5 g2g3 g8f6 f1g2 c7c6
g1f3 g8f6 c2c4 b7b6 g2g3 c8b7
g1f3 c7c5 c2c4 b8c6 b1c3 e7e5
b2b3 e7e5 c1b2 b8c6 e2e3 g8f6
f2f4 d7d5 g1f3 g8f6 e2e3 g7g6
g2g3 d7d5 f1g2 e7e5 d2d3 g8f6
e2e4 e7e5 g1f3 d7d6 d2d4 e5d4
e2e4 e7e5 g1f3 b8c6 b1c3 g8f6
e2e4 c7c5 g1f3 g7g6 d2d4 c5d4
d2d4 e7e6 c2c4 f8b4 c1d2 a7a5
e2e4 b7b6 d2d4 c8b7 f1d3 e7e6
d2d4 g8f6 c1g5 f6e4 g5f4 c7c5
e2e4 e7e5 d2d4 e5d4 d1d4 b8c6
c2c4 g7g6 d2d4 f8g7 e2e4 d7d6
"""


def parse_move(text):
    return (rules.square(text[0:2]), rules.square(text[2:4]), text[4:5].lower())


def move_text(m):
    return rules.name(m[0]) + rules.name(m[1]) + m[2]


def fen_of(pos, halfmoves=0, number=1):
    return "%s %d %d" % (pos.fen(), halfmoves, number)


def identity(pos):
    """What a repetition compares: men, side, castling rights, en passant."""
    return (tuple(pos.board), pos.side, pos.castling, pos.ep)


def insufficient(pos):
    men = [p for p in pos.board if p is not None and p.upper() != "K"]
    return not men or (len(men) == 1 and men[0].upper() in "NB")


class Engine:
    def __init__(self, command, log):
        self.proc = subprocess.Popen(shlex.split(command), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.log = log
        self.buffer = ""

    def send(self, line):
        self.log.append("> " + line)
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def read_line(self, deadline):
        while "\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.proc.stdout.fileno(), 65536).decode("latin-1")
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split("\n", 1)
        self.log.append("< " + line)
        return line

    def wait_for(self, prefix, deadline):
        while True:
            line = self.read_line(deadline)
            if line is None or line.startswith(prefix):
                return line

    def close(self):
        try:
            self.send("quit")
            self.proc.wait(timeout=5)
        except Exception:
            self.proc.kill()
            self.proc.wait()


def play_game(white_cmd, black_cmd, opening, base, increment):
    """Answers (result from white's view: 1, 0.5 or 0, reason, moves, log)."""
    log = []
    engines = {"w": Engine(white_cmd, log), "b": Engine(black_cmd, log)}
    pos = rules.Position()
    seen = {}
    halfmoves = 0
    moves = []
    for text in opening.split():
        m = parse_move(text)
        assert m in pos.legal_moves(), opening
        piece = pos.board[m[0]]
        capture = pos.board[m[1]] is not None
        pos = pos.play(m)
        halfmoves = 0 if capture or piece.upper() == "P" else halfmoves + 1
        moves.append(text)
    start_fen = fen_of(pos, halfmoves, 1 + len(moves) // 2)
    for e in engines.values():
        e.send("xboard")
        e.send("protover 2")
        e.send("new")
        e.send("level 0 0:%g %g" % (base, increment))
        e.send("post")
        e.send("force")
        e.send("setboard " + start_fen)
        e.send("ping 1")
        if e.wait_for("pong", time.monotonic() + 10) is None:
            return finish(engines, 0.5, "no answer to ping", moves, log, start_fen)
    clock = {"w": base, "b": base}
    started = {"w": False, "b": False}
    seen[identity(pos)] = 1
    result = None
    while result is None:
        side, other = pos.side, "b" if pos.side == "w" else "w"
        e = engines[side]
        e.send("time %d" % int(clock[side] * 100))
        e.send("otim %d" % int(clock[other] * 100))
        if started[side]:
            e.send(moves[-1])   # the opponent's reply: the engine thinks at once
        else:
            e.send("go")        # it has had every move so far in force mode
            started[side] = True
        t0 = time.monotonic()
        line = e.wait_for("move ", t0 + clock[side] + 5)
        clock[side] -= time.monotonic() - t0
        if line is None:
            result = (0.0 if side == "w" else 1.0, side + " sent no move")
            break
        if clock[side] < 0:
            result = (0.0 if side == "w" else 1.0, side + " lost on time")
            break
        clock[side] += increment
        text = line.split()[1]
        m = parse_move(text)
        legal = pos.legal_moves()
        if m[2] == "" and (m[0], m[1], "q") in legal and m not in legal:
            m = (m[0], m[1], "q")
        if m not in legal:
            result = (0.0 if side == "w" else 1.0, side + " played the illegal move " + text)
            break
        piece = pos.board[m[0]]
        capture = pos.board[m[1]] is not None or (piece.upper() == "P" and m[1] == pos.ep)
        pos = pos.play(m)
        halfmoves = 0 if capture or piece.upper() == "P" else halfmoves + 1
        moves.append(move_text(m))
        key = identity(pos)
        seen[key] = seen.get(key, 0) + 1
        replies = pos.legal_moves()
        if not replies:
            result = ((1.0 if side == "w" else 0.0), "mate") if pos.in_check() else (0.5, "stalemate")
        elif halfmoves >= 100:
            result = (0.5, "fifty moves")
        elif seen[key] >= 3:
            result = (0.5, "repetition")
        elif insufficient(pos):
            result = (0.5, "insufficient material")
        elif len(moves) >= 400:
            result = (0.5, "move limit")
        if result is None and not started[other]:
            engines[other].send(moves[-1])   # still in force mode
    return finish(engines, result[0], result[1], moves, log, start_fen)


def finish(engines, score, reason, moves, log, start_fen=None):
    for e in engines.values():
        e.close()
    return score, reason, moves, log, start_fen


def elo(score):
    if score <= 0 or score >= 1:
        return float("inf") if score >= 1 else float("-inf")
    return -400 * math.log10(1 / score - 1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--first", required=True)
    ap.add_argument("--second", required=True)
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--concurrency", type=int, default=2)
    ap.add_argument("--base", type=float, default=10)
    ap.add_argument("--increment", type=float, default=0.1)
    ap.add_argument("--pgn", default="match.pgn")
    ap.add_argument("--logs", default="match-logs")
    args = ap.parse_args()
    openings = [l.strip() for l in OPENINGS.strip().split("\n")]
    schedule = []
    for i in range(args.games):
        schedule.append((i, openings[(i // 2) % len(openings)], i % 2 == 0))
    lock = threading.Lock()
    results = []
    os.makedirs(args.logs, exist_ok=True)

    def worker():
        while True:
            with lock:
                if not schedule:
                    return
                number, opening, first_white = schedule.pop(0)
            w, b = (args.first, args.second) if first_white else (args.second, args.first)
            score, reason, moves, log, start_fen = play_game(w, b, opening, args.base, args.increment)
            first_score = score if first_white else 1 - score
            with lock:
                results.append(first_score)
                with open(os.path.join(args.logs, "game%03d.log" % number), "w") as f:
                    f.write("\n".join(log) + "\n")
                with open(args.pgn, "a") as f:
                    res = {1.0: "1-0", 0.0: "0-1", 0.5: "1/2-1/2"}[score]
                    f.write('[Round "%d"]\n[White "%s"]\n[Black "%s"]\n[Result "%s"]\n[Termination "%s"]\n\n%s %s\n\n'
                            % (number + 1, "first" if first_white else "second",
                               "second" if first_white else "first", res, reason, " ".join(moves), res))
                n = len(results)
                s = sum(results) / n
                wins = results.count(1.0)
                losses = results.count(0.0)
                draws = n - wins - losses
                dev = math.sqrt(sum((r - s) ** 2 for r in results) / n) if n > 1 else 0.5
                margin = 1.96 * dev / math.sqrt(n)
                print("game %3d  %-7s %-30s first %s  total %d games +%d =%d -%d  score %.1f%% +- %.1f%%  elo %+.0f"
                      % (number + 1, {1.0: "1-0", 0.0: "0-1", 0.5: "1/2"}[score], reason,
                         "white" if first_white else "black", n, wins, draws, losses, 100 * s, 100 * margin,
                         elo(s)), flush=True)

    threads = [threading.Thread(target=worker) for _ in range(args.concurrency)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    n = len(results)
    s = sum(results) / n
    dev = math.sqrt(sum((r - s) ** 2 for r in results) / n)
    margin = 1.96 * dev / math.sqrt(n)
    print("final: %d games, score %.1f%% +- %.1f%% (95 %%), elo %+.0f [%+.0f, %+.0f]"
          % (n, 100 * s, 100 * margin, elo(s), elo(max(s - margin, 1e-9)), elo(min(s + margin, 1 - 1e-9))))


if __name__ == "__main__":
    main()
