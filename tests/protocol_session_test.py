#!/usr/bin/env python3
"""The engine under an interface's commands, through a pipe: hand-shake,
every command of the protocol table, set-up, take-backs and the time limits."""
import os
import re
import sys
import time
import unittest

from harness import SANITIZED, TABLES_BUILT_IN, XboardSession

FEATURES = ([
    'feature name=0 myname="Velmira_II 1.08c ZO"',
    "feature setboard=1 playother=1 colors=0 reuse=0",
    "feature analyze=1 ping=1 draw=0 variants=\"normal\"",
    "feature memory=1 smp=1 nps=0",
] + (['feature egt="syzygy"'] if TABLES_BUILT_IN else []) + [
    'feature option="Clear Hash -button"',
    'feature option="MultiPV -spin 1 1 256"',
    'feature option="OwnBook -check 0"',
    'feature option="BookFile -file "',
    'feature option="Book Best Move -check 0"',
    'feature option="UCI_LimitStrength -check 0"',
    'feature option="UCI_Elo -spin 1950 1000 1950"',
] + ([
    'feature option="SyzygyProbeDepth -spin 1 1 100"',
    'feature option="Syzygy50MoveRule -check 1"',
    'feature option="SyzygyProbeLimit -spin 7 0 7"',
] if TABLES_BUILT_IN else []) + [
    "feature sigint=0 sigterm=0 ics=0 done=1",
])
BLACK_FIRST_REPLIES = ({f + "7" + f + "6" for f in "abcdefgh"} | {f + "7" + f + "5" for f in "abcdefgh"}
                       | {"b8a6", "b8c6", "g8f6", "g8h6"})
THINKING = re.compile(r"^(\d+) (-?\d+) (\d+) (\d+)    ([a-h][1-8]-[a-h][1-8] )*$")
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1"   # Ra1-a8 mates


