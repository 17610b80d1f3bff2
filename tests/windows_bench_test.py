#!/usr/bin/env python3
"""The Windows build under Wine searches what the Linux build searches:
bench at depths 8 and 9 gives the same nodes, quiescence nodes and move for
every position; the threaded search runs; and velmira.exe is one file for
plain x86-64, linked without a DLL of its own beside it."""
# labels: slow windows
# needs: wine x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump
import os
import re
import subprocess
import unittest

import windows_build
from harness import TOOLS

ENV = windows_build.environment()
# The search signature of the Linux build at these depths.
TOTALS = {8: (1099203, 2903232), 9: (2724718, 7134571)}
LINE = re.compile(r"^\s*\d+  nodes +(\d+)  qnodes +(\d+)  time +\d+ ms  nps +\d+  move (\S+)  (.+)$")
TOTAL = re.compile(r"^total  depth (\d+)  nodes (\d+)  qnodes (\d+)  time \d+ ms  nps (\d+)")
# What Windows itself has: a DLL of another kind would have to ship with it.
SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "advapi32.dll", "user32.dll", "ntdll.dll"}
# Instructions of the extensions a plain x86-64 processor may lack (tzcnt
# is not among them: without BMI1 it runs as bsf, which compilers count on).
BEYOND_X86_64 = re.compile(r"\t(v[a-z0-9]+ .*%[xy]mm|pdep|pext|shlx|shrx|sarx|rorx|bzhi|mulx|andn|lzcnt) ")


def bench(command, depth):
    r = subprocess.run(command + ["--depth", str(depth)], env=ENV, capture_output=True, timeout=300)
    if r.returncode != 0 or r.stderr:
        raise AssertionError("%s: status %d, %r" % (command, r.returncode, r.stderr[-2000:]))
    return r.stdout.decode("latin-1").replace("\r\n", "\n").rstrip("\n").split("\n")


def positions_and_total(lines):
    return [LINE.match(l).groups() for l in lines[:-1]], TOTAL.match(lines[-1]).groups()


class SameSearch(unittest.TestCase):
    def test_bench_agrees_with_the_linux_build(self):
        for depth, (nodes, qnodes) in TOTALS.items():
            linux, linux_total = positions_and_total(bench([os.path.join(TOOLS, "bench")], depth))
            windows, windows_total = positions_and_total(
                bench([ENV["VELMIRA_WINE"], os.path.join(windows_build.BUILD, "bench.exe")], depth))
            self.assertEqual(windows, linux, "depth %d" % depth)
            self.assertEqual(windows_total[:3], (str(depth), str(nodes), str(qnodes)))
            self.assertEqual(linux_total[:3], windows_total[:3])
            print("depth %d: nodes %s qnodes %s, Linux %s nps, Windows under Wine %s nps"
                  % (depth, nodes, qnodes, linux_total[3], windows_total[3]))

    def test_threads(self):
        lines = bench([ENV["VELMIRA_WINE"], os.path.join(windows_build.BUILD, "bench.exe"), "--threads", "3"], 7)
        self.assertEqual(len(lines), 31)   # 30 positions and the total
        self.assertRegex(lines[-1], r"^total  depth 7  nodes \d+  qnodes \d+  time \d+ ms  nps \d+  threads 3  all \d+$")


class Executable(unittest.TestCase):
    def objdump(self, *args):
        r = subprocess.run(["x86_64-w64-mingw32-objdump", *args, windows_build.ENGINE], capture_output=True,
                           text=True, timeout=120)
        self.assertEqual(r.returncode, 0, r.stderr)
        return r.stdout

    def test_no_dll_of_its_own(self):
        dlls = {m.lower() for m in re.findall(r"DLL Name: (\S+)", self.objdump("-p"))}
        self.assertTrue(dlls, "no imports read")
        self.assertLessEqual(dlls, SYSTEM_DLLS)

    def test_plain_x86_64(self):
        self.assertIn("file format pei-x86-64", self.objdump("-f"))
        beyond = [l for l in self.objdump("-d").split("\n") if BEYOND_X86_64.search(l)]
        self.assertEqual(beyond[:10], [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
