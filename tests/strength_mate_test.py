#!/usr/bin/env python3
"""At the lowest strength setting and above it the engine still mates a lone
king: a few random starts with king and queen, and with king and rook,
against fairymax, refereed by tools/match.py through tools/mate_check.py
(which plays twenty starts of each at every setting when run by hand)."""
# labels: slow
# needs: fairymax
import os
import subprocess
import sys
import unittest

from harness import ENGINE, SANITIZED, SOURCE

CHECK = os.path.join(SOURCE, "tools", "mate_check.py")


class LoneKing(unittest.TestCase):
    def test_mates_within_the_fifty_move_rule(self):
        # a sanitizer build is several times slower: a longer clock
        base = "12" if SANITIZED else "3"
        r = subprocess.run([sys.executable, CHECK, "--engine", ENGINE, "--elo", "1000", "--elo", "1500",
                            "--starts", "2", "--defender", "fairymax", "--base", base, "--increment", "0.05",
                            "--seed", "11"], capture_output=True, text=True, timeout=800)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stdout.count(" mate "), 8, r.stdout)


if __name__ == "__main__":
    unittest.main()
