#!/usr/bin/env python3
"""Positions of the built-in test suite: the engine finds its mates (searched
without a time limit, so the result does not depend on the machine) and the
expected moves of its pawn endings at a fixed depth."""
# labels: slow
import sys
import unittest

sys.path.insert(0, __import__("os").path.dirname(__file__))
from harness import search  # noqa: E402


class SuitePositions(unittest.TestCase):
    def test_mates(self):
        cases = [
            # entry 14, mate in eleven: Qh6+
            ("r1b2r2/3pNpkp/3pn1p1/2pN3P/2PnP3/q3QP2/4BKP1/1R5R w - -", "e3h6", 31978),
            # entry 13, mate in seven: Rf8
            ("8/7r/5Rp1/6p1/5pPk/5P1p/5P1K/8 w - -", "f6f8", 31986),
        ]
        for fen, move, score in cases:
            with self.subTest(fen=fen):
                _, _, _, got_score, got_move = search(fen)
                self.assertEqual((got_move, got_score), (move, score))

    def test_pawn_endings(self):
        cases = [
            ("8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -", 20, {"a1b1"}),        # entry 19
            ("5k2/8/8/8/8/2P5/8/3K4 w - -", 8, {"d1c2", "d1b3"}),          # entry 20
            ("8/8/5k2/8/p7/8/1PK5/8 w - -", 12, {"c2b1"}),                 # entry 21
            ("8/1p1k4/1P6/2PK4/8/8/8/8 w - -", 16, {"d5e5", "d5d4", "d5e4"}),   # entry 22
            ("5k2/8/3K1Pp1/6P1/8/8/8/8 w - -", 20, {"f6f7"}),              # entry 23
        ]
        for fen, depth, moves in cases:
            with self.subTest(fen=fen):
                self.assertIn(search(fen, depth=depth)[4], moves)


if __name__ == "__main__":
    unittest.main(verbosity=2)
