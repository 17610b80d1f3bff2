#!/usr/bin/env python3
"""The lines of UCI's info lines, checked move by move by the rules of
tests/console_rules.py over many positions (random games' positions from
randpos, positions with promotions, stalemates, repetitions and the
fifty-move rule in reach), searched to a depth and to a node limit: every
line is legal from the root, carries the piece of each promotion and ends
where the game would end (mate, stalemate, the third time a position
stands, the fifty-move rule, bare kings or a lone minor piece); bestmove
and ponder are the last line's first two moves."""
import subprocess
import unittest

import console_rules as rules
from harness import SANITIZED, UciEngine, tool

START = rules.START_FEN
# Black promotes on d1 after the rooks' exchange; the knight's promotion
# forks king and rook, and a queen there would change what is legal next.
KNIGHT_PROMOTION = "6k1/2p4p/4p3/4Pp2/1P6/3r4/r3pKPP/R1R5 b - - 1 35"
# (position, moves played from it): promotions of every kind, stalemate
# and mate close by, repetitions in the game record, and the fifty-move
# rule a few plies away.
CURATED = [
    (KNIGHT_PROMOTION, ""),
    ("8/1P6/8/8/8/8/6k1/4K3 w - - 0 1", ""),
    ("8/8/8/8/8/8/1p4K1/4k3 b - - 0 1", ""),
    ("4k3/1P6/8/8/8/8/6p1/4K2R w K - 0 1", ""),
    ("r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1", ""),
    ("2r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1", ""),
    ("n1n1k3/PPP5/8/8/8/8/8/4K3 w - - 0 1", ""),
    ("7k/5Q2/5K2/8/8/8/8/8 w - - 0 1", ""),                 # stalemate a move away
    ("k7/2Q5/8/1K6/8/8/8/8 w - - 0 1", ""),
    ("7k/8/6KP/8/8/8/8/8 w - - 0 1", ""),
    ("6k1/5ppp/8/8/8/8/5PPP/1R4K1 w - - 0 1", ""),
    ("6k1/6p1/8/6Q1/8/8/1q6/6K1 w - - 0 1", ""),            # a perpetual check
    (START, "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1"),
    (START, "b1c3 b8c6 c3b1 c6b8 b1c3 b8c6 c3b1 c6b8 b1c3"),
    ("8/8/4k3/8/8/3K4/8/3Q4 w - - 0 1", "d1d2 e6e5 d2d1 e5e6 d1d2 e6e5 d2d1 e5e6"),
    ("8/8/4k3/8/2R5/3K4/8/8 w - - 0 1", " ".join(["c4c5 e6d6 c5c4 d6e6"] * 24)),   # 96 quiet plies
]
RANDOM_POSITIONS = 120


def identity(p):
    return (tuple(p.board), p.side, p.castling, p.ep)


def legal_move(p, text):
    if len(text) not in (4, 5):
        return None
    m = (rules.square(text[0:2]), rules.square(text[2:4]), text[4:])
    return m if m in p.legal_moves() else None


class Game:
    """A position with what decides the end of its game: the positions
    since the last pawn move or capture and the plies since then."""

    def __init__(self, fen):
        self.position = rules.Position(fen)
        self.seen = [identity(self.position)]
        self.quiet = 0

    def play(self, text):
        m = legal_move(self.position, text)
        if m is None:
            return False
        p = self.position
        irreversible = p.board[m[0]].upper() == "P" or p.board[m[1]] is not None or (m[1] == p.ep)
        self.position = p.play(m)
        self.quiet = 0 if irreversible else self.quiet + 1
        self.seen = [] if irreversible else self.seen
        self.seen.append(identity(self.position))
        return True

    def ended(self):
        p = self.position
        men = [x for x in p.board if x is not None and x.upper() != "K"]
        bare = not men or (len(men) == 1 and men[0].upper() in "NB")
        return (not p.legal_moves() or self.seen.count(identity(p)) >= 3 or self.quiet >= 100 or bare)

    def copy(self):
        g = Game.__new__(Game)
        g.position, g.seen, g.quiet = self.position, list(self.seen), self.quiet
        return g


def random_positions():
    starts = "\n".join([START, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                        "8/PPPk4/8/8/8/8/4Kppp/8 w - -"]) + "\n"
    out = subprocess.run([tool("randpos"), "11", "6"], input=starts, capture_output=True, text=True,
                         check=True).stdout.split("\n")
    fens = [l for l in out if l.strip()]
    step = max(1, len(fens) // RANDOM_POSITIONS)
    return [(f, "") for f in fens[::step]][:RANDOM_POSITIONS]


class Lines(unittest.TestCase):
    def check_search(self, engine, fen, moves, go):
        command = "position fen %s%s" % (fen, " moves " + moves if moves else "")
        infos, best, ponder, _ = engine.search(command, go)
        root = Game(fen)
        for text in moves.split():
            self.assertTrue(root.play(text), (command, text))
        if root.ended():
            return 0
        self.assertTrue(infos, (command, go))
        for info in infos:
            g = root.copy()
            for i, text in enumerate(info.pv):
                what = "%s, %s: pv %s, move %d" % (command, go, " ".join(info.pv), i + 1)
                self.assertFalse(g.ended(), what + ": the line goes on after the game's end")
                self.assertTrue(g.play(text), what + ": illegal")
        last = infos[-1].pv
        self.assertEqual(best, last[0], (command, go))
        if len(last) > 1:
            self.assertEqual(ponder, last[1], (command, go))
        return len(infos)

    def test_lines_are_legal_and_end_with_the_game(self):
        e = UciEngine()
        try:
            lines = 0
            positions = CURATED + random_positions()
            depth = 5 if SANITIZED else 7
            for n, (fen, moves) in enumerate(positions):
                e.exchange("ucinewgame")
                lines += self.check_search(e, fen, moves, "go depth %d" % depth)
                lines += self.check_search(e, fen, moves, "go nodes %d" % (5000 + 997 * n))
            e.exchange("setoption name Threads value 2")
            for fen, moves in CURATED:
                lines += self.check_search(e, fen, moves, "go depth %d" % depth)
            self.assertGreater(lines, 1000)
        finally:
            e.close()

    def test_promotion_pieces(self):
        e = UciEngine()
        try:
            infos, best, _, _ = e.search("position fen " + KNIGHT_PROMOTION, "go depth 9")
            self.assertIn("e2d1n", " ".join(sum((i.pv for i in infos), [])),
                          "the knight's promotion shows as one")
            infos, best, _, _ = e.search("position fen n1n1k3/PPP5/8/8/8/8/8/4K3 w - - 0 1", "go depth 6")
            self.assertTrue(any(len(m) == 5 for i in infos for m in i.pv))
        finally:
            e.close()


if __name__ == "__main__":
    unittest.main()
