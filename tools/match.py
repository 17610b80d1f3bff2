#!/usr/bin/env python3
"""A match between two engines, each spoken to through pipes in the xboard
protocol or in UCI, refereed here: the clocks are kept here, every move is
checked against the rules (tests/console_rules.py), and a game ends on mate,
stalemate, the fifty-move rule, a threefold repetition, bare kings (or a
lone minor piece), a move limit, a fallen flag, an illegal move or an engine
process that dies. The lines a UCI engine prints are checked as well: each
line must be legal from the position searched and end where the game would
end, and bestmove (and ponder) must be the first moves of the last line
printed; a line that fails is counted as a warning, the game goes on. Run
by hand (it takes long); not a test.

    tools/match.py --first CMD --second CMD [--first-protocol uci|xboard]
                   [--second-protocol uci|xboard] [--first-option NAME=VALUE ...]
                   [--second-option NAME=VALUE ...] [--games 200] [--base 10]
                   [--increment 0.1] [--moves 0] [--random-plies 0]
                   [--openings FILE] [--no-swap]
                   [--first-command LINE ...] [--second-command LINE ...]
                   [--cores 0-4 --cores 5-9] [--pgn FILE] [--logs DIR]

Four threads against one, both this engine under UCI, two games at a time
on five cores each:

    tools/match.py --first build/velmira --first-protocol uci --first-option Threads=4 \\
        --second build/velmira --second-protocol uci --cores 0-4 --cores 5-9

The options go to a UCI engine as setoption commands. Games are played in
pairs, the engines swapping colours (not with --no-swap: the first engine
then plays white in every game): pair k starts from opening line k of the
built-in list (round the list again when the pairs outnumber it), followed by
--random-plies random legal plies drawn for the pair. --openings FILE takes
the lines from a file instead, one a line: coordinate moves from the start
position, "startpos" (the start position itself), or "fen" and a FEN record
(a position of its own, set up with setboard, or with edit for an xboard
engine that has no setboard). --cores gives each game
played at the same time a set of processor cores (one --cores per game at a
time; without it, --concurrency games run unpinned). --moves N makes the
control repeat every N moves (0: all moves in --base seconds, plus the
increment). --first-command (and --second-command) sends an xboard engine
a line after the level, such as "sd 1" for a depth limit. The summary
gives the first engine's score with its 95 % error margin and the Elo
difference it means, and for each engine its losses on time, illegal moves,
crashes, line warnings, lowest clock left and longest move. Other tools
play their own sets of games through play_tasks."""
import argparse
import math
import os
import random
import re
import select
import shlex
import subprocess
import sys
import multiprocessing
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
import console_rules as rules  # noqa: E402

MAX_PLIES = 400
START_TIMEOUT = 10    # seconds an engine has to answer the set-up
GRACE = 1.0           # seconds past its flag before a silent engine loses
MOVE_TEXT = re.compile(r"^[a-h][1-8][a-h][1-8][qrbn]?$")
PV = re.compile(r"^info .*\bpv ((?:\S+ ?)+)$")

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


def move_text(m):
    return rules.name(m[0]) + rules.name(m[1]) + m[2]


def legal_move(position, text):
    """The legal move that the coordinate text names, or None."""
    if not MOVE_TEXT.match(text):
        return None
    m = (rules.square(text[0:2]), rules.square(text[2:4]), text[4:])
    return m if m in position.legal_moves() else None


def identity(position):
    """What a repetition compares: men, side, castling rights, en passant."""
    return (tuple(position.board), position.side, position.castling, position.ep)


def bare(position):
    men = [p for p in position.board if p is not None and p.upper() != "K"]
    return not men or (len(men) == 1 and men[0].upper() in "NB")


def game_over(position, seen, quiet):
    """Whether the game ends in the position: mate or stalemate, the third
    time it stands, the fifty-move rule, too little material to mate."""
    return (not position.legal_moves() or seen.get(identity(position), 0) >= 3 or quiet >= 100
            or bare(position))


