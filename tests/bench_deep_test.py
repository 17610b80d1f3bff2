#!/usr/bin/env python3
"""The search signature deeper than bench_list_test's: the total of `bench
--depth 10`. The depth-5 signature meets neither internal iterative
deepening nor the verification of null-move cut-offs (both need deeper
nodes), and at depths 8 and 9 no node of the bench positions deepens
internally (each one deep enough finds a move in the table); at depth 10
leaving out either rule, or changing any other that only deep nodes meet,
changes the total."""
# labels: slow
import re
import sys
import unittest

sys.path.insert(0, __import__("os").path.dirname(__file__))
from harness import run, tool  # noqa: E402

# The totals of `bench --depth 10`; after a change to the search or the
# evaluation that was meant to change them, write the new totals here.
DEEP_DEPTH = 10
DEEP_NODES = 5833570
DEEP_QNODES = 13921804

TOTAL = re.compile(r"^total  depth (\d+)  nodes (\d+)  qnodes (\d+)  time \d+ ms  nps \d+$", re.M)


class DeepSignature(unittest.TestCase):
    def test_total_at_depth_10(self):
        out = run([tool("bench"), "--depth", str(DEEP_DEPTH)])
        m = TOTAL.search(out)
        self.assertIsNotNone(m, out[-300:])
        self.assertEqual((int(m.group(1)), int(m.group(2)), int(m.group(3))), (DEEP_DEPTH, DEEP_NODES, DEEP_QNODES),
                         "the deep search signature changed: if that was meant, update DEEP_NODES/QNODES")


if __name__ == "__main__":
    unittest.main(verbosity=2)
