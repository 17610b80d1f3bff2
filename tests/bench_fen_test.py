#!/usr/bin/env python3
"""bench --fen searches one position as the console's GO does: mates are
found and announced, forced replies are played, and the move is legal
whatever the depth or budget."""
import sys
import unittest

sys.path.insert(0, __import__("os").path.dirname(__file__))
from harness import legal_moves, search  # noqa: E402

# White's only legal move is Kf1; the best-ordered move (Nxd4) is illegal.
ONE_REPLY = "4r2k/8/8/8/3q4/8/4N3/4K3 w - -"

POSITIONS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq -",
    "4k3/8/8/3pP3/8/8/8/4K3 w - d6",              # en passant
    "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",           # castling both ways
    "r3k2r/8/8/8/8/5q2/8/R3K2R w KQkq -",         # castling through an attacked square
    "8/P5k1/8/8/8/8/6Kp/8 w - -",                 # promotions on both sides
    "1k6/8/8/8/8/8/6Kp/8 b - -",
    "4k3/4r3/8/8/8/8/4B3/4K3 w - -",              # a pinned bishop
    "4r2k/8/8/8/3q4/8/4N2P/4K3 w - -",
    "8/8/8/8/8/2k5/2p5/2K5 w - -",                # in check, one way out
    "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -",   # mated: no move
]


class BenchFen(unittest.TestCase):
    def test_mates_are_found_and_announced(self):
        cases = [
            ("r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -", {"h5f7"}, 31998,
             "\n blancas ganan JAQUE MATE   \n"),
            ("3r2k1/8/8/8/8/8/5PPP/6K1 b - -", {"d8d1"}, 31998, "\n negras ganan JAQUE MATE   \n"),
            ("6k1/8/8/8/8/8/R7/1R4K1 w - -", {"a2a7", "b1b7"}, 31996, "\n MATE en 1  \n"),
            # the built-in suite's mate in eleven
            ("r1b2r2/3pNpkp/3pn1p1/2pN3P/2PnP3/q3QP2/4BKP1/1R5R w - -", {"e3h6"}, 31978, "\n MATE en 10  \n"),
        ]
        for fen, moves, score, announcement in cases:
            with self.subTest(fen=fen):
                out, _, _, got_score, got_move = search(fen)
                self.assertIn(got_move, moves)
                self.assertEqual(got_score, score)
                self.assertIn(announcement + "\nnodes ", out)

    def test_forced_replies(self):
        cases = [
            (ONE_REPLY, None, {"e1f1"}),
            ("3Qk3/8/8/8/8/8/8/4K3 b - -", 4, {"e8d8"}),                       # take the checking queen
            ("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq -", 4, {"e5d4", "c6d4"}),
            ("rnb1kbnr/pppp1ppp/8/4p3/4P3/5q2/PPPP1PPP/RNBQKB1R w KQkq -", 4, {"d1f3", "g2f3"}),
        ]
        for fen, depth, moves in cases:
            with self.subTest(fen=fen):
                _, _, _, _, move = search(fen, depth=depth)
                self.assertIn(move, moves)

    def test_game_end_makes_no_move(self):
        cases = [
            ("k7/8/1Q6/8/8/8/8/7K b - -", "\n TABLAS AHOGADO!!...\n"),
            ("k7/1Q6/1K6/8/8/8/8/8 b - -", "\n MATE!!...\n"),
        ]
        for fen, message in cases:
            with self.subTest(fen=fen):
                out, nodes, qnodes, _, move = search(fen)
                self.assertEqual(move, "none")
                self.assertTrue(out.startswith(message), out)

    def test_move_is_legal_at_every_depth_and_budget(self):
        for fen in POSITIONS:
            legal = legal_moves(fen)
            for depth, movetime in [(0, None), (1, None), (2, None), (4, None), (None, 0), (None, 1)]:
                with self.subTest(fen=fen, depth=depth, movetime=movetime):
                    out, nodes, _, _, move = search(fen, depth=depth, movetime=movetime)
                    if not legal:
                        self.assertEqual(move, "none")
                        continue
                    self.assertIn(move, legal)
                    self.assertIn("Mi jugada: ", out)
                    if depth == 0 or movetime == 0:
                        self.assertEqual(nodes, 0)   # no search at all

    def test_no_search_plays_the_first_legal_move(self):
        for args in [{"depth": 0}, {"movetime": 0}]:
            with self.subTest(**args):
                self.assertEqual(search(ONE_REPLY, **args)[4], "e1f1")


if __name__ == "__main__":
    unittest.main(verbosity=2)