def after_move(position, m, seen, quiet):
    """The position after m, the positions seen and the quiet plies."""
    man = position.board[m[0]]
    quiet = 0 if man.upper() == "P" or position.board[m[1]] is not None else quiet + 1
    position = position.play(m)
    seen = dict(seen)
    seen[identity(position)] = seen.get(identity(position), 0) + 1
    return position, seen, quiet


def line_faults(position, seen, quiet, lines, answer):
    """What is wrong with the lines an engine printed while it searched the
    position, and with its answer: a move of a line that is illegal, a line
    that goes on after the game has ended, an answer (bestmove and ponder)
    that is not the last line's first moves."""
    faults = []
    for line in lines:
        p, s, q = position, seen, quiet
        for i, text in enumerate(line):
            if game_over(p, s, q):
                faults.append("line past the end of the game: %s (move %d)" % (" ".join(line), i + 1))
                break
            m = legal_move(p, text)
            if m is None:
                faults.append("illegal line: %s (move %d)" % (" ".join(line), i + 1))
                break
            p, s, q = after_move(p, m, s, q)
    if lines and answer[0] != lines[-1][0]:
        faults.append("bestmove %s, the last line: %s" % (answer[0], " ".join(lines[-1])))
    elif lines and answer[1] and len(lines[-1]) > 1 and answer[1] != lines[-1][1]:
        faults.append("ponder %s, the last line: %s" % (answer[1], " ".join(lines[-1])))
    return faults


def parse_cores(text):
    """'0-4' or '0,2,5-7' -> the set of core numbers."""
    cores = set()
    for part in text.split(","):
        low, _, high = part.partition("-")
        cores.update(range(int(low), int(high or low) + 1))
    return cores


class EngineDied(Exception):
    pass


