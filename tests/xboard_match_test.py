#!/usr/bin/env python3
"""Short matches under the real xboard interface (headless, under Xvfb)
against Debian's fairymax: two games each, the engine once with white and
once with black, under an increment control and under a fixed time per
move. The games must be played to their end: no illegal move, no message
the interface did not expect, no loss on time, no crash; under the fixed
time every move must come within its time. The engine's peak resident
memory over a whole game stays its two hash tables and a small rest."""
# labels: gui
# serial
# needs: xvfb-run xauth xboard fairymax
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import ENGINE
XBOARD = shutil.which("xboard") or "/usr/games/xboard"
FAIRYMAX = shutil.which("fairymax") or "/usr/games/fairymax"
ENGINE_NAME = "Velmira_II 1.08c ZO"
# how games may end; "long game" is the interface's cap on a game's length
NATURAL_ENDS = re.compile(r"checkmate|stalemate|repetition|perpetual|50-move|fifty|insufficient|"
                          r"trivial draw|mates|resign|long game", re.I)
PEAK_MEMORY_LIMIT_KIB = 56 * 1024    # 40 MiB of hash tables and the program
FIXED_TIME_SLACK_MS = 150            # the pipe and the interface's own reaction


def run_measured(report, command):
    """Runs the engine as this process's child and appends its peak
    resident memory (KiB) to the report file."""
    pid = os.fork()
    if pid == 0:
        os.execv(command[0], command)
    _, status, usage = os.wait4(pid, 0)
    with open(report, "a") as f:
        f.write("%d\n" % usage.ru_maxrss)
    return os.waitstatus_to_exitcode(status)


def play_match(workdir, name, limits):
    pgn = os.path.join(workdir, name + ".pgn")
    debug = os.path.join(workdir, name + ".debug")
    memory = os.path.join(workdir, name + ".memory")
    engine = "%s %s --measure %s %s" % (sys.executable, os.path.abspath(__file__), memory, ENGINE)
    command = ["xvfb-run", "-a", XBOARD, "-fcp", engine, "-fd", workdir, "-scp", FAIRYMAX,
               "-sd", workdir, "-mg", "2", "-adjudicateDrawMoves", "150", *limits, "-sgf", pgn, "-noGUI", "-xexit",
               "-matchPause", "500", "-saveSettingsOnExit", "false", "-soundProgram", "",
               "-firstComputerString", "", "-secondComputerString", "", "-debug",
               "-nameOfDebugFile", debug]
    subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=600, cwd=workdir)
    with open(pgn, encoding="latin-1") as f:
        games = f.read()
    with open(debug, encoding="latin-1") as f:
        log = f.read().splitlines()
    with open(memory) as f:
        peaks = [int(x) for x in f.read().split()]
    return games, log, peaks


def split_games(text):
    games = []
    for block in re.split(r"\n(?=\[Event )", text.strip()):
        tags = dict(re.findall(r'^\[(\w+) "(.*)"\]$', block, re.M))
        moves = "\n".join(l for l in block.splitlines() if not l.startswith("["))
        games.append((tags, moves))
    return games


def engine_move_times(log):
    """For each move of the engine: milliseconds from the last command it
    got, and its clock in ms from the latest "time" (None before one)."""
    times = []
    last_command = None
    clock = None
    for line in log:
        m = re.match(r"^(\d+) ([<>])first : (.*)$", line)
        if not m:
            continue
        stamp, direction, text = int(m.group(1)), m.group(2), m.group(3)
        if direction == ">":
            last_command = stamp
            if text.startswith("time "):
                clock = int(text.split()[1]) * 10
            elif text == "new":
                clock = None
        elif text.startswith("move ") and last_command is not None:
            times.append((stamp - last_command, clock))
    return times


class XboardMatch(unittest.TestCase):
    def setUp(self):
        self.workdir = tempfile.mkdtemp(prefix="velmira_xboard_")

    def tearDown(self):
        if not os.environ.get("VELMIRA_KEEP_XBOARD"):
            shutil.rmtree(self.workdir, ignore_errors=True)

    def check_match(self, name, limits, clocked):
        games, log, peaks = play_match(self.workdir, name, limits)
        played = split_games(games)
        self.assertEqual(len(played), 2, games)
        colours = sorted("white" if t.get("White") == ENGINE_NAME else
                         "black" if t.get("Black") == ENGINE_NAME else "none" for t, _ in played)
        self.assertEqual(colours, ["black", "white"])
        for tags, moves in played:
            self.assertIn(tags.get("Result"), ("1-0", "0-1", "1/2-1/2"), moves)
            ending = re.search(r"\{([^{}]*)\}\s*(1-0|0-1|1/2-1/2)\s*$", moves)
            self.assertTrue(ending, moves)
            self.assertRegex(ending.group(1), NATURAL_ENDS, moves)
            self.assertNotRegex(moves, r"(?i)time|illegal|forfeit|crash|disconnect|exit", moves)
            self.assertRegex(moves, r"\b10\.\s", "a game of at least ten moves")
        for line in log:
            self.assertNotRegex(line, r"<first : (Error|tellusererror|Illegal)", line)
            self.assertNotRegex(line, r"(?i)illegal move", line)
        self.assertGreaterEqual(len(peaks), 2, "one engine process a game at least")
        for peak in peaks:
            self.assertLess(peak, PEAK_MEMORY_LIMIT_KIB)
        times = engine_move_times(log)
        self.assertGreater(len(times), 20)
        for took, clock in times:
            if clocked and clock is not None:
                self.assertLess(took, clock, "a move longer than the clock had")
        durations = sorted(t for t, _ in times)
        print("%s: peak resident memory %s KiB; longest move %d ms, median %d ms"
              % (name, peaks, durations[-1], durations[len(durations) // 2]), file=sys.stderr)
        return times

    def test_increment(self):
        self.check_match("increment", ["-tc", "0:10", "-inc", "0.1"], True)

    def test_fixed_time_per_move(self):
        for took, _ in self.check_match("fixed", ["-st", "0:01"], False):
            self.assertLessEqual(took, 1000 + FIXED_TIME_SLACK_MS)


if __name__ == "__main__":
    if len(sys.argv) > 3 and sys.argv[1] == "--measure":
        sys.exit(run_measured(sys.argv[2], sys.argv[3:]))
    unittest.main(verbosity=2)
