#!/usr/bin/env python3
"""How a UCI search ends, through a pipe: the end of input ends every search
and the process at once (in the console and under xboard too); the budget
of a short clock keeps the interface's lag back once, uses the increment,
gives every move some real search and never outlasts the clock; with only
the opponent's clock the search is still timed; a node limit does not
answer an infinite or pondering search before stop or ponderhit; a time per
move is used on any number of threads; bestmove is the move of the last
line printed."""
import re
import subprocess
import time
import unittest

from harness import ENGINE, PROMPT, SANITIZED, SLOWDOWN, UciEngine, XboardSession

MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
# after ucinewgame, go nodes 150000 used to answer with the move of depth 5
# although the last lines showed another
NODE_LIMITED = "3qkbnr/r1ppp3/b6p/pp3pN1/Pn2N1p1/1P1P2PP/2P1PP2/R1BQKB1R b Qk - 1 13"
BUDGET = re.compile(r"^info string go: budget (\d+) ms(?: fixed)?, clock limit (\d+) ms")
# The longest an answer may take past what the engine was allowed.
SLACK = 0.15 * SLOWDOWN


def ms_since(start):
    return (time.monotonic() - start) * 1000


def wait_for_exit(proc, timeout):
    """Seconds the process took to end after now, or None when it did not."""
    start = time.monotonic()
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
        return None
    return time.monotonic() - start


