#!/usr/bin/env python3
"""Input that arrives while the engine searches, through a pipe: every
command word in one table, with what it must do to a search that would
otherwise run for minutes (sd 30). Some end it and play ("?"), some end it
without its move and are then carried out in order (checked by what a
follow-up shows), the rest leave it alone ("ping" is answered after the
move). Also: the end of input, over-long lines, and no processor time used
while the engine waits for input."""
import os
import re
import select
import subprocess
import time
import unittest

ENGINE = os.environ.get("VELMIRA_BIN", "build/velmira")
THINKING = re.compile(r"^\d+ -?\d+ \d+ \d+    ")
MOVE = re.compile(r"^move ([a-h][1-8][a-h][1-8][nbrq]?)  $")

# The engine plays white and thinks: the first search after "new", and a
# search with moves in the record (for take-backs and side changes).
FIRST = ["new", "sd 30", "go"]
MOVES = ["new", "force", "e2e4", "e7e5", "sd 30", "go"]
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"   # a1a8 mates
EDIT_MATE_IN_ONE = ["edit", "#", "Kg1", "Ra1", "Pf2", "Pg2", "Ph2", "c", "Kg8", "Pf7", "Pg7", "Ph7", "."]
LONG_SETBOARD = "setboard " + "8/" * 200 + " w"

# Lines that leave the search alone: (start, lines, lines expected after the move).
GOES_ON = [
    (FIRST, ["ping 5"], ["pong 5"]),
    (FIRST, ["post"], []), (FIRST, ["nopost"], []), (FIRST, ["hard"], []), (FIRST, ["easy"], []),
    (FIRST, ["otim 5000"], []), (FIRST, ["time 5000"], []), (FIRST, ["computer"], []),
    (FIRST, ["name Fairy-Max 5.0b"], []), (FIRST, ["rating 2100 1900"], []), (FIRST, ["ics -"], []),
    (FIRST, ["accepted setboard"], []), (FIRST, ["rejected variants"], []),
    (FIRST, ["random"], []), (FIRST, ["draw"], []), (FIRST, ["."], []),
    (MOVES, ["ping 6", "post", "otim 100"], ["pong 6"]),
    (FIRST, [LONG_SETBOARD], ["Error (line too long): setboard"]),
]


def replies(lines):
    return [m.group(1) for m in map(MOVE.match, lines) if m]


def errors(lines):
    return [l for l in lines if l.startswith("Error")]


def no_move_no_error(lines):
    return not replies(lines) and not errors(lines)


def a_reply(lines):
    return len(replies(lines)) == 1 and not errors(lines)


def mates(lines):
    return replies(lines) == ["a1a8"] and not errors(lines)


# Lines that end the search without its move, then are carried out:
# (start, lines, follow-up, what the follow-up must show).
DISCARDS = [
    (FIRST, ["force"], ["e2e4", "e7e5"], no_move_no_error),
    (FIRST, ["new"], ["sd 2", "e2e4"], a_reply),
    (FIRST, ["result 1-0 {White mates}"], [], no_move_no_error),
    (MOVES, ["undo"], ["sd 1", "e7e5"], a_reply),
    (MOVES, ["remove"], ["e2e4"], no_move_no_error),
    (FIRST, ["setboard " + MATE_IN_ONE], ["sd 2", "go"], mates),
    (FIRST, EDIT_MATE_IN_ONE, ["sd 2", "go"], mates),
    (MOVES, ["white"], ["sd 1", "g1f3"], a_reply),
    (MOVES, ["black"], ["sd 1", "b8c6"], a_reply),
    (FIRST, ["playother"], ["sd 1", "e2e4"], a_reply),
    (FIRST, ["sd 1"], ["go"], a_reply),
    (FIRST, ["st 0.05"], ["go"], a_reply),
    (FIRST, ["level 40 0:01 0"], ["time 100", "otim 100", "go"], a_reply),
    (FIRST, ["e2e4"], ["sd 1", "e7e5"], a_reply),
]

QUIET = 0.25   # how long a search that goes on must stay silent


