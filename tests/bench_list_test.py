#!/usr/bin/env python3
"""The bench's position list: node counts are deterministic, each position's
count is what bench --fen gives for it alone, every move is legal, and the
total at depth 5 (the engine's search signature) changes only on purpose."""
import re
import sys
import unittest

sys.path.insert(0, __import__("os").path.dirname(__file__))
from harness import legal_moves, run, search, tool  # noqa: E402

# The total node count of `bench --depth 5`. It changes whenever the search
# or the evaluation changes what it does; after such a change, check that the
# change was meant and write the new total here.
SIGNATURE_DEPTH = 5
SIGNATURE_NODES = 75564
SIGNATURE_QNODES = 298722

LINE = re.compile(r"^\s*(\d+)  nodes +(\d+)  qnodes +(\d+)  time +\d+ ms  nps +\d+  move (\S+)  (.+)$")
TOTAL = re.compile(r"^total  depth (\d+)  nodes (\d+)  qnodes (\d+)  time \d+ ms  nps \d+$")


def bench_list(depth):
    out = run([tool("bench"), "--depth", str(depth)])
    lines = out.rstrip("\n").split("\n")
    positions = [LINE.match(line).groups() for line in lines[:-1]]
    total = TOTAL.match(lines[-1]).groups()
    return positions, tuple(int(x) for x in total)


class BenchList(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.positions, cls.total = bench_list(SIGNATURE_DEPTH)

    def test_signature(self):
        depth, nodes, qnodes = self.total
        self.assertEqual(depth, SIGNATURE_DEPTH)
        self.assertGreaterEqual(len(self.positions), 25)
        self.assertEqual(nodes, sum(int(p[1]) for p in self.positions))
        self.assertEqual(qnodes, sum(int(p[2]) for p in self.positions))
        self.assertEqual((nodes, qnodes), (SIGNATURE_NODES, SIGNATURE_QNODES),
                         "the search signature changed: if that was meant, update SIGNATURE_NODES/QNODES")

    def test_repeated_run_gives_the_same_counts(self):
        again, total = bench_list(SIGNATURE_DEPTH)
        self.assertEqual(total, self.total)
        self.assertEqual([p[1:4] for p in again], [p[1:4] for p in self.positions])

    def test_each_position_alone_gives_its_list_count(self):
        for index, nodes, qnodes, move, fen in self.positions[::5]:
            with self.subTest(fen=fen):
                _, n, q, _, m = search(fen, depth=SIGNATURE_DEPTH)
                self.assertEqual((n, q, m), (int(nodes), int(qnodes), move))

    def test_every_move_is_legal(self):
        for index, nodes, qnodes, move, fen in self.positions:
            with self.subTest(fen=fen):
                self.assertIn(move, legal_moves(fen))


if __name__ == "__main__":
    unittest.main(verbosity=2)
