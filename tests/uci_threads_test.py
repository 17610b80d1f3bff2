#!/usr/bin/env python3
"""The Threads option in UCI mode, through a pipe: its range, searches on
four threads under go depth, movetime, infinite with stop, ponder with
ponderhit and isready while searching; the nodes of the info lines count
every thread, every best move is legal, and the idle engine uses no
processor time."""
import os
import time
import unittest

from harness import UciEngine, legal_moves

MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
ENDGAME = "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1"
MAX_THREADS = min(os.cpu_count() or 1, 64)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])   # user and system time


class UciThreads(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()

    def tearDown(self):
        self.engine.close()

    def test_range(self):
        e = self.engine
        for value in ["0", str(MAX_THREADS + 1), "four"]:
            lines = e.exchange("setoption name Threads value " + value)
            self.assertEqual(len(lines), 1, value)
            self.assertTrue(lines[0].startswith("info string Threads "), lines)
        self.assertEqual(e.exchange("setoption name threads value %d" % MAX_THREADS), [])

    def test_searches_on_four_threads(self):
        e = self.engine
        self.assertEqual(e.exchange("setoption name Threads value 4"), [])
        for fen in [MIDDLEGAME, ENDGAME]:
            infos, move, ponder, _ = e.search("position fen " + fen, "go depth 9")
            self.assertIn(move, legal_moves(fen), fen)
            self.assertEqual(max(i.depth for i in infos), 9)
            nodes = [i.nodes for i in infos]
            self.assertEqual(nodes, sorted(nodes))

        e.send("position fen " + MIDDLEGAME, "go movetime 500")
        start = time.monotonic()
        self.assertIsNotNone(e.bestmove_within(5))
        self.assertLess(time.monotonic() - start, 2.0)

        # isready answers at once while four threads search; stop ends them
        e.send("go infinite")
        time.sleep(0.3)
        e.send("isready")
        lines = e.lines_until(lambda l: l == "readyok", timeout=5)
        self.assertFalse(any(l.startswith("bestmove") for l in lines), lines)
        infos, move, _, _ = e.search("stop", timeout=5)
        self.assertIn(move, legal_moves(MIDDLEGAME))

        e.send("position fen " + ENDGAME, "go ponder wtime 5000 btime 5000")
        time.sleep(0.3)
        infos, move, _, _ = e.search("ponderhit", timeout=10)
        self.assertIn(move, legal_moves(ENDGAME))

    def test_info_nodes_count_every_thread(self):
        e = self.engine
        infos, _, _, _ = e.search("position fen " + MIDDLEGAME, "go movetime 700")
        one = infos[-1].nodes
        e.exchange("setoption name Threads value 4", "ucinewgame")
        infos, _, _, _ = e.search("position fen " + MIDDLEGAME, "go movetime 700")
        # four threads count about four times the nodes in the same time
        self.assertGreater(infos[-1].nodes, 2 * one)

    def test_idle_threads_use_no_processor_time(self):
        e = self.engine
        e.exchange("setoption name Threads value 4")
        e.search("position fen " + MIDDLEGAME, "go depth 8")
        e.exchange()
        before = cpu_ticks(e.proc.pid)
        time.sleep(1.0)
        self.assertLessEqual(cpu_ticks(e.proc.pid) - before, 5)   # four busy threads: about 400


if __name__ == "__main__":
    unittest.main()
