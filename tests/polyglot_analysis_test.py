#!/usr/bin/env python3
# needs: polyglot
"""The engine in UCI mode under Debian's polyglot, a real UCI client that
speaks the xboard protocol to its interface: analysis with MultiPV 3 set in
polyglot's settings (polyglot sends setoption, go infinite, stop and new
positions), the lines relayed for each depth, a move during the analysis,
hint and the end of analysis. Every line the engine writes after "uci" is a
UCI line."""
import os
import re
import select
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import ENGINE, SLOWDOWN, check_uci_line
from xboard_match_test import uci_traffic

POLYGLOT = shutil.which("polyglot") or "/usr/games/polyglot"
# polyglot's thinking lines: depth, score, centiseconds, nodes, the line in SAN
THINKING = re.compile(r"^(\d+) ([+-]?\d+) (\d+) (\d+) (\S.*)$")


class Polyglot(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="velmira_polyglot_")
        self.log = os.path.join(self.dir, "polyglot.log")
        ini = os.path.join(self.dir, "velmira.ini")
        with open(ini, "w") as f:
            f.write("[PolyGlot]\nEngineCommand = %s\nEngineDir = %s\nLog = true\nLogFile = %s\n"
                    "[Engine]\nHash = 16\nMultiPV = 3\n" % (ENGINE, self.dir, self.log))
        self.proc = subprocess.Popen([POLYGLOT, ini], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, bufsize=0)
        self.pending = b""

    def tearDown(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()
        shutil.rmtree(self.dir)

    def send(self, *lines):
        self.proc.stdin.write(b"".join(l.encode() + b"\n" for l in lines))

    def lines(self, seconds):
        deadline = time.monotonic() + seconds * SLOWDOWN
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.proc.stdout], [], [], max(0, deadline - time.monotonic()))
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    break
                self.pending += chunk
        text, _, self.pending = self.pending.rpartition(b"\n")
        return text.decode("latin-1").splitlines()

    def test_analysis_with_three_lines(self):
        self.send("xboard", "protover 2")
        features = self.lines(1)
        self.assertIn('feature option="MultiPV -spin 3 1 256"', features)
        self.send("post", "analyze")
        start = [THINKING.match(l) for l in self.lines(2) if THINKING.match(l)]
        self.send(".", "hint", "e2e4")
        after = [THINKING.match(l) for l in self.lines(2) if THINKING.match(l)]
        self.send("exit", "quit")
        self.proc.wait(timeout=30)
        for got in (start, after):
            depths = [int(m.group(1)) for m in got]
            self.assertGreaterEqual(max(depths), 5)
            for depth in range(1, max(depths)):
                firsts = [m.group(5).split()[0] for m in got if int(m.group(1)) == depth]
                self.assertEqual(len(firsts) % 3, 0, (depth, firsts))
                self.assertEqual(len(set(firsts[:3])), 3, (depth, firsts))
        sent, answers = uci_traffic(self.log)
        self.assertIn("setoption name MultiPV value 3", sent)
        self.assertTrue(any(s.startswith("go infinite") for s in sent), sent)
        self.assertIn("stop", sent)
        for line in answers:
            check_uci_line(line)
        multipv = {int(re.search(r" multipv (\d+) ", l).group(1)) for l in answers if l.startswith("info depth")}
        self.assertEqual(multipv, {1, 2, 3})
        # a move during the analysis: the engine is stopped and given the new position
        self.assertTrue(any(s.startswith("position startpos moves e2e4") for s in sent), sent)


if __name__ == "__main__":
    unittest.main(verbosity=2)