class EndOfInput(unittest.TestCase):
    """The interface that started the engine has gone: nothing is to run on."""

    GOES = ["go", "go depth 40", "go movetime 100000", "go wtime 600000 btime 600000",
            "go wtime 600000 btime 600000 movestogo 40", "go nodes 1000000000", "go mate 30",
            "go infinite", "go ponder wtime 600000 btime 600000", "go depth 40 searchmoves e1g1 a2a3"]

    def ends_at_once(self, engine, what):
        time.sleep(0.3)                      # the search is under way
        engine.proc.stdin.close()
        took = wait_for_exit(engine.proc, 10)
        self.assertIsNotNone(took, "%s: still running 10 s after the end of input" % what)
        self.assertLess(took, SLACK, what)
        self.assertEqual(engine.proc.returncode, 0, what)

    def test_every_uci_search(self):
        for threads in (1, 2):
            for go in self.GOES:
                e = UciEngine()
                try:
                    e.exchange("setoption name Threads value %d" % threads, "position fen " + MIDDLEGAME)
                    e.send(go)
                    self.ends_at_once(e, "%s on %d threads" % (go, threads))
                    rest = (e.pending + e.proc.stdout.read()).decode("latin-1").splitlines()
                    self.assertTrue(rest and rest[-1].startswith("bestmove "), (go, rest[-3:]))
                finally:
                    e.close()

    def test_lines_waiting_behind_the_search(self):
        # the searches still waiting are answered too, each at once
        e = UciEngine()
        try:
            e.exchange("position fen " + MIDDLEGAME)
            e.send("go depth 40", "position startpos", "go depth 40", "go movetime 100000")
            self.ends_at_once(e, "three searches")
            rest = (e.pending + e.proc.stdout.read()).decode("latin-1").splitlines()
            self.assertEqual(sum(l.startswith("bestmove ") for l in rest), 3, rest)
        finally:
            e.close()

    def test_console_and_xboard_searches(self):
        x = XboardSession()
        try:
            x.exchange("new", "force", "setboard " + MIDDLEGAME, "st 100")
            x.send("go")
            self.ends_at_once(x, "xboard st 100")
        finally:
            x.close()
        console = subprocess.Popen([ENGINE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            console.stdin.write(b"n\n100\ngo\n")   # a level of 100 s a move
            console.stdin.flush()
            time.sleep(0.3)
            console.stdin.close()
            took = wait_for_exit(console, 10)
            self.assertIsNotNone(took, "console: still running 10 s after the end of input")
            self.assertLess(took, SLACK)
            self.assertEqual(console.returncode, 0)
            out = console.stdout.read()
            self.assertIn(b"Mi jugada: ", out)
            self.assertTrue(out.endswith(PROMPT), out[-200:])
        finally:
            if console.poll() is None:
                console.kill()
            console.wait()
            console.stdout.close()
            console.stderr.close()


class Budgets(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()
        self.engine.exchange("debug on")

    def tearDown(self):
        self.engine.close()

    def budget(self, go, position="startpos", depth=" depth 1"):
        """(budget, clock limit) the engine takes for the go, and the search's
        lines; the search itself goes to `depth` only."""
        infos, _, _, notes = self.engine.search("position " + position, go + depth)
        for note in notes:
            m = BUDGET.match(note)
            if m:
                return int(m.group(1)), int(m.group(2)), infos
        raise AssertionError("no budget note in %r" % notes)

    def test_short_clocks(self):
        # clock, the least budget and the most the clock limit may be, with
        # the default Move Overhead of 30 ms: the lag comes off the clock
        # once, the increment is spent, the floor is real search time
        cases = [
            ("go wtime 500 btime 500 winc 5 binc 5", 15, 470),
            ("go wtime 1000 btime 1000", 25, 970),
            ("go wtime 50 btime 50 winc 1000 binc 1000", 5, 20),
            ("go wtime 300 btime 300 winc 100 binc 100", 50, 270),
            ("go wtime 2000 btime 2000 movestogo 40", 50, 1970),
            ("go wtime 150 btime 150 movestogo 1", 50, 120),
        ]
        for go, least, most_limit in cases:
            budget, limit, _ = self.budget(go)
            self.assertGreaterEqual(budget, least, go)
            self.assertLessEqual(limit, most_limit, go)
            self.assertLessEqual(budget, limit, go)

    def test_the_clock_limit_leaves_the_lag_on_the_clock(self):
        for overhead in (0, 30, 100):
            self.engine.exchange("setoption name Move Overhead value %d" % overhead)
            for clock in (0, 1, 5, 10, 20, 35, 50, 80, 130, 200, 350, 500, 1000, 5000, 60000):
                for extra in ("", " winc 50 binc 50", " movestogo 1", " movestogo 3", " movestogo 30"):
                    go = "go wtime %d btime %d%s" % (clock, clock, extra)
                    budget, limit, _ = self.budget(go)
                    what = "%s, overhead %d" % (go, overhead)
                    self.assertLessEqual(budget, limit, what)
                    if clock - overhead >= min(clock // 4, 10):   # (a limit of 1 ms is the least there is)
                        self.assertLessEqual(limit + overhead, max(clock, overhead + 1), what)
                    else:   # the lag would take the clock: a little search all the same
                        self.assertLessEqual(limit, max(1, clock // 4), what)
        self.engine.exchange("setoption name Move Overhead value 30")

    def test_a_short_clock_still_searches(self):
        if SANITIZED:
            self.skipTest("the sanitizers' build is too slow to say how deep a move gets")
        _, _, infos = self.budget("go wtime 500 btime 500 winc 5 binc 5", "fen " + MIDDLEGAME, "")
        self.assertGreaterEqual(infos[-1].depth, 4, "no search of depth 1 at 0.5 s a game")

    def test_only_the_opponents_clock(self):
        # black to move, white's clock given alone: a timed search all the same
        start = time.monotonic()
        budget, limit, _ = self.budget("go wtime 1000 winc 10", "startpos moves e2e4", "")
        self.assertLess(ms_since(start), 1000 + 1000 * SLACK)
        self.assertLess(budget, 1000)
        self.assertLess(limit, 1000)


class Answers(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()

    def tearDown(self):
        self.engine.close()

    def test_node_limit_under_infinite_and_ponder(self):
        e = self.engine
        e.exchange("setoption name Ponder value true")
        for go in ["go infinite nodes 20000", "go ponder nodes 20000 wtime 10000 btime 10000",
                   "go infinite depth 3", "go infinite mate 1"]:
            e.send("position fen " + MIDDLEGAME, go)
            self.assertIsNone(e.bestmove_within(1.0), "%s: bestmove before stop or ponderhit" % go)
            if "ponder" in go:
                _, best, _, _ = e.search("ponderhit")
            else:
                _, best, _, _ = e.search("stop")
            self.assertNotEqual(best, "0000", go)
        # a node limit alone answers as soon as it is reached
        e.send("position fen " + MIDDLEGAME, "go nodes 20000")
        self.assertIsNotNone(e.bestmove_within(10 * SLOWDOWN))

    def test_a_time_per_move_is_used_on_any_number_of_threads(self):
        if SANITIZED:
            self.skipTest("timing under the sanitizers says nothing")
        e = self.engine
        for threads in (1, 4):
            e.exchange("setoption name Threads value %d" % threads)
            for movetime in (1000, 2000):
                e.exchange("ucinewgame", "position startpos")
                start = time.monotonic()
                e.search("go movetime %d" % movetime)
                took = ms_since(start)
                what = "movetime %d on %d threads" % (movetime, threads)
                # the whole time less the margin kept in hand (50 ms at most)
                self.assertGreaterEqual(took, movetime - 50 - 10, what)
                self.assertLess(took, movetime + 1000 * SLACK, what)

    def test_bestmove_is_the_move_of_the_last_line(self):
        e = self.engine
        cases = [("fen " + NODE_LIMITED, "go nodes 150000"), ("fen " + MIDDLEGAME, "go nodes 77777"),
                 ("startpos", "go nodes 123456"), ("startpos moves e2e4 c7c5", "go movetime 300"),
                 ("fen " + MIDDLEGAME, "go wtime 3000 btime 3000"), ("fen " + NODE_LIMITED, "go depth 7")]
        for threads in (1, 2):
            e.exchange("setoption name Threads value %d" % threads)
            for position, go in cases:
                e.exchange("ucinewgame")
                infos, best, ponder, _ = e.search("position " + position, go)
                what = "%s, %s on %d threads" % (position, go, threads)
                self.assertTrue(infos, what)
                self.assertEqual(infos[-1].pv[0], best, what)
                if len(infos[-1].pv) > 1:
                    self.assertEqual(infos[-1].pv[1], ponder, what)


if __name__ == "__main__":
    unittest.main()