class Session(unittest.TestCase):
    def setUp(self):
        self.engine = XboardSession()

    def tearDown(self):
        err = self.engine.close()
        self.assertEqual(err, b"", "the engine wrote to standard error")

    def test_handshake_and_ping(self):
        e = self.engine
        self.assertEqual(e.exchange("protover 2"), FEATURES)
        for command, answer in [("ping 7", "pong 7"), ("ping", "pong 0"),
                                ("ping -12", "pong -12"), ("ping 3 4", "pong 3")]:
            e.send(command)
            self.assertEqual(e.read_line(10), answer)

    def test_unknown_words_and_illegal_moves(self):
        e = self.engine
        cases = [("Hello", "hello"), ("e2e5", "e2e5"), ("E2E5", "e2e5"),
                 ("usermove e2e5", "e2e5"), ("e2", "e2"), ("Quit", "quit"), ("i9i8", "i9i8"),
                 ("e2-e4", "e2-e4")]
        for word, shown in cases:
            self.assertEqual(e.exchange(word), ["Error (unknown command): %s" % shown], word)

    def test_quiet_commands(self):
        e = self.engine
        quiet = ["accepted setboard", "rejected name", "xboard", "easy", "hard", "post", "nopost",
                 ".", "pause", "resume", "draw", "rating 2000 1800", "?", "computer", "random",
                 "exit", "result 1-0 {White mates}", "result 1/2-1/2 {Draw}", "",
                 "    ", "force", "new", "level 40 5 0", "st 3", "sd 4", "time 100", "otim 100",
                 "white", "black", "playother", "undo", "remove", "memory 8", "cores 1", "option MultiPV=1"]
        self.assertEqual(e.exchange(*quiet), [])

    def test_engine_defined_options(self):
        e = self.engine
        errors = [("option Nope=3", "Error (unknown option): Nope"), ("option", "Error (unknown option): "),
                  ("option clear hash", "Error (unknown option): clear hash"),
                  ("option =1", "Error (unknown option): "),
                  ("option OwnBook=2", "Error (bad option value): option OwnBook=2"),
                  ("option OwnBook", "Error (bad option value): option OwnBook"),
                  ("option OwnBook=yes", "Error (bad option value): option OwnBook=yes"),
                  ("option Book Best Move = 1x", "Error (bad option value): option Book Best Move = 1x")]
        for line, answer in errors:
            self.assertEqual(e.exchange(line), [answer], line)

        # The button empties the hash table: a search that follows it costs
        # as much as the first one, not as little as a repeat.
        def nodes(lines):
            return [int(THINKING.match(l).group(4)) for l in lines if THINKING.match(l)][-1]
        first = nodes(e.exchange("new", "force", "sd 7", "go", timeout=120))
        repeat = nodes(e.exchange("force", "undo", "go", timeout=120))
        self.assertEqual(e.exchange("force", "undo", "option Clear Hash"), [])
        cleared = nodes(e.exchange("go", timeout=120))
        self.assertLess(2 * repeat, first)
        self.assertGreater(cleared, 2 * repeat)
        self.assertEqual(e.exchange("option   Clear Hash  "), [])

    def test_force_then_go(self):
        e = self.engine
        self.assertEqual(e.exchange("new", "force", "e2e4"), [])
        moves = e.move_lines(e.exchange("sd 3", "go"))
        self.assertEqual(len(moves), 1)
        self.assertIn(moves[0], BLACK_FIRST_REPLIES)

    def test_engine_answers_moves_of_its_opponent(self):
        e = self.engine
        lines = e.exchange("new", "sd 2", "e2e4")
        self.assertEqual(len(e.move_lines(lines)), 1, lines)
        self.assertIn(e.move_lines(lines)[0], BLACK_FIRST_REPLIES)
        for line in lines:
            self.assertTrue(line.startswith("move ") or THINKING.match(line), line)

    def test_move_line_format_and_thinking_lines(self):
        e = self.engine
        e.send("new", "st 1", "go")
        lines = e.lines_until(lambda l: l.startswith("move "))
        depths = []
        for line in lines:
            if line == "":
                continue     # the line of a search that was stopped inside it
            m = THINKING.match(line)
            self.assertTrue(m, "not a thinking line: %r" % line)
            depths.append(int(m.group(1)))
            self.assertLessEqual(len(m.group(0).split("    ")[1].split()), 12)
        if not SANITIZED:
            self.assertTrue(depths, "no thinking line in one second")
        self.assertEqual(depths, sorted(depths))
        self.assertTrue(all(d >= 6 for d in depths))

    def test_sd_limits_the_depth(self):
        e = self.engine
        lines = e.exchange("new", "sd 7", "go", timeout=120)
        depths = {int(THINKING.match(l).group(1)) for l in lines if THINKING.match(l)}
        self.assertEqual(len(e.move_lines(lines)), 1)
        self.assertTrue(depths <= {6, 7}, depths)
        self.assertEqual(e.move_lines(e.exchange("sd 1", "e7e5")).__len__(), 1)

    def test_setboard_accepted_and_refused(self):
        e = self.engine
        self.assertEqual(e.searched_move("setboard " + MATE_IN_ONE, "sd 3", "go"), "a1a8")
        for fen in ["8/8/8/8/8/8/8/K7 w - -", "rnbqkbnr/ppp", "", "7k/8/8/8/8/8/8/8 b - -"]:
            lines = e.exchange("force", "setboard " + fen)
            self.assertEqual(lines, ["tellusererror Illegal position"], fen)
            # a new game stands on the board
            self.assertEqual(e.exchange("force", "e2e4", "e7e5"), [], fen)
        self.assertEqual(e.exchange("setboard"), ["tellusererror Illegal position"])

    def test_setboard_without_a_side_to_move_is_refused(self):
        # after a position with black to move, a record that does not say
        # who moves must not leave black on move in the new position
        e = self.engine
        mate_board = MATE_IN_ONE.split()[0]
        for side in ["", " ", " x - -", " W - -", " wb - -", " - - -"]:
            self.assertEqual(e.exchange("force", "setboard 4k3/8/8/8/8/8/8/4K3 b - -"), [])
            lines = e.exchange("force", "setboard " + mate_board + side)
            self.assertEqual(lines, ["tellusererror Illegal position"], repr(side))
            self.assertEqual(e.exchange("force", "e2e4", "e7e5"), [], "a new game stands on the board")
        self.assertEqual(e.exchange("force", "setboard 4k3/8/8/8/8/8/8/4K3 b - -"), [])
        self.assertEqual(e.searched_move("setboard " + mate_board + " w", "sd 3", "go"), "a1a8")

    def test_edit(self):
        e = self.engine
        tokens = ["#", "Kg1", "Ra1", "Pf2", "Pg2", "Ph2", "c", "Kg8", "Pf7", "Pg7", "Ph7", "."]
        self.assertEqual(e.exchange("new", "force", "edit", *tokens), [])
        self.assertEqual(e.searched_move("sd 3", "go"), "a1a8")
        lines = e.exchange("force", "edit", "#", "Ke1", ".")
        self.assertEqual(lines, ["ERROR, POSICION ILEGAL "])
        self.assertEqual(e.exchange("force", "e2e4"), [])

    def test_promotion_letters(self):
        e = self.engine
        # After the promotion the new piece moves once more; the second
        # move is only legal for the piece the letter asks for.
        fen = "k7/4P3/8/8/8/8/8/7K w - -"
        cases = [("e7e8n", "e8d6", "e8e1"), ("e7e8b", "e8h5", "e8e1"),
                 ("e7e8r", "e8e1", "e8h5"), ("e7e8q", "e8e1", "e8d6"), ("e7e8", "e8h5", "e8d6")]
        for promotion, legal, illegal in cases:
            lines = e.exchange("force", "setboard " + fen, promotion, "a8b7", legal)
            self.assertEqual(lines, [], promotion)
            lines = e.exchange("force", "setboard " + fen, promotion, "a8b7", illegal)
            self.assertEqual(lines, ["Error (unknown command): " + illegal], promotion)

    def test_king_left_in_check(self):
        e = self.engine
        lines = e.exchange("force", "setboard 4k3/4r3/8/8/8/8/4B3/4K3 w - -", "e2d3")
        self.assertEqual(lines, ["", "Rey blanco en e1 en jaque", "Error (unknown command): e2d3"])
        self.assertEqual(e.exchange("e1d1"), [])

    def test_take_backs(self):
        e = self.engine
        # each time the take-back must leave the same side to move as the
        # interface has, so the last move is legal again
        cases = [(["e2e4"], "undo", "e2e4"), (["e2e4", "e7e5"], "undo", "e7e5"),
                 (["e2e4", "e7e5"], "remove", "e2e4"), (["e2e4", "e7e5", "g1f3"], "remove", "e7e5")]
        for moves, command, again in cases:
            self.assertEqual(e.exchange("new", "force", *moves, command, again), [], command)
        self.assertEqual(e.exchange("new", "force", "e2e4", "remove", "e7e5"), [])

    def test_sides(self):
        e = self.engine
        # "white" puts white on move with the engine as black
        lines = e.exchange("new", "sd 2", "force", "e2e4", "white", "d2d4")
        self.assertEqual(lines, [])
        self.assertEqual(len(e.move_lines(e.exchange("new", "sd 2", "white", "e2e4"))), 1)
        lines = e.exchange("new", "sd 2", "black", "e7e5")   # the engine plays white now
        self.assertEqual(len(e.move_lines(lines)), 1)
        lines = e.exchange("new", "sd 2", "force", "e2e4", "playother")
        self.assertEqual(lines, [])
        self.assertEqual(len(e.move_lines(e.exchange("e7e5"))), 1)
        # go makes the engine take the side on move
        self.assertEqual(e.searched_move("setboard " + MATE_IN_ONE, "force", "sd 3", "go"), "a1a8")

    def test_game_end_reports(self):
        e = self.engine
        self.assertEqual(e.exchange("setboard k7/2Q5/1K6/8/8/8/8/8 b - -", "go"),
                         ["1/2-1/2 {Stalemate}"])
        self.assertEqual(e.exchange("setboard k7/1Q6/1K6/8/8/8/8/8 b - -", "go"), [])

    @unittest.skipIf(SANITIZED, "timing under the sanitizers is not the engine's")
    def test_fixed_time_per_move(self):
        e = self.engine
        cases = [
            # commands, fastest and slowest move in seconds
            (["new", "st 1"], 0.55, 1.15),
            (["new", "st 0.5"], 0.25, 0.65),
            (["new", "level 0 5 0", "st 1", "otim 100", "time 100"], 0.55, 1.15),
            (["new", "st 1", "level 0 1 0", "otim 1000", "time 100"], 0.0, 0.3),
        ]
        for commands, fastest, slowest in cases:
            e.exchange(*commands)
            start = time.monotonic()
            e.send("go")
            e.lines_until(lambda l: l.startswith("move "))
            took = time.monotonic() - start
            self.assertGreaterEqual(took, fastest, commands)
            self.assertLessEqual(took, slowest, commands)

    def test_quit_ends_with_status_zero(self):
        e = self.engine
        e.send("quit")
        self.assertEqual(e.proc.wait(10), 0)

    def test_end_of_input_ends_the_program(self):
        e = self.engine
        e.exchange("new", "force", "e2e4")
        e.proc.stdin.close()
        self.assertEqual(e.proc.wait(10), 0)
        self.assertEqual(e.pending + e.proc.stdout.read(), b"")
        e.proc.stdin = open(os.devnull, "wb")


if __name__ == "__main__":
    unittest.main(verbosity=2)
