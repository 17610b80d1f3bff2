#!/usr/bin/env python3
# needs: stockfish
"""Several lines and full lines in UCI mode: MultiPV on a dozen positions
with known best moves, its first line against the one-line search, more
lines than moves, searchmoves; info lines whose pv can be played and is
completed from the table; currmove."""
import re
import unittest

from harness import SANITIZED, UciEngine, search as bench_search
from oracle import Stockfish

# Win at Chess 1-12 and their best moves.
WAC = [
    ("2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1", "g3g6"),
    ("8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - - 0 1", "b3b2"),
    ("5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - 0 1", "e3g3"),
    ("r1bq2rk/pp3pbp/2p1p1pQ/7P/3P4/2PB1N2/PP3PPR/2KR4 w - - 0 1", "h6h7"),
    ("5k2/6pp/p1qN4/1p1p4/3P4/2PKP2Q/PP3r2/3R4 b - - 0 1", "c6c4"),
    ("7k/p7/1R5K/6r1/6p1/6P1/8/8 w - - 0 1", "b6b7"),
    ("rnbqkb1r/pppp1ppp/8/4P3/6n1/7P/PPPNPPP1/R1BQKBNR b KQkq - 0 1", "g4e3"),
    ("r4q1k/p2bR1rp/2p2Q1N/5p2/5p2/2P5/PP3PPP/R5K1 w - - 0 1", "e7f7"),
    ("3q1rk1/p4pp1/2pb3p/3p4/6Pr/1PNQ4/P1PB1PP1/4RRK1 b - - 0 1", "d6h2"),
    ("2br2k1/2q3rn/p2NppQ1/2p1P3/Pp5R/4P3/1P3PPP/3R2K1 w - - 0 1", "h4h7"),
    ("r1b1kb1r/3q1ppp/pBp1pn2/8/Np3P2/5B2/PPP3PP/R2Q1RK1 w kq - 0 1", "f3c6"),
    ("4k1r1/2p3r1/1pR1p3/3pP2p/3P2qP/P4N2/1PQ4P/5R1K b - - 0 1", "g4f3"),
]
DEPTH = 5 if SANITIZED else 7
THREE_MOVES = "7k/8/8/8/8/8/8/K7 w - - 0 1"
START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"


def mate_aware(info):
    """A score that orders mates above every centipawn score."""
    if info.mate:
        return 100000 - info.score if info.score > 0 else -100000 - info.score
    return info.score


def last_lines(infos, count):
    """The lines of the deepest iteration, by their number."""
    depth = infos[-1].depth
    lines = sorted((i for i in infos if i.depth == depth), key=lambda i: i.multipv)
    return {i.multipv: i for i in lines}