class Engine:
    def __init__(self, start):
        self.proc = subprocess.Popen([ENGINE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, bufsize=0)
        self.pending = b""
        self.send("xboard", "protover 2", "ping 1")
        self.until("pong 1")
        self.send(*start)

    def send(self, *lines):
        self.proc.stdin.write(b"".join(l.encode("latin-1") + b"\n" for l in lines))

    def line(self, timeout):
        """The next line other than a thinking line (or the empty line that an
        aborted search prints in its place), or None after `timeout` s."""
        deadline = time.monotonic() + timeout
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                text = line.decode("latin-1")
                if text and not THINKING.match(text):
                    return text
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            if select.select([self.proc.stdout], [], [], left)[0]:
                chunk = os.read(self.proc.stdout.fileno(), 65536)
                if not chunk:
                    return None
                self.pending += chunk

    def until(self, last, timeout=20):
        lines = []
        while True:
            text = self.line(timeout)
            assert text is not None, "no %r within %d s; have %r" % (last, timeout, lines)
            if text == last:
                return lines
            lines.append(text)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        for f in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            f.close()


class SearchInput(unittest.TestCase):
    def engine(self, start):
        e = Engine(start)
        self.addCleanup(e.close)
        time.sleep(0.05)   # the search is running
        return e

    def test_lines_that_leave_the_search_alone(self):
        for start, lines, after in GOES_ON:
            with self.subTest(lines=lines[0][:40]):
                e = self.engine(start)
                e.send(*lines)
                e.send("ping 99")
                self.assertIsNone(e.line(QUIET))
                e.send("?")
                got = e.until("pong 99")
                self.assertEqual(len(replies(got[:1])), 1, got)
                self.assertEqual(got[1:], after)

    def test_hint_and_book_wait_for_the_move(self):
        e = self.engine(FIRST)
        e.send("hint", "bk", "ping 99")
        self.assertIsNone(e.line(QUIET))
        e.send("?")
        got = e.until("pong 99")
        self.assertEqual(len(replies(got[:1])), 1, got)
        self.assertRegex(got[1], r"^Hint: [a-h][1-8][a-h][1-8][qrbn]?$")
        self.assertEqual(got[2:], [])   # bk: no book is open

    def test_question_mark_plays_the_best_move_so_far(self):
        e = self.engine(FIRST)
        e.send("?")
        started = time.monotonic()
        self.assertEqual(len(replies([e.line(5) or ""])), 1)
        self.assertLess(time.monotonic() - started, 5)
        e.send("ping 2")
        self.assertEqual(e.until("pong 2"), [])

    def test_lines_that_end_the_search_without_its_move(self):
        for start, lines, follow_up, check in DISCARDS:
            with self.subTest(lines=lines[0]):
                e = self.engine(start)
                e.send(*lines)
                e.send("ping 98")
                got = e.until("pong 98", 5)
                self.assertEqual(got, [])   # no move, no message
                e.send(*follow_up)
                e.send("ping 99")
                got = e.until("pong 99", 10)
                self.assertTrue(check(got), got)

    def test_pings_never_change_a_fixed_depth_game(self):
        def game(pings):
            e = self.engine(["new", "sd 6"])
            moves = []
            for n in range(24):   # the engine plays both sides
                e.send("go")
                if pings:
                    e.send("ping %d" % n)
                moves += replies([e.line(30) or ""])
                if pings:
                    self.assertEqual(e.line(10), "pong %d" % n)
            return moves
        plain = game(False)
        self.assertEqual(len(plain), 24)
        self.assertEqual(game(True), plain)

    def test_budgets_too_short_for_a_search_still_complete_iteration_1(self):
        # The first move of the sorted list (d2d5 here, or b1a3 from the
        # start) would be played without a search; iteration 1 finds the
        # move that a depth of one finds.
        fens = ["4k3/8/8/3q4/8/8/3R4/3K4 w - -", "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - -",
                "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"]
        for fen in fens:
            moves = {}
            for name, budget in [("sd 1", ["sd 1"]), ("sd 0", ["sd 0"]), ("sd -3", ["sd -3"]), ("st 0", ["st 0"]),
                                 ("time 0", ["level 0 1 0", "time 0", "otim 100"])]:
                e = self.engine(["force", "setboard " + fen] + budget + ["go"])
                moves[name] = replies([e.line(10) or ""])
            self.assertEqual(set(map(tuple, moves.values())), {tuple(moves["sd 1"])}, (fen, moves))
            self.assertEqual(len(moves["sd 1"]), 1, fen)

    def test_a_refused_position_keeps_the_time_per_move(self):
        for lines in (["setboard 8/8/8/8/8/8/8/8 w"], ["edit", "#", "Ke1", "."]):
            with self.subTest(lines=lines[0]):
                e = self.engine(["st 0.05"] + lines + ["go"])
                # (the editor still answers with the console's message)
                self.assertIn(e.line(5), ("tellusererror Illegal position", "ERROR, POSICION ILEGAL "))
                self.assertEqual(len(replies([e.line(2) or ""])), 1)

    def test_a_deep_depth_limit_ends_at_the_deepest_iteration(self):
        e = self.engine(["force", "setboard 4k3/8/8/8/8/8/8/4K3 w - -", "sd 99999", "go"])
        self.assertEqual(len(replies([e.line(20) or ""])), 1)

    def test_quit_and_end_of_input_end_the_search_and_the_program(self):
        for how in ("quit", "end of input"):
            with self.subTest(how=how):
                e = self.engine(FIRST)
                if how == "quit":
                    e.send("quit")
                else:
                    e.proc.stdin.close()
                status = e.proc.wait(5)
                self.assertEqual(status, 0)
                rest = e.pending + e.proc.stdout.read()
                self.assertNotIn(b"move ", rest)
                self.assertEqual(e.proc.stderr.read(), b"")

    def test_over_long_lines_run_no_command(self):
        e = self.engine(["force"])
        # the tail of the long line would be "ping 7" if it were cut into pieces
        e.send("setboard " + " " * 300 + "ping 7", "ping 8")
        self.assertEqual(e.until("pong 8"), ["Error (line too long): setboard"])
        e.send("x" * 100000 + "e2e4", "e2e4", "ping 9")
        self.assertEqual(e.until("pong 9"), ["Error (line too long): " + "x" * 255])

    def test_no_processor_time_while_waiting(self):
        e = self.engine(["force"])
        ticks = os.sysconf("SC_CLK_TCK")

        def used():
            with open("/proc/%d/stat" % e.proc.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / ticks

        before = used()
        time.sleep(1.0)
        self.assertLess(used() - before, 0.05)


if __name__ == "__main__":
    unittest.main(verbosity=2)
