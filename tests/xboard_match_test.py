#!/usr/bin/env python3
"""Short matches under the real xboard interface (headless, under Xvfb)
against Debian's fairymax: two games each, the engine once with white and
once with black, under an increment control and under a fixed time per
move; once speaking the xboard protocol itself, and once in UCI mode
through Debian's polyglot, the UCI adapter (which then ponders, and
sends ponderhit and stop). The games must be played to their end: no
illegal move, no message the interface did not expect, no loss on time,
no crash; under the fixed time every move must come within its time. The
engine's peak resident memory over a whole game stays its two hash tables
and a small rest. Through polyglot, every line the engine writes after
"uci" must be a UCI line."""
# labels: gui
# serial
# needs: xvfb-run xauth xboard fairymax polyglot
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest

from harness import ENGINE, check_uci_line
XBOARD = shutil.which("xboard") or "/usr/games/xboard"
FAIRYMAX = shutil.which("fairymax") or "/usr/games/fairymax"
POLYGLOT = shutil.which("polyglot") or "/usr/games/polyglot"
# A queen against a lone king: short games that end in a mate either way.
QUEEN_ENDING = "8/8/8/2k5/8/8/8/3QK3 w - - 0 1"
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


def polyglot_command(workdir, name, engine):
    """polyglot running the engine in UCI mode, with its log of every line."""
    ini = os.path.join(workdir, name + ".ini")
    with open(ini, "w") as f:
        f.write("[PolyGlot]\nEngineCommand = %s\nEngineDir = %s\nLog = true\nLogFile = %s\n"
                "[Engine]\nHash = 32\n" % (engine, workdir, os.path.join(workdir, name + ".polyglot")))
    return "%s %s" % (POLYGLOT, ini)


def play_match(workdir, name, limits, through_polyglot=False):
    pgn = os.path.join(workdir, name + ".pgn")
    debug = os.path.join(workdir, name + ".debug")
    memory = os.path.join(workdir, name + ".memory")
    engine = "%s %s --measure %s %s" % (sys.executable, os.path.abspath(__file__), memory, ENGINE)
    if through_polyglot:
        engine = polyglot_command(workdir, name, engine)
    # xboard's "memory" (hash and endgame cache) sizes the table, through
    # polyglot as the Hash option: the default table
    limits = ["-defaultHashSize", "32", "-defaultCacheSizeEGTB", "0", *limits]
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


def uci_traffic(path):
    """polyglot's log: the lines it sent the engine, and the engine's lines
    from its "id name" on (the console's banner and prompt come before)."""
    sent, answers = [], []
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = re.match(r"^\d+\.\d+ (Adapter->Engine|Engine->Adapter): ?(.*)$", line.rstrip("\n"))
            if not m or m.group(2) == "EOF":   # polyglot's mark of a closed pipe
                continue
            if m.group(1) == "Adapter->Engine":
                sent.append(m.group(2))
            elif answers or m.group(2).startswith("id name "):
                answers.append(m.group(2))
    return sent, answers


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

    def check_match(self, name, limits, clocked, through_polyglot=False, least_moves=10):
        games, log, peaks = play_match(self.workdir, name, limits, through_polyglot)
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
            self.assertRegex(moves, r"\b%d\.\s" % least_moves, "a game of at least %d moves" % least_moves)
        for line in log:
            self.assertNotRegex(line, r"<first : (Error|tellusererror|Illegal)", line)
            self.assertNotRegex(line, r"(?i)illegal move", line)
        # polyglot keeps its engine from one game to the next
        self.assertGreaterEqual(len(peaks), 1 if through_polyglot else 2, "one engine process a game at least")
        for peak in peaks:
            self.assertLess(peak, PEAK_MEMORY_LIMIT_KIB)
        times = engine_move_times(log)
        self.assertGreater(len(times), 2 * least_moves)
        if through_polyglot:
            self.check_uci_side(os.path.join(self.workdir, name + ".polyglot"))
        for took, clock in times:
            if clocked and clock is not None:
                self.assertLess(took, clock, "a move longer than the clock had")
        durations = sorted(t for t, _ in times)
        print("%s: peak resident memory %s KiB; longest move %d ms, median %d ms"
              % (name, peaks, durations[-1], durations[len(durations) // 2]), file=sys.stderr)
        return times

    def check_uci_side(self, polyglot_log):
        """What polyglot's log shows of the engine: UCI lines only, a
        bestmove for every search, the ponder searches answered."""
        sent, answers = uci_traffic(polyglot_log)
        for line in answers:
            check_uci_line(line)
        notes = [l for l in answers if l.startswith("info string")]
        # xboard hands polyglot its table path, which has no tables here: one note says so
        table_notes = [n for n in notes if n.startswith("info string SyzygyPath ")]
        self.assertLessEqual(len(table_notes), 1, table_notes)
        self.assertFalse([n for n in notes if n not in table_notes], "a note on a GUI's command")
        gos = [l for l in sent if l.startswith("go ")]
        self.assertEqual(len(gos), len([l for l in answers if l.startswith("bestmove ")]))
        self.assertTrue(any(l.endswith(" ponder") for l in gos), "polyglot pondered")
        self.assertIn("ponderhit", sent)

    def test_increment(self):
        self.check_match("increment", ["-tc", "0:10", "-inc", "0.1"], True)

    def test_fixed_time_per_move(self):
        for took, _ in self.check_match("fixed", ["-st", "0:01"], False):
            self.assertLessEqual(took, 1000 + FIXED_TIME_SLACK_MS)

    # Through polyglot, which passes on whole seconds of increment only: the
    # engine sees a clock without increment, xboard adds 0.05 s a move.
    def test_uci_increment(self):
        self.check_match("uci_increment", ["-tc", "0:05", "-inc", "0.05"], True, through_polyglot=True)

    def test_uci_fixed_time_per_move(self):
        start = os.path.join(self.workdir, "queen.fen")
        with open(start, "w") as f:
            f.write(QUEEN_ENDING + "\n")
        limits = ["-st", "0:01", "-loadPositionFile", start, "-loadPositionIndex", "1"]
        for took, _ in self.check_match("uci_fixed", limits, False, through_polyglot=True, least_moves=4):
            self.assertLessEqual(took, 1000 + FIXED_TIME_SLACK_MS)


if __name__ == "__main__":
    if len(sys.argv) > 3 and sys.argv[1] == "--measure":
        sys.exit(run_measured(sys.argv[2], sys.argv[3:]))
    unittest.main(verbosity=2)
