#!/usr/bin/env python3
"""Rules of the search that only deep nodes apply, pinned by the node
counts of single positions searched as the console's GO does (bench
--fen, fresh tables): internal iterative deepening, which PV nodes of depth
6 and other nodes of depth 8 without a move from the table run first, and
the verification of null-move cut-offs deeper than 6 plies. The depth-5
signature of bench_list_test meets neither (bench_deep_test, labelled
slow, pins depth 10); each position below was chosen because its count
changes when its rule is left out."""
import sys
import unittest

sys.path.insert(0, __import__("os").path.dirname(__file__))
from harness import search  # noqa: E402

CASES = [
    # (rule, FEN, depth, nodes, qnodes, move)
    ("internal deepening", "2kr4/ppp3Pp/4RP1B/2r5/5P2/1P6/P2p4/3K4 w - -", 9, 22685, 74128, "e6d6"),
    ("internal deepening", "2b5/1r6/2kBp1p1/p2pP1P1/2pP4/1pP3K1/1R3P2/8 b - -", 10, 28793, 70644, "b7a7"),
    ("null-move verification", "8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - -", 8, 11692, 26743, "b3b8"),
    ("null-move verification", "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - -", 8, 17898, 43832, "e3g3"),
]


class DeepRules(unittest.TestCase):
    def test_counts_that_depend_on_the_deep_rules(self):
        for rule, fen, depth, nodes, qnodes, move in CASES:
            with self.subTest(rule=rule, fen=fen, depth=depth):
                _, n, q, _, m = search(fen, depth=depth)
                self.assertEqual((n, q, m), (nodes, qnodes, move))


if __name__ == "__main__":
    unittest.main(verbosity=2)
