#!/usr/bin/env python3
"""bench typed in the engine, at the console and in UCI mode: the bench
positions, a line each, then "N nodes M nps" whose node total is the bench
tool's; the game and the options stay as they were."""
import re
import unittest

import harness
from harness import UciEngine, run, tool

TOTAL = re.compile(r"^(\d+) nodes (\d+) nps$")
FEN = "5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - 0 1"


def bench_tool_nodes(depth):
    return re.search(r"^total  depth %d  nodes (\d+) " % depth, run([tool("bench"), "--depth", str(depth)]),
                     re.M).group(1)


class BenchCommand(unittest.TestCase):
    def test_uci(self):
        fresh = UciEngine()
        try:
            expected = fresh.search("position fen " + FEN, "go depth 5")
        finally:
            fresh.close()
        e = UciEngine()
        try:
            e.send("setoption name MultiPV value 2", "setoption name MultiPV value 1", "ucinewgame",
                   "position fen " + FEN, "bench 3")
            lines = []
            while not (lines and TOTAL.match(lines[-1])):
                lines.append(e.read_line(300, check=False))
            self.assertEqual(len(lines), 31, lines)
            self.assertTrue(all(re.match(r"^info string bench +\d+  nodes ", l) for l in lines[:-1]), lines)
            self.assertEqual(TOTAL.match(lines[-1]).group(1), bench_tool_nodes(3))
            # the position and the options stay; the next search is a fresh one's
            after = e.search("go depth 5")
            self.assertEqual((after[1], after[0][-1].nodes, after[0][-1].pv),
                             (expected[1], expected[0][-1].nodes, expected[0][-1].pv))
            self.assertEqual(e.exchange("isready"), [])
        finally:
            e.close()

    def test_console(self):
        c = harness.start()
        try:
            harness.set_depth(c, 2)
            c.send("e2e4")
            before = c.send("d")
            out = c.send("bench", timeout=300)
            lines = out.strip("\n").split("\n")
            self.assertEqual(TOTAL.match(lines[-1]).group(1), bench_tool_nodes(8), out)
            self.assertEqual(len([l for l in lines if re.match(r"^ ?\d+  nodes ", l)]), 30, out)
            self.assertEqual(c.send("d"), before)
            self.assertIn("/4P3/", before)
        finally:
            c.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
