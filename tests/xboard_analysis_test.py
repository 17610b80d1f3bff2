#!/usr/bin/env python3
# needs: stockfish
"""xboard's analysis mode and the commands around it, through a pipe: the
feature lines, analyze with moves, usermove, undo, remove, new, setboard
and exit; the status line, hint and bk; several lines; memory, cores and
option. Every line printed in analysis mode is one the protocol defines,
every line it shows can be played (stockfish referees), and no move line
is ever printed there."""
import re
import time
import unittest

from harness import SLOWDOWN, XboardSession
from oracle import Stockfish

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/1R4K1 w - - 0 1"          # b1b8
ONE_REPLY = "7k/8/8/8/8/8/r7/K1q5 w - - 0 1"                    # a1a2 is the only move
MOVE = r"[a-h][1-8][a-h][1-8][qrbn]?"
THINKING = re.compile(r"^(\d+) (-?\d+) (\d+) (\d+) ((?:%s)(?: %s)*)([?!]?)$" % (MOVE, MOVE))
STATUS = re.compile(r"^stat01: (\d+) (\d+) (\d+) (\d+) (\d+)(?: (%s))?$" % MOVE)
HINT = re.compile(r"^Hint: (%s)$" % MOVE)
PONG = re.compile(r"^pong \d+$")


class Line:
    def __init__(self, m):
        self.depth, self.score, self.time, self.nodes = (int(m.group(i)) for i in range(1, 5))
        self.pv = m.group(5).split()
        self.bound = m.group(6)


def check_analysis_line(line):
    """Raises unless the protocol defines the line (in analysis mode)."""
    if THINKING.match(line) or STATUS.match(line) or HINT.match(line) or PONG.match(line):
        return
    if line == "" or line.startswith(" ") or line.startswith("Error ("):   # the book's answer, an error
        return
    raise AssertionError("no line of analysis mode: %r" % line)