class MultiPV(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.oracle = Stockfish()

    @classmethod
    def tearDownClass(cls):
        cls.oracle.close()

    def fresh_search(self, fen, go, lines=1):
        e = UciEngine()
        try:
            commands = ["setoption name MultiPV value %d" % lines] if lines != 1 else []
            return e.search(*commands, "position fen " + fen, go)
        finally:
            e.close()

    def assert_playable(self, fen, infos):
        for i in infos:
            self.assertEqual(self.oracle.playable(fen, i.pv), len(i.pv), (fen, i.pv))

    def test_three_lines_against_one(self):
        same = 0
        for fen, best in WAC:
            one, one_best, _, _ = self.fresh_search(fen, "go depth %d" % DEPTH)
            three, three_best, _, _ = self.fresh_search(fen, "go depth %d" % DEPTH, lines=3)
            self.assertTrue(all(i.multipv == 1 for i in one), fen)
            lines = last_lines(three, 3)
            self.assertEqual(sorted(lines), [1, 2, 3], fen)
            firsts = [lines[k].pv[0] for k in (1, 2, 3)]
            self.assertEqual(len(set(firsts)), 3, (fen, firsts))
            self.assertTrue(set(firsts) <= self.oracle.legal_moves(fen), (fen, firsts))
            scores = [mate_aware(lines[k]) for k in (1, 2, 3)]
            self.assertEqual(scores, sorted(scores, reverse=True), (fen, scores))
            self.assertEqual(three_best, lines[1].pv[0], fen)
            self.assert_playable(fen, three)
            # the one-line search's move is one of the lines, scored alike
            # (the lines searched at the depth before fill the table otherwise)
            self.assertIn(one_best, firsts, fen)
            line = [lines[k] for k in (1, 2, 3) if lines[k].pv[0] == one_best][0]
            self.assertLessEqual(abs(mate_aware(line) - mate_aware(one[-1])), 30, fen)
            same += (three_best, mate_aware(lines[1])) == (one_best, mate_aware(one[-1]))
        # at depth 7 ten of the twelve agree in move and score (of the other two
        # one differs in the move, both in the score by a few centipawns)
        self.assertGreaterEqual(same, 9)

    def test_one_line_is_the_plain_search(self):
        # MultiPV 1 set by hand searches as the default: the bench's nodes
        for fen, _ in WAC[:4]:
            _, nodes, qnodes, _, move = bench_search(fen, DEPTH)
            infos, best, _, _ = self.fresh_search(fen, "go depth %d" % DEPTH, lines=1)
            e = UciEngine()
            try:
                set_infos, set_best, _, _ = e.search("setoption name MultiPV value 1", "position fen " + fen,
                                                     "go depth %d" % DEPTH)
            finally:
                e.close()
            self.assertEqual((best, infos[-1].nodes), (move, nodes + qnodes), fen)
            self.assertEqual((set_best, set_infos[-1].nodes), (move, nodes + qnodes), fen)

    def test_more_lines_than_moves_and_searchmoves(self):
        infos, best, _, _ = self.fresh_search(THREE_MOVES, "go depth 4", lines=256)
        for depth in range(1, 5):
            self.assertEqual(sorted(i.multipv for i in infos if i.depth == depth), [1, 2, 3], depth)
        self.assertEqual({i.pv[0] for i in infos}, {"a1a2", "a1b1", "a1b2"})
        infos, best, _, _ = self.fresh_search(START, "go depth 4 searchmoves e2e4 d2d4 g1f3 b1c3", lines=3)
        for depth in range(1, 5):
            firsts = [i.pv[0] for i in sorted((i for i in infos if i.depth == depth), key=lambda i: i.multipv)]
            self.assertEqual(len(firsts), 3, depth)
            self.assertTrue(set(firsts) <= {"e2e4", "d2d4", "g1f3", "b1c3"}, firsts)
        self.assertIn(best, {"e2e4", "d2d4", "g1f3", "b1c3"})
        infos, best, _, _ = self.fresh_search(START, "go depth 3 searchmoves a2a3 h2h3", lines=5)
        self.assertEqual({i.pv[0] for i in infos}, {"a2a3", "h2h3"})

    def test_full_lines(self):
        # the lines printed go on from the table past the search's own line
        infos, _, ponder, _ = self.fresh_search(START, "go depth %d" % (DEPTH + 1))
        self.assert_playable(START, infos)
        deep = [i for i in infos if i.depth >= 4]
        self.assertTrue(deep)
        self.assertTrue(all(len(i.pv) >= min(i.depth, 4) for i in deep), [i.pv for i in deep])
        self.assertIsNotNone(ponder)
        for fen, _ in WAC:
            infos, _, _, _ = self.fresh_search(fen, "go depth %d" % DEPTH, lines=2)
            self.assert_playable(fen, infos)

    def test_currmove_after_a_second(self):
        e = UciEngine()
        try:
            infos, best, _, notes = e.search("position startpos", "go movetime 2500")
        finally:
            e.close()
        current = [re.match(r"info currmove (\S+) currmovenumber (\d+)$", n) for n in notes]
        self.assertTrue(current and all(current), notes)
        legal = self.oracle.legal_moves(START)
        for m in current:
            self.assertIn(m.group(1), legal)
            self.assertTrue(1 <= int(m.group(2)) <= 20)


if __name__ == "__main__":
    unittest.main(verbosity=2)