class Engine:
    """One engine process through pipes, every line it reads and writes kept
    in `log`. read_line answers None when nothing comes in time and raises
    EngineDied when the process has ended."""

    def __init__(self, setup, cores, log):
        self.name, self.protocol, self.options = setup["name"], setup["protocol"], setup["options"]
        pin = (lambda: os.sched_setaffinity(0, cores)) if cores else None
        self.proc = subprocess.Popen(shlex.split(setup["command"]), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0, preexec_fn=pin)
        self.log = log
        self.pending = b""
        self.started = False   # xboard: "go" has been sent
        self.lines = []        # UCI: the lines of the search under way
        self.ponder = None     # UCI: the ponder move of the last answer
        self.commands = setup.get("commands", [])   # xboard: lines after the level, such as sd 1

    def send(self, *lines):
        for line in lines:
            self.log.append("%s > %s" % (self.name, line))
        try:
            self.proc.stdin.write(b"".join(l.encode() + b"\n" for l in lines))
        except OSError:
            raise EngineDied()

    def read_line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                raise EngineDied()
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        line = line.decode("latin-1").rstrip("\r")
        self.log.append("%s < %s" % (self.name, line))
        return line

    def wait_for(self, done, deadline):
        """The first line that `done` accepts, or None at the deadline."""
        while True:
            line = self.read_line(deadline)
            if line is None or done(line):
                return line

    def start(self, control, start_fen, opening):
        """Sets the engine up for a new game that starts from `start_fen`
        (None: the start position) with the opening moves; False when it
        does not answer."""
        deadline = time.monotonic() + START_TIMEOUT
        if self.protocol == "uci":
            self.send("uci")
            if self.wait_for(lambda l: l == "uciok", deadline) is None:
                return False
            for name, value in self.options:
                self.send("setoption name %s value %s" % (name, value))
            self.send("ucinewgame", "isready")
            return self.wait_for(lambda l: l == "readyok", deadline) is not None
        moves, base, increment = control
        seconds = max(1, round(base))   # the level's base time is in whole seconds
        self.send("xboard", "protover 2")
        setboard = False
        if start_fen:
            # the features say how to set up a position
            done = self.wait_for(lambda l: "done=1" in l or "setboard=1" in l, deadline)
            setboard = done is not None and "setboard=1" in done
        self.send("new", "level %d %d:%02d %g" % (moves, seconds // 60, seconds % 60, increment), *self.commands,
                  "force")
        if start_fen:
            self.send(*(["setboard " + start_fen] if setboard else edit_commands(start_fen)))
        self.send(*opening, "ping 1")
        return self.wait_for(lambda l: l.strip() == "pong 1", deadline) is not None

    def tell(self, move):
        """The opponent's move to an xboard engine that has not yet been
        told to go (once it has, the move itself starts its search)."""
        if self.protocol == "xboard" and not self.started:
            self.send(move)

    def ask(self, start_fen, played, clocks, side, control):
        """Starts the engine's search on its move; `played` is every move of
        the game so far from `start_fen` (None: the start position),
        `clocks` the two clocks in seconds by side."""
        own, other = clocks[side], clocks["b" if side == "w" else "w"]
        if self.protocol == "uci":
            moves_to_go = control[0] - (len(played) // 2) % control[0] if control[0] else 0
            go = "go wtime %d btime %d winc %d binc %d" % (
                max(clocks["w"] * 1000, 1), max(clocks["b"] * 1000, 1), control[2] * 1000, control[2] * 1000)
            origin = "fen " + start_fen if start_fen else "startpos"
            self.send("position " + origin + (" moves " + " ".join(played) if played else ""),
                      go + (" movestogo %d" % moves_to_go if moves_to_go else ""))
            return
        self.send("time %d" % max(own * 100, 1), "otim %d" % max(other * 100, 1))
        if self.started:
            self.send(played[-1])
        else:
            self.send("go")
            self.started = True

    def answer(self, deadline):
        """The move text the engine plays, or None when none comes in time;
        a UCI engine's lines are kept in self.lines."""
        if self.protocol == "uci":
            self.lines, self.ponder = [], None

            def done(l):
                pv = PV.match(l)
                if pv:
                    self.lines.append(pv.group(1).split())
                return l.startswith("bestmove")
            line = self.wait_for(done, deadline)
            words = line.split() if line else []
            if len(words) >= 4 and words[2] == "ponder":
                self.ponder = words[3]
        else:
            line = self.wait_for(lambda l: l.startswith("move ") or l.strip() == "resign", deadline)
        if line is None or line.strip() == "resign":
            return line and "resign"
        words = line.split()
        return words[1] if len(words) > 1 else ""

    def close(self):
        try:
            self.send("quit")
            self.proc.stdin.close()
            self.proc.wait(5)
        except (OSError, EngineDied, subprocess.TimeoutExpired):
            self.proc.kill()
            self.proc.wait()


class Game:
    """The outcome of one game: score from white's view, the reason, the
    engine at fault (or None), the moves and each engine's lowest clock
    left and longest move, by engine name."""

    def __init__(self):
        self.score, self.reason, self.fault = None, None, None
        self.moves = []
        self.lowest = {}
        self.longest = {}
        self.warnings = {}   # by engine name: what was wrong with its lines


def edit_commands(fen):
    """xboard's edit of a FEN's men, after new and force; black to move
    first goes by a2a3."""
    position = rules.Position(fen)
    lines = [] if position.side == "w" else ["a2a3"]
    lines += ["edit", "#"]
    for colour in ("w", "b"):
        if colour == "b":
            lines.append("c")
        lines += [p.upper() + rules.name(sq) for sq, p in enumerate(position.board)
                  if p is not None and rules.colour(p) == colour]
    return lines + ["."]


def play_game(white_setup, black_setup, start, control, cores):
    start_fen, opening = start
    game = Game()
    game.start_fen = start_fen
    log = []
    engines = {"w": Engine(white_setup, cores, log), "b": Engine(black_setup, cores, log)}
    position = rules.Position(start_fen) if start_fen else rules.Position()
    for text in opening:
        position = position.play(legal_move(position, text))
        game.moves.append(text)
    moves, base, increment = control
    clocks = {"w": float(base), "b": float(base)}
    seen = {identity(position): 1}
    quiet = 0
    for side, e in engines.items():
        game.lowest[e.name], game.longest[e.name] = base, 0.0
        game.warnings[e.name] = []
        try:
            ready = e.start(control, start_fen, game.moves)
        except EngineDied:
            ready = False
        if not ready:
            return end(game, engines, log, 0.0 if side == "w" else 1.0, "%s did not start" % e.name, e.name)
    while True:
        side = position.side
        e = engines[side]
        loss = 0.0 if side == "w" else 1.0
        try:
            e.ask(start_fen, game.moves, clocks, side, control)
            asked = time.monotonic()
            text = e.answer(asked + clocks[side] + GRACE)
        except EngineDied:
            return end(game, engines, log, loss, "%s crashed" % e.name, e.name)
        used = time.monotonic() - asked
        clocks[side] -= used
        game.longest[e.name] = max(game.longest[e.name], used)
        game.lowest[e.name] = min(game.lowest[e.name], clocks[side])
        if text is None or clocks[side] < 0:
            return end(game, engines, log, loss, "%s lost on time" % e.name, e.name)
        if text == "resign":
            return end(game, engines, log, loss, "%s resigns" % e.name, None)
        for fault in line_faults(position, seen, quiet, e.lines, (text, e.ponder)):
            game.warnings[e.name].append("ply %d: %s" % (len(game.moves) + 1, fault))
            log.append("referee: %s, ply %d: %s" % (e.name, len(game.moves) + 1, fault))
        m = legal_move(position, text)
        if m is None:
            return end(game, engines, log, loss, "%s played the illegal move %s" % (e.name, text), e.name)
        clocks[side] += increment
        if moves and (len(game.moves) // 2 + 1) % moves == 0:
            clocks[side] += base
        position, seen, quiet = after_move(position, m, seen, quiet)
        game.moves.append(text)
        key = identity(position)
        if not position.legal_moves():
            if position.in_check():
                return end(game, engines, log, 1.0 - loss, "mate", None)
            return end(game, engines, log, 0.5, "stalemate", None)
        if seen[key] >= 3:
            return end(game, engines, log, 0.5, "repetition", None)
        if quiet >= 100:
            return end(game, engines, log, 0.5, "fifty moves", None)
        if bare(position):
            return end(game, engines, log, 0.5, "bare kings", None)
        if len(game.moves) >= MAX_PLIES:
            return end(game, engines, log, 0.5, "move limit", None)
        try:
            engines[position.side].tell(text)
        except EngineDied:
            other = engines[position.side]
            return end(game, engines, log, 1.0 - loss, "%s crashed" % other.name, other.name)


def end(game, engines, log, score, reason, fault):
    for e in engines.values():
        e.close()
    game.score, game.reason, game.fault = score, reason, fault
    game.log = log
    return game


def elo(score):
    score = min(max(score, 1e-6), 1 - 1e-6)
    return -400 * math.log10(1 / score - 1)


def score_with_margin(scores):
    """Mean score and its 95 % error margin."""
    n = len(scores)
    mean = sum(scores) / n
    deviation = math.sqrt(sum((s - mean) ** 2 for s in scores) / n)
    return mean, 1.96 * deviation / math.sqrt(n)


def opening_lines(path):
    """The openings: (start FEN or None, coordinate moves) each."""
    text = open(path).read() if path else OPENINGS
    lines = []
    for line in text.strip().split("\n"):
        words = line.split()
        if words[:1] == ["fen"]:
            lines.append((" ".join(words[1:]), []))
        else:
            lines.append((None, [] if words == ["startpos"] else words))
    return lines


def schedule(games, random_plies, openings, swap):
    """(game number, (start FEN, opening moves), first engine white) for every game."""
    lines = opening_lines(openings)
    plan = []
    for number in range(games):
        pair = number // 2
        start_fen, moves = lines[pair % len(lines)]
        position = rules.Position(start_fen) if start_fen else rules.Position()
        opening = list(moves)
        for text in opening:
            position = position.play(legal_move(position, text))
        rng = random.Random(pair)
        for _ in range(random_plies):
            replies = position.legal_moves()
            if not replies:
                break
            m = rng.choice(sorted(replies))
            position = position.play(m)
            opening.append(move_text(m))
        plan.append((number, (start_fen, opening), number % 2 == 0 or not swap))
    return plan


def summary(setups, results):
    first, second = setups[0]["name"], setups[1]["name"]
    scores = [g.score if first_white else 1.0 - g.score for _, first_white, g in results]
    wins, losses = scores.count(1.0), scores.count(0.0)
    mean, margin = score_with_margin(scores)
    print("%d games  %s against %s: +%d =%d -%d  score %.1f %% +- %.1f %% (95 %%)  elo %+.0f [%+.0f, %+.0f]"
          % (len(scores), first, second, wins, len(scores) - wins - losses, losses, 100 * mean, 100 * margin,
             elo(mean), elo(mean - margin), elo(mean + margin)))
    for setup in setups:
        name = setup["name"]
        faulty = [g for _, _, g in results if g.fault == name]
        warnings = [w for _, _, g in results for w in g.warnings[name]]
        print("%-8s losses on time %d  illegal moves %d  crashes %d  lowest clock left %.3f s  longest move %.3f s"
              % (name, sum("on time" in g.reason for g in faulty), sum("illegal" in g.reason for g in faulty),
                 sum("crash" in g.reason for g in faulty), min(g.lowest[name] for _, _, g in results),
                 max(g.longest[name] for _, _, g in results)))
        print("%-8s line warnings %d: illegal lines %d, lines past the end %d, answers not the last line %d"
              % (name, len(warnings), sum("illegal line" in w for w in warnings),
                 sum("past the end" in w for w in warnings),
                 sum("the last line" in w for w in warnings)))
        for w in warnings[:10]:
            print("    " + w)
    reasons = {}
    for _, _, g in results:
        reasons[g.reason] = reasons.get(g.reason, 0) + 1
    print("endings: " + ", ".join("%s %d" % (r, n) for r, n in sorted(reasons.items(), key=lambda x: -x[1])))


def write_game(args, number, white, black, g):
    result = {1.0: "1-0", 0.0: "0-1", 0.5: "1/2-1/2"}[g.score]
    if args.pgn:
        with open(args.pgn, "a") as f:
            setup = '[SetUp "1"]\n[FEN "%s"]\n' % g.start_fen if g.start_fen else ""
            f.write('[Round "%d"]\n[White "%s"]\n[Black "%s"]\n[Result "%s"]\n[Termination "%s"]\n%s\n%s %s\n\n'
                    % (number + 1, white, black, result, g.reason, setup, " ".join(g.moves), result))
    if args.logs:
        os.makedirs(args.logs, exist_ok=True)
        with open(os.path.join(args.logs, "game%03d.log" % (number + 1)), "w") as f:
            f.write("\n".join(g.log) + "\n")
    return result


def play_games(setups, control, cores, tasks, done):
    """One game slot: plays the games it takes from `tasks` until None,
    each result to `done`."""
    while True:
        task = tasks.get()
        if task is None:
            return
        number, start, first_white = task
        white, black = (setups[0], setups[1]) if first_white else (setups[1], setups[0])
        done.put((number, first_white, play_game(white, black, start, control, cores)))


def play_task_games(control, cores, tasks, done):
    """One game slot of play_tasks."""
    while True:
        task = tasks.get()
        if task is None:
            return
        key, white, black, start = task
        done.put((key, play_game(white, black, start, control, cores)))


def play_tasks(tasks, control, slots):
    """Plays every task, (key, white setup, black setup, (start FEN or None,
    opening moves)), a game slot (a set of cores, or None) a process; yields
    (key, game) as each game ends."""
    queue, done = multiprocessing.Queue(), multiprocessing.Queue()
    for task in tasks:
        queue.put(task)
    for _ in slots:
        queue.put(None)
    workers = [multiprocessing.Process(target=play_task_games, args=(control, cores, queue, done)) for cores in slots]
    for w in workers:
        w.start()
    for _ in tasks:
        yield done.get()
    for w in workers:
        w.join()


def engine_setup(command, protocol, options, name):
    pairs = []
    for option in options:
        key, _, value = option.partition("=")
        pairs.append((key, value))
    return {"command": command, "protocol": protocol, "options": pairs, "name": name}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for which in ("first", "second"):
        ap.add_argument("--" + which, required=True, help="the engine's command line")
        ap.add_argument("--%s-protocol" % which, choices=("xboard", "uci"), default="xboard")
        ap.add_argument("--%s-option" % which, action="append", default=[], metavar="NAME=VALUE",
                        help="a UCI option, sent as setoption")
        ap.add_argument("--%s-name" % which, default=which)
        ap.add_argument("--%s-command" % which, action="append", default=[], metavar="LINE",
                        help="an xboard engine: a line sent after the level, such as 'sd 1'")
    ap.add_argument("--games", type=int, default=200)
    ap.add_argument("--base", type=float, default=10, help="seconds per game (per control with --moves)")
    ap.add_argument("--increment", type=float, default=0.1, help="seconds added after each move")
    ap.add_argument("--moves", type=int, default=0, help="moves per control, 0 for the whole game")
    ap.add_argument("--random-plies", type=int, default=0)
    ap.add_argument("--openings", help="a file of openings: coordinate moves, startpos or fen FEN, one a line")
    ap.add_argument("--no-swap", action="store_true", help="the first engine plays white in every game")
    ap.add_argument("--cores", action="append", default=[], help="cores of one game slot, e.g. 0-4")
    ap.add_argument("--concurrency", type=int, default=2, help="games at a time when no --cores is given")
    ap.add_argument("--pgn")
    ap.add_argument("--logs")
    args = ap.parse_args()
    if args.first_name == args.second_name:
        ap.error("the two engines need different names")
    setups = [engine_setup(args.first, args.first_protocol, args.first_option, args.first_name),
              engine_setup(args.second, args.second_protocol, args.second_option, args.second_name)]
    setups[0]["commands"], setups[1]["commands"] = args.first_command, args.second_command
    control = (args.moves, args.base, args.increment)
    plan = schedule(args.games, args.random_plies, args.openings, not args.no_swap)
    slots = [parse_cores(c) for c in args.cores] or [None] * args.concurrency
    # Each slot plays its games in a process of its own: the referee's work
    # for one game (the rules, the lines) must not hold up the reading of
    # another game's answers, which would count against that engine's clock.
    tasks, done = multiprocessing.Queue(), multiprocessing.Queue()
    for task in plan:
        tasks.put(task)
    for _ in slots:
        tasks.put(None)
    workers = [multiprocessing.Process(target=play_games, args=(setups, control, cores, tasks, done))
               for cores in slots]
    for w in workers:
        w.start()
    results = []
    for _ in plan:
        number, first_white, g = done.get()
        white, black = (setups[0], setups[1]) if first_white else (setups[1], setups[0])
        results.append((number, first_white, g))
        result = write_game(args, number, white["name"], black["name"], g)
        scores = [r.score if fw else 1.0 - r.score for _, fw, r in results]
        mean, margin = score_with_margin(scores)
        print("game %3d  %s-%s  %-7s %-40s %3d plies   %d games: %s %.1f %% +- %.1f %%"
              % (number + 1, white["name"], black["name"], result, g.reason, len(g.moves), len(results),
                 setups[0]["name"], 100 * mean, 100 * margin), flush=True)
    for w in workers:
        w.join()
    summary(setups, sorted(results, key=lambda r: r[0]))


if __name__ == "__main__":
    main()
