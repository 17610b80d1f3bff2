#!/usr/bin/env python3
"""Short matches of the Windows build, under Wine, against fairymax through
the match referee (tools/match.py: its own clocks, every move checked
against the rules), the engine speaking xboard in one and UCI in the
other: no loss on time, no illegal move, no crash."""
# labels: slow windows
# needs: wine x86_64-w64-mingw32-g++-posix fairymax
import os
import re
import shlex
import shutil
import subprocess
import sys
import unittest

import windows_build

ENV = windows_build.environment()
MATCH = os.path.join(windows_build.TESTS, "..", "tools", "match.py")
FAULTS = re.compile(r"^windows +losses on time (\d+)  illegal moves (\d+)  crashes (\d+)  lowest clock left", re.M)


def match(protocol, games):
    engine = " ".join(shlex.quote(word) for word in (ENV["VELMIRA_WINE"], windows_build.ENGINE))
    r = subprocess.run([sys.executable, MATCH, "--first", engine, "--first-protocol", protocol, "--first-name",
                        "windows", "--second", shutil.which("fairymax"), "--second-name", "fairymax", "--games",
                        str(games), "--base", "3", "--increment", "0.05", "--concurrency", "2"],
                       env=ENV, capture_output=True, text=True, timeout=600)
    print(r.stdout, end="")
    if r.returncode != 0:
        raise AssertionError("match.py: status %d, %s" % (r.returncode, r.stderr[-2000:]))
    return r.stdout


class Match(unittest.TestCase):
    def test_xboard_and_uci(self):
        for protocol, games in (("xboard", 4), ("uci", 2)):
            out = match(protocol, games)
            self.assertRegex(out, r"(?m)^%d games  windows against fairymax" % games, protocol)
            faults = FAULTS.search(out)
            self.assertTrue(faults, out)
            self.assertEqual(faults.groups(), ("0", "0", "0"), protocol)


if __name__ == "__main__":
    unittest.main(verbosity=2)
