#!/usr/bin/env python3
"""The engine in UCI mode under a GUI's commands, through a pipe: the entry
from the console, every command, the options, positions and move lists good
and bad, every go limit, stop/isready/ponderhit while searching and the end
of the process. Only UCI lines may reach standard output."""
import os
import resource
import statistics
import sys
import time
import unittest

from harness import ID_LINES, OPTION_LINES, SANITIZED, WINE, UciEngine, check_uci_line
from harness import search as bench_search

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
FIDELITY_FENS = [
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1",
]
MATE_IN_ONE = "6k1/5ppp/8/8/8/8/5PPP/1R4K1 w - - 0 1"     # b1b8
MATE_IN_TWO = "7k/8/5K2/8/8/8/8/Q7 w - - 0 1"             # a1g1, then g1g7
CHECKMATED = "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1"
STALEMATED = "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"
ROOK_ENDING = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1"
FOOLS_MATE = "startpos moves f2f3 e7e5 g2g4"                # black mates with d8h4
SLACK_MS = 150


def ms_since(start):
    return (time.monotonic() - start) * 1000


class UciSession(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()

    def tearDown(self):
        self.engine.close()

    def search(self, *commands, timeout=120):
        return self.engine.search(*commands, timeout=timeout)

    def best(self, position, go="go depth 3"):
        _, move, _, _ = self.search("position " + position, go)
        return move

    def assert_position_is(self, position_words, expected_best, go="go depth 3"):
        """The position on the board is the one whose best move is known."""
        _, move, _, _ = self.search(go)
        self.assertEqual(move, expected_best, position_words)

    def test_entry_and_identity(self):
        e = self.engine
        self.assertEqual(e.handshake, ID_LINES + OPTION_LINES)
        self.assertEqual(e.exchange("uci"), ID_LINES + OPTION_LINES + ["uciok"])
        self.assertEqual(e.exchange("debug on", "debug off", "register later", "register name x code y",
                                    "stop", "ponderhit", "", "   \t  "), [])
        # the word of the console, in any case
        for word in ["UCI", "Uci"]:
            other = UciEngine(word)
            self.assertEqual(other.handshake, ID_LINES + OPTION_LINES, word)
            other.close()

    def test_words_blanks_and_unknown_commands(self):
        e = self.engine
        e.send("\t  isready \r")
        self.assertEqual(e.read_line(10), "readyok")
        e.send("joho isready")
        self.assertEqual(e.lines_until(lambda l: l == "readyok"), ["info string ignored: joho"])
        for line in ["hello", "xboard", "protover 2", "QUIT", "Isready", "e2e4", "go!"]:
            lines = e.exchange(line)
            self.assertEqual(len(lines), 1, line)
            self.assertTrue(lines[0].startswith("info string unknown command ignored: "), lines)
        self.assertEqual(e.exchange("debug maybe"), ["info string debug takes on or off; ignored"])
        _, move, _, _ = self.search("position\tfen  " + MATE_IN_ONE.replace(" ", " \t "), "go \t depth\t2\r")
        self.assertEqual(move, "b1b8")

    def test_options(self):
        e = self.engine
        quiet = ["setoption name Hash value 16", "setoption name hash value 32", "setoption name HASH value 1",
                 "setoption name Clear Hash", "setoption name clear   hash value whatever",
                 "setoption name Ponder value true", "setoption name ponder value FALSE",
                 "setoption name Move Overhead value 0", "setoption name move overhead value 5000",
                 "setoption name Move Overhead value 30", "setoption name Hash value 32 "]
        self.assertEqual(e.exchange(*quiet), [])
        refused = [
            ("setoption name Threadz value 2", "unknown option Threadz"),
            ("setoption name", "setoption needs a name"),
            ("setoption value 3", "setoption needs a name"),
            ("setoption name Hash", "Hash needs a value"),
            ("setoption name Hash value", "Hash needs a value"),
            ("setoption name Hash value 0", "Hash must lie in 1..4096, not 0"),
            ("setoption name Hash value 4097", "Hash must lie in 1..4096, not 4097"),
            ("setoption name Hash value -5", "Hash must lie in 1..4096, not -5"),
            ("setoption name Hash value 99999999999999999999999", "Hash must lie in 1..4096"),
            ("setoption name Hash value 12MB", "Hash takes a whole number, not 12MB"),
            ("setoption name Hash value 1 2", "Hash takes a whole number, not 1 2"),
            ("setoption name Ponder value yes", "Ponder takes true or false, not yes"),
            ("setoption name Move Overhead value 5001", "Move Overhead must lie in 0..5000"),
            ("setoption name Move Overhead value -1", "Move Overhead must lie in 0..5000"),
            ("setoption name Move value 10", "unknown option Move"),
            ("setoption name Hash Hash value 8", "unknown option Hash Hash"),
        ]
        for command, note in refused:
            lines = e.exchange(command)
            self.assertEqual(len(lines), 1, command)
            self.assertTrue(lines[0].startswith("info string " + note), (command, lines))
            self.assertTrue(lines[0].endswith("nothing changed"), lines)

    def test_depth_search_is_the_bench_search(self):
        """ucinewgame, position fen F and go depth N search what bench searches,
        also after other sizes of the table were used."""
        e = self.engine
        e.exchange("setoption name Hash value 2")
        self.search("position startpos", "go depth 5")
        e.exchange("setoption name Hash value 32")
        for fen in FIDELITY_FENS:
            _, nodes, qnodes, _, move = bench_search(fen, depth=7)
            infos, best, _, _ = self.search("ucinewgame", "position fen " + fen, "go depth 7")
            self.assertEqual(infos[-1].nodes, nodes + qnodes, fen)
            self.assertEqual(infos[-1].depth, 7)
            self.assertEqual(best, move, fen)
            self.assertEqual(infos[-1].pv[0], best)

    def test_info_lines(self):
        infos, best, ponder, notes = self.search("position startpos", "go depth 6")
        self.assertEqual(notes, [])
        self.assertEqual([i.depth for i in infos], sorted(i.depth for i in infos))
        self.assertEqual({i.depth for i in infos}, set(range(1, 7)))
        for i in infos:
            self.assertGreaterEqual(i.seldepth, 1)
            self.assertLessEqual(i.hashfull, 1000)
        self.assertEqual([i.nodes for i in infos], sorted(i.nodes for i in infos))
        self.assertEqual(infos[-1].pv[:2], [best, ponder])
        self.assertGreaterEqual(len(infos[-1].pv), 6, "the whole line, not cut")
        # mate scores in moves, from the side to move's view
        infos, best, _, _ = self.search("position fen " + MATE_IN_TWO, "go depth 5")
        self.assertEqual((best, infos[-1].mate, infos[-1].score), ("a1g1", True, 2))
        infos, best, _, _ = self.search("position fen 7k/8/5K2/8/8/8/8/6Q1 b - - 0 1", "go depth 5")
        self.assertEqual((best, infos[-1].mate, infos[-1].score), ("h8h7", True, -1))

    def test_positions_and_move_lists(self):
        e = self.engine
        self.assertEqual(self.best(FOOLS_MATE), "d8h4")
        self.assertEqual(self.best("fen " + MATE_IN_ONE, "go depth 2"), "b1b8")
        self.assertEqual(self.best("fen 6k1/5ppp/8/8/8/8/5PPP/1R4K1 w - -", "go depth 2"), "b1b8")
        self.assertEqual(self.best("startpos moves e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5 f3e5 c6e5",
                                   "go depth 1 searchmoves d2d4 b1c3"), "d2d4")
        # each last move is legal only if the one before it did all it should:
        # a knight's promotion, the rooks of both castlings, the pawn taken en passant
        for line in ["fen 7k/4P3/8/8/8/8/8/K7 w - - 0 1 moves e7e8n h8h7 e8d6",
                     "fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1g1 e8c8 f1f8 d8f8",
                     "fen 4k3/8/8/3pP3/8/8/8/3RK3 w - d6 0 1 moves e5d6 e8f8 d1d5"]:
            self.assertEqual(e.exchange("position " + line), [], line)

        e.send("position " + FOOLS_MATE)
        bad_fens = [
            "", "8/8/8/8/8/8/8/8", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",
            "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
            "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
            "rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNRR w KQkq - 0 1",
            "rnbqkbnr/pppxpppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKkq - 0 1",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 2",
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1",
        ]
        for fen in bad_fens:
            lines = e.exchange("position fen " + fen)
            self.assertEqual(len(lines), 1, fen)
            self.assertTrue(lines[0].startswith("info string malformed FEN ("), lines)
            self.assertTrue(lines[0].endswith("the position stays as it was"), lines)
        illegal_positions = [
            "8/8/8/8/8/8/8/K7 w - -", "k7/8/8/8/8/8/8/8 b - -", "kk6/8/8/8/8/8/8/K7 w - -",
            "k7/Q7/8/8/8/8/8/K7 w - -",                    # black not to move, in check
            "k7/8/8/8/8/8/8/K6P w - -", "kp6/8/8/8/8/8/8/K7 w - -",
            "k7/pppppppp/pppppppp/8/8/8/8/K7 w - -",       # 17 black men
        ]
        for fen in illegal_positions:
            lines = e.exchange("position fen " + fen)
            self.assertEqual(len(lines), 1, fen)
            self.assertTrue(lines[0].startswith("info string illegal position"), (fen, lines))
        self.assert_position_is(FOOLS_MATE, "d8h4")
        for line in ["position", "position garbage", "position moves e2e4"]:
            self.assertEqual(e.exchange(line), ["info string position needs startpos or fen; "
                                                "the position stays as it was"], line)
        self.assert_position_is(FOOLS_MATE, "d8h4")
        lines = e.exchange("position startpos junk moves e2e4")
        self.assertEqual(lines, ["info string ignored: junk"])
        self.assertEqual(self.best("startpos moves e2e4", "go depth 1 searchmoves e7e5 e2e4"), "e7e5")

        bad_lists = [
            ("f2f3 e7e5 g2g4 e1e3", 3), ("f2f3 e7e5 g2g4 d8h4 e2e4", 4), ("f2f3 e7e5 g2g4 E8E7", 3),
            ("f2f3 e7e5 g2g4 d8h4x", 3), ("f2f3 e7e5 g2g4 d8", 3), ("f2f3 e7e5 g2g4 i9h4", 3),
            ("f2f3 e7e5 g2g4 d8h4q", 3), ("f2f3 e7e5 g2g4 0000", 3), ("f2f3 e7e5 g2g4 moves", 3),
            ("e2e4 f7f6 d1h5 e8f7 a2a3", 3),             # a king walking into check
            ("e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1g1", 6),   # castling after the king has moved
        ]
        for moves, kept in bad_lists:
            lines = e.exchange("position startpos moves " + moves)
            self.assertEqual(len(lines), 1, moves)
            self.assertIn("after %d moves; the position keeps the moves before it" % kept, lines[0])
            if moves.startswith("f2f3") and kept == 3:
                self.assert_position_is(moves, "d8h4")
        # promotions need their letter, and only they take one
        for moves in ["e7e8", "e7e8k", "e7e8p"]:
            lines = e.exchange("position fen 7k/4P3/8/8/8/8/8/K7 w - - moves " + moves)
            self.assertIn("illegal move", lines[0], moves)
        lines = e.exchange("position fen 7k/4P3/8/8/8/8/8/K7 w - - moves e7e8r h8g7 e8e1")
        self.assertEqual(lines, [])
        lines = e.exchange("position fen 7k/4P3/8/8/8/8/8/K7 w - - moves e7e8b h8g7 e8e1")
        self.assertIn("illegal move e8e1 after 2 moves", lines[0])

    def test_repetitions_across_the_move_list(self):
        infos, _, _, _ = self.search("position fen " + ROOK_ENDING, "go depth 3 searchmoves a1a2")
        self.assertGreater(infos[-1].score, 300)
        infos, _, _, _ = self.search("position fen %s moves a1a2 e8d8 a2a1 d8e8" % ROOK_ENDING,
                                     "go depth 3 searchmoves a1a2")
        self.assertEqual(infos[-1].score, 0, "a1a2 repeats the position after the first a1a2")

    def test_no_legal_move(self):
        for fen in [CHECKMATED, STALEMATED]:
            infos, best, ponder, _ = self.search("position fen " + fen, "go depth 3")
            self.assertEqual((infos, best, ponder), ([], "0000", None))
            infos, best, _, _ = self.search("position fen " + fen, "go wtime 1000 btime 1000")
            self.assertEqual(best, "0000")
        e = self.engine
        e.send("position fen " + CHECKMATED, "go infinite")
        self.assertIsNone(e.bestmove_within(0.5), "no bestmove before stop")
        _, best, _, _ = self.search("stop")
        self.assertEqual(best, "0000")

    def test_go_limits(self):
        e = self.engine
        infos, best, _, _ = self.search("position startpos", "go depth 4 searchmoves a2a3 h2h3 a2a5 e7e5 junk")
        self.assertIn(best, ("a2a3", "h2h3"))
        self.assertTrue(all(i.pv[0] in ("a2a3", "h2h3") for i in infos))
        _, best, _, notes = self.search("go depth 2 searchmoves e7e5")
        self.assertIn("info string go: searchmoves without a legal move; every move is searched", notes)
        self.assertNotEqual(best, "0000")
        infos, _, _, _ = self.search("position startpos", "go nodes 30000")
        self.assertGreaterEqual(infos[-1].nodes, 30000)
        self.assertLess(infos[-1].nodes, 30000 + 1100, "the limit is looked at every 1024 nodes")
        infos, best, _, _ = self.search("position fen " + MATE_IN_TWO, "go mate 2")
        self.assertEqual((best, infos[-1].mate, infos[-1].score), ("a1g1", True, 2))
        infos, best, _, _ = self.search("position startpos", "go depth 0")
        self.assertNotEqual(best, "0000")
        infos, best, _, _ = self.search("position startpos", "go depth 99999999999999999999 movetime 200")
        self.assertNotEqual(best, "0000")
        _, best, _, notes = self.search("go depth x movetime -5 foo nodes depth 2")
        self.assertEqual(notes, ["info string go: ignored: depth x movetime -5 foo nodes"])
        self.assertNotEqual(best, "0000")
        # time limits: a fixed time per move, used to its margin, and the clock
        # rule on the clock less the overhead (the budget: (3000 - 30) / 40; (2000
        # - 30) / 2 and the increment, to a hard end; 10 ms of a short clock)
        cases = [("go movetime 500", 440, 500), ("go wtime 3000 btime 100000", 0, 2 * 74),
                 ("go wtime 2000 btime 2000 winc 500 movestogo 1", 500, 1485),
                 ("go btime 10 wtime 30", 0, 7), ("go wtime 0 btime 0", 0, 1),
                 ("go wtime -200 btime 500", 0, 1)]
        for go, least, most in cases:
            start = time.monotonic()
            _, best, _, _ = self.search("position startpos", go)
            took = ms_since(start)
            self.assertNotEqual(best, "0000")
            if not SANITIZED:
                self.assertLess(took, most + SLACK_MS, go)
                self.assertGreaterEqual(took, least, go)
        # the overhead comes off the clock once: 3000 ms left of 8000, a budget
        # of 100 ms, of which no iteration starts after 60 %
        e.send("setoption name Move Overhead value 5000")
        start = time.monotonic()
        self.search("position startpos", "go wtime 8000 btime 8000")
        if not SANITIZED:
            self.assertGreaterEqual(ms_since(start), 50, "the overhead is no tax on the budget")
            self.assertLess(ms_since(start), 2 * 100 + SLACK_MS, "the overhead is kept back from the clock")
        e.send("setoption name Move Overhead value 30")

    def test_infinite_stop_isready(self):
        """isready is answered and stop acts while a search runs; the worst
        latency of many tries stays small."""
        e = self.engine
        e.send("position startpos", "go infinite")
        ready_times = []
        for _ in range(200):
            time.sleep(0.002)
            start = time.monotonic()
            e.send("isready")
            lines = e.lines_until(lambda l: l == "readyok", 10)
            ready_times.append(ms_since(start))
            self.assertFalse(any(l.startswith("bestmove") for l in lines), "bestmove before stop")
        e.send("stop")
        _, best, _, _ = self.search()
        self.assertNotEqual(best, "0000")
        stop_times = []
        for i in range(200):
            e.send("position startpos moves e2e4" if i % 2 else "position fen " + FIDELITY_FENS[1], "go infinite")
            time.sleep(0.005 + (i % 10) * 0.004)
            start = time.monotonic()
            infos, best, _, _ = self.search("stop")
            stop_times.append(ms_since(start))
            self.assertNotEqual(best, "0000")
        print("of 200: isready median %.1f ms, worst %.1f ms; stop median %.1f ms, worst %.1f ms"
              % (statistics.median(ready_times), max(ready_times), statistics.median(stop_times), max(stop_times)),
              file=sys.stderr)
        if not SANITIZED:
            # a busy machine delays a few answers; a search that did not
            # listen would keep every one of them waiting
            self.assertLessEqual(statistics.median(ready_times), 20)
            self.assertLessEqual(statistics.median(stop_times), 20)
            self.assertLessEqual(max(ready_times), 250)
            self.assertLessEqual(max(stop_times), 250)

    def test_waiting_lines_run_after_the_search(self):
        e = self.engine
        e.send("position startpos", "go infinite", "position fen " + MATE_IN_ONE, "go depth 2", "isready")
        lines = e.lines_until(lambda l: l == "readyok", 10)
        self.assertFalse(any(l.startswith("bestmove") for l in lines))
        self.assertIsNone(e.bestmove_within(0.3))
        e.send("stop")
        _, first, _, _ = self.search()
        self.assertNotEqual(first, "b1b8")      # the search of the start position
        _, second, _, _ = self.search()
        self.assertEqual(second, "b1b8")        # then the waiting lines

    def test_ponder(self):
        e = self.engine
        e.exchange("setoption name Ponder value true")
        # ponderhit: the budget of the clock starts then
        e.send("position startpos moves e2e4", "go ponder wtime 30000 btime 30000")
        self.assertIsNone(e.bestmove_within(1.2), "no bestmove while pondering")
        start = time.monotonic()
        _, best, _, _ = self.search("ponderhit")
        took = ms_since(start)
        self.assertNotEqual(best, "0000")
        if not SANITIZED:
            budget = 30000 // 30 - 30
            self.assertGreater(took, budget * 6 // 10 - SLACK_MS, "the budget counts from ponderhit")
            self.assertLess(took, 2 * budget + SLACK_MS)
        # stop while pondering: the answer at once
        e.send("position startpos moves e2e4", "go ponder movetime 1000")
        self.assertIsNone(e.bestmove_within(1.5))
        start = time.monotonic()
        _, best, _, _ = self.search("stop")
        if not SANITIZED:
            self.assertLess(ms_since(start), 50)
        # a search that ends on its own waits for ponderhit
        e.send("position fen " + MATE_IN_ONE, "go ponder wtime 1000 btime 1000")
        self.assertIsNone(e.bestmove_within(0.5))
        self.assertEqual(e.exchange(), [])
        start = time.monotonic()
        _, best, _, _ = self.search("ponderhit")
        self.assertEqual(best, "b1b8")
        if not SANITIZED:
            self.assertLess(ms_since(start), 50)

    def test_hash_sizes(self):
        e = self.engine
        e.exchange("setoption name Hash value 1")
        infos, best, _, _ = self.search("position startpos", "go depth 7")
        self.assertNotEqual(best, "0000")
        e.exchange("setoption name Clear Hash")
        self.assertEqual(self.search("go depth 1")[0][-1].hashfull, 0)
        e.exchange("setoption name Hash value 64")
        infos, best, _, _ = self.search("position startpos", "go depth 7")
        self.assertNotEqual(best, "0000")

    def test_hash_that_cannot_be_had(self):
        """Without the memory for a new table the old one stays, and works."""
        if SANITIZED or WINE:
            self.skipTest("the sanitizers and Wine reserve address space of their own")
        limit = 512 * 1024 * 1024
        e = UciEngine(limits=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        try:
            fen = FIDELITY_FENS[0]
            first, best, _, _ = e.search("position fen " + fen, "go depth 6")
            lines = e.exchange("setoption name Hash value 1024")
            self.assertEqual(lines, ["info string no memory for a 1024 MiB hash table; the table stays at 32 MiB"])
            again, best_again, _, _ = e.search("ucinewgame", "position fen " + fen, "go depth 6")
            self.assertEqual((again[-1].nodes, best_again), (first[-1].nodes, best))
        finally:
            e.close()

    def test_end_of_the_process(self):
        e = self.engine
        e.send("quit")
        self.assertEqual(e.finish(), (0, b""))
        # quit during a search ends it
        e = UciEngine()
        e.send("position startpos", "go infinite")
        time.sleep(0.2)
        start = time.monotonic()
        e.send("quit")
        self.assertEqual(e.finish(), (0, b""))
        self.assertLess(ms_since(start), 2000)
        # end of input
        e = UciEngine()
        e.exchange("position startpos")
        e.proc.stdin.close()
        self.assertEqual(e.finish(), (0, b""))
        # end of input during an infinite search: the search ends with its answer
        e = UciEngine()
        e.send("position startpos", "go infinite")
        time.sleep(0.2)
        e.proc.stdin.close()
        lines = []
        while True:
            line = e.read_line(30)
            lines.append(line)
            if line.startswith("bestmove"):
                break
        self.assertEqual(e.finish(), (0, b""))


class BadInput(unittest.TestCase):
    """Long lines, binary bytes and nonsense: notes at most, never a crash,
    and the engine still answers."""

    def test_long_lines_and_binary_bytes(self):
        e = UciEngine()
        try:
            self.assertEqual(e.exchange("x" * 100000), ["info string unknown command ignored: " + "x" * 40 + "..."])
            self.assertEqual(len(e.exchange("setoption name " + "Hash " * 20000 + "value 3")), 1)
            self.assertEqual(len(e.exchange("position fen " + "rnbqkbnr/" * 11000)), 1)
            _, best, _, notes = e.search("position startpos", "go " + "depth " * 20000 + "1")
            self.assertEqual(len(notes), 1)
            shuffle = " g1f3 g8f6 f3g1 f6g8" * 5000          # 100 KB, more moves than a game holds
            lines = e.exchange("position startpos moves" + shuffle)
            self.assertEqual(lines, ["info string the game record is full after 4096 moves; the position keeps them"])
            _, best, _, _ = e.search("go depth 3")
            first_moves = ("b1a3", "b1c3", "g1f3", "g1h3") + tuple(f + "2" + f + r for f in "abcdefgh" for r in "34")
            self.assertIn(best, first_moves)
            lines = e.exchange("position startpos moves" + " e2e4" * 25000)
            self.assertEqual(len(lines), 1)
            self.assertIn("illegal move e2e4 after 1 moves", lines[0])
            lines = e.exchange("position startpos moves" + " e2e4" * 220000)   # beyond what a line may hold
            self.assertEqual(lines, ["info string a line of more than 1048576 characters was ignored"])
            binary = [bytes([0, 1, 2, 255, 254, 9, 13, 27]) + b"isready\x00go",
                      b"\xff\xfe\xfd position startpos moves \x00e2e4",
                      b"setoption name \xe9\xe8 value \x01", b"\x00" * 1000,
                      bytes(range(1, 10)) + bytes(range(11, 256)), b"\r\r\r", b"go depth 2\x00infinite"]
            e.send(*binary)   # the last is a go without limits
            _, best, _, notes = e.search("stop")
            self.assertEqual(len(notes), 7, notes)
            self.assertNotEqual(best, "0000")
            self.assertEqual(e.exchange("position fen " + MATE_IN_ONE), [])
            self.assertEqual(e.search("go depth 2")[1], "b1b8")
        finally:
            e.send("quit")
            self.assertEqual(e.finish(), (0, b""))


if __name__ == "__main__":
    unittest.main(verbosity=2)