class Analysis(unittest.TestCase):
    def setUp(self):
        self.x = XboardSession()
        self.oracle = Stockfish()
        self.features = self.x.exchange("protover 2")

    def tearDown(self):
        self.oracle.close()
        self.assertEqual(self.x.close(), b"")

    def lines(self, seconds):
        """The lines that come within the time, each checked."""
        got = []
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return got
            try:
                line = self.x.read_line(left)
            except AssertionError as e:
                if "no line" in str(e):
                    return got
                raise
            check_analysis_line(line)
            got.append(line)

    def thinking(self, lines):
        return [Line(THINKING.match(l)) for l in lines if THINKING.match(l)]

    @staticmethod
    def fresh(lines):
        """The lines of the last analysis begun: from its first iteration on
        (the lines of an analysis stopped before may come first)."""
        start = 0
        for i in range(1, len(lines)):
            if lines[i].depth == 1 and lines[i - 1].depth != 1:
                start = i
        return lines[start:]

    def analyse_until(self, depth, timeout=30):
        """The lines of the analysis that starts now, until one of `depth`
        has come or the search has ended (a second without a line)."""
        got = []
        deadline = time.monotonic() + timeout * SLOWDOWN
        while time.monotonic() < deadline:
            more = self.thinking(self.lines(1.0 * SLOWDOWN))
            got += more
            fresh = self.fresh(got)
            if fresh and fresh[0].depth == 1 and (fresh[-1].depth >= depth or not more):
                return fresh
        self.fail("no thinking line of a new analysis: %r" % [l.pv for l in got])

    def exchange(self, *commands):
        """The lines before the pong: those of the analysis up to the
        commands, and their answers; the lines after come from the position
        the commands leave."""
        lines = self.x.exchange(*commands)
        for l in lines:
            check_analysis_line(l)
        return lines

    def assert_playable(self, fen, lines, moves=()):
        for l in lines:
            self.assertEqual(self.oracle.playable(fen, list(moves) + l.pv), len(moves) + len(l.pv), (fen, moves, l.pv))

    def test_features(self):
        f = self.features
        self.assertIn('feature analyze=1 ping=1 draw=0 variants="normal"', f)
        self.assertIn("feature memory=1 smp=1 nps=0", f)
        self.assertIn('feature option="MultiPV -spin 1 1 256"', f)
        self.assertIn('feature option="Clear Hash -button"', f)
        self.assertEqual(f[-1], "feature sigint=0 sigterm=0 ics=0 done=1")

    def test_analysis_follows_the_game(self):
        x = self.x
        x.send("new", "force", "post", "analyze")
        lines = self.analyse_until(6)
        self.assertEqual(lines[0].depth, 1)
        self.assert_playable(START, lines)
        # full lines: the line of an iteration is as long as its depth, or the game's end is near
        self.assertTrue(any(len(l.pv) >= l.depth for l in lines if l.depth >= 4), [l.pv for l in lines])
        for a, b in zip(lines, lines[1:]):
            self.assertLessEqual(a.depth, b.depth)
            self.assertLessEqual(a.nodes, b.nodes)
        status = [l for l in self.exchange(".") if not THINKING.match(l)]
        self.assertEqual(len(status), 1, status)
        s = STATUS.match(status[0])
        self.assertEqual(int(s.group(5)), 20)
        self.assertLess(int(s.group(4)), 20)
        self.assertIn(s.group(6), self.oracle.legal_moves(START))
        hint = [l for l in self.exchange("hint") if not THINKING.match(l)]
        self.assertEqual(len(hint), 1, hint)
        self.assertIn(HINT.match(hint[0]).group(1), self.oracle.legal_moves(START))
        self.assertEqual([l for l in self.exchange("bk") if not THINKING.match(l)], [])   # no book is open

        # a move, the same with usermove, then back: each time the analysis starts again there
        x.send("e2e4")
        after_e4 = self.analyse_until(5)
        self.assertEqual(after_e4[0].depth, 1)
        self.assert_playable(START, after_e4, ["e2e4"])
        x.send("usermove e7e5")
        self.assert_playable(START, self.analyse_until(5), ["e2e4", "e7e5"])
        x.send("undo")
        again = self.analyse_until(5)
        self.assertEqual(again[0].depth, 1)
        self.assert_playable(START, again, ["e2e4"])
        x.send("e7e5", "g1f3", "remove")
        self.assert_playable(START, self.analyse_until(4), ["e2e4"])
        x.send("new")
        self.assert_playable(START, self.analyse_until(4))

        # a position set up: the mate in one, scored as the protocol writes mates
        x.send("setboard " + MATE_IN_ONE)
        mate = self.analyse_until(2)
        self.assertEqual(mate[-1].score, 100001)
        self.assertEqual(mate[-1].pv, ["b1b8"])
        self.assertEqual(self.exchange("hint"), ["Hint: b1b8"])

        # exit: no more lines; in play the engine moves again
        self.exchange("exit")
        self.assertEqual(self.lines(0.5), [])
        self.assertEqual(x.searched_move("sd 3", "go"), "b1b8")

    def test_no_move_line_and_the_ends_of_the_game(self):
        # a side that is mated, a stalemate, one legal move: no result, no move line
        self.exchange("force", "analyze", "setboard 7k/6Q1/6K1/8/8/8/8/8 b - -")
        self.assertEqual(self.lines(0.5 * SLOWDOWN), [])
        self.assertEqual(self.exchange("."), ["stat01: 0 0 0 0 0"])
        self.exchange("setboard 7k/5Q2/6K1/8/8/8/8/8 b - -")
        self.assertEqual(self.lines(0.5 * SLOWDOWN), [])
        self.x.send("setboard " + ONE_REPLY)
        lines = self.analyse_until(5)
        self.assertEqual({l.pv[0] for l in lines}, {"a1a2"})
        self.assert_playable(ONE_REPLY, lines)
        self.assertEqual(self.exchange("exit"), [])

    def test_several_lines(self):
        x = self.x
        self.exchange("option MultiPV=3")
        x.send("force", "analyze")
        lines = self.analyse_until(7)
        by_depth = {}
        for l in lines:
            by_depth.setdefault(l.depth, []).append(l)
        for depth, group in by_depth.items():
            if depth == lines[-1].depth and len(group) < 3:
                continue   # the last depth may still be coming
            self.assertEqual(len(group) % 3, 0, (depth, [g.pv for g in group]))
            for k in range(0, len(group), 3):
                three = group[k:k + 3]
                self.assertEqual(len({l.pv[0] for l in three}), 3, [l.pv for l in three])
                scores = [l.score for l in three]
                self.assertEqual(scores, sorted(scores, reverse=True), scores)
        self.assert_playable(START, lines)
        # more lines than moves: as many lines as moves
        self.exchange("exit")
        self.exchange("option MultiPV=256", "setboard 7k/8/8/8/8/8/8/K7 w - - 0 1")
        x.send("analyze")
        three = self.analyse_until(4)
        self.assertEqual({len([l for l in three if l.depth == d]) for d in {l.depth for l in three[:-3]}}, {3})
        self.assertEqual({l.pv[0] for l in three}, {"a1a2", "a1b1", "a1b2"})
        self.exchange("exit")

    def test_memory_cores_and_options(self):
        for c in ["memory 1", "memory 64", "memory 0", "memory 99999999", "memory", "cores 2", "cores 0",
                  "cores 999", "cores x", "option Clear Hash", "option MultiPV=2", "option MultiPV=1"]:
            self.assertEqual(self.exchange(c), [], c)
        self.assertEqual(self.exchange("option MultiPV=0"), ["Error (bad option value): option MultiPV=0"])
        self.assertEqual(self.exchange("option MultiPV=257"), ["Error (bad option value): option MultiPV=257"])
        self.exchange("memory 16", "cores 2")
        move = self.x.searched_move("new", "sd 5", "go")
        self.assertIn(move, self.oracle.legal_moves(START))

    def test_hint_in_play(self):
        x = self.x
        # no search yet: a short one answers
        hint = self.exchange("new", "hint")
        self.assertIn(HINT.match(hint[-1]).group(1), self.oracle.legal_moves(START))
        # after the engine's move: the reply it expected, legal here
        reply = x.searched_move("sd 6", "e2e4")
        hint = self.exchange("hint")
        self.assertEqual(len(hint), 1, hint)
        self.assertIn(HINT.match(hint[0]).group(1), self.oracle.legal_moves(START, ["e2e4", reply]))
        # after a take-back the expected reply no longer fits: still a legal move
        x.send("force")
        hint = self.exchange("undo", "undo", "hint")
        self.assertIn(HINT.match(hint[-1]).group(1), self.oracle.legal_moves(START))


if __name__ == "__main__":
    unittest.main(verbosity=2)
