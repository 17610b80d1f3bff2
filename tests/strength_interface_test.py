#!/usr/bin/env python3
"""The strength setting through the real binary: UCI's UCI_LimitStrength
and UCI_Elo, the same two as xboard options, the console's ELO command and
--elo on the command line. With the limit off a search is the same to the
node; with it on the search is shallower, chooses among several lines and
thinks for a share of its time; against a lone king the limit is lifted."""
import re
import time
import unittest

from harness import SANITIZED, UciEngine, XboardSession, run_engine

FENS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - - 0 1",
]
LONE_KING = "8/8/8/3k4/8/8/8/R3K3 w - - 0 1"
OPTIONS = ["option name UCI_LimitStrength type check default false",
           "option name UCI_Elo type spin default 1950 min 1000 max 1950"]
LOWEST_DEPTH = 2        # the deepest iteration at the lowest setting


def signature(infos, best):
    """What a search must keep with the limit off: every line's depth,
    nodes, score and moves, and the best move (times and speeds vary)."""
    return [(i.depth, i.multipv, i.nodes, i.score, i.pv) for i in infos], best


class Uci(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()

    def tearDown(self):
        self.engine.close()

    def test_options_are_announced(self):
        for line in OPTIONS:
            self.assertIn(line, self.engine.handshake)

    def test_the_limit_off_changes_no_node(self):
        e = self.engine
        plain = [signature(*e.search("position fen " + f, "go depth 7")[:2]) for f in FENS]
        # a figure set while the limit is off, and a limit set and lifted again
        for settings in (["setoption name UCI_Elo value 1200"],
                         ["setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1000",
                          "setoption name UCI_LimitStrength value false"]):
            e.exchange("ucinewgame", *settings)
            again = [signature(*e.search("position fen " + f, "go depth 7")[:2]) for f in FENS]
            self.assertEqual(plain, again, settings)

    def test_out_of_range_figures_are_refused(self):
        e = self.engine
        for value in ("900", "2001", "x"):
            notes = e.exchange("setoption name UCI_Elo value " + value)
            self.assertTrue(notes and notes[0].startswith("info string UCI_Elo"), notes)

    def test_the_lowest_setting_searches_shallow_lines_for_a_share_of_its_time(self):
        e = self.engine
        e.exchange("setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1000")
        start = time.monotonic()
        infos, best, _, _ = e.search("position startpos", "go movetime 1000")
        elapsed = time.monotonic() - start
        self.assertLessEqual(max(i.depth for i in infos), LOWEST_DEPTH)
        # a share of the time, not the few milliseconds the search takes
        self.assertGreater(elapsed, 0.25)
        # the lines asked for, one, the last of them the move played
        self.assertEqual({i.multipv for i in infos}, {1})
        self.assertEqual(infos[-1].pv[0], best)
        # a depth asked for goes no deeper than the setting's, with no time to think away
        infos, best, _, _ = e.search("position startpos", "go depth 20")
        self.assertLessEqual(max(i.depth for i in infos), LOWEST_DEPTH)

    def test_the_move_played_leads_the_lines(self):
        # the search chooses among its four lines; two are shown, the first the move played
        e = self.engine
        e.exchange("setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1000",
                   "setoption name MultiPV value 2")
        others = 0
        for game in range(12):
            e.exchange("ucinewgame")
            infos, best, _, _ = e.search("position fen " + FENS[1], "go depth 5")
            self.assertEqual({i.multipv for i in infos}, {1, 2})
            # the last depth's lines as the search ordered them, then again with the choice first
            last = [i for i in infos if i.depth == infos[-1].depth]
            self.assertEqual([i.multipv for i in last], [1, 2, 1, 2])
            self.assertEqual(last[2].pv[0], best)
            others += best != last[0].pv[0]
        # the noise is no mere word: some game plays another move than the search's best
        self.assertGreater(others, 0)

    def test_stop_ends_the_thought_time(self):
        e = self.engine
        e.exchange("setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1000")
        e.send("position startpos", "go movetime 60000")   # some 18 s or more of thought
        time.sleep(0.3)
        e.send("stop")
        self.assertIsNotNone(e.bestmove_within(10 * (8 if SANITIZED else 1)))

    def test_a_lone_king_meets_full_strength(self):
        e = self.engine
        e.exchange("setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 1000")
        infos, best, _, _ = e.search("position fen " + LONE_KING, "go depth 9")
        self.assertEqual(max(i.depth for i in infos), 9)
        self.assertEqual({i.multipv for i in infos}, {1})


class Xboard(unittest.TestCase):
    def setUp(self):
        self.engine = XboardSession()

    def tearDown(self):
        self.assertEqual(self.engine.close(), b"")

    def features(self):
        return [l for l in self.engine.exchange("protover 2") if "UCI_" in l]

    def test_options_show_and_take_the_setting(self):
        e = self.engine
        self.assertEqual(self.features(), ['feature option="UCI_LimitStrength -check 0"',
                                           'feature option="UCI_Elo -spin 1950 1000 1950"'])
        self.assertEqual(e.exchange("option UCI_LimitStrength=1", "option UCI_Elo=1300"), [])
        self.assertEqual(self.features(), ['feature option="UCI_LimitStrength -check 1"',
                                           'feature option="UCI_Elo -spin 1300 1000 1950"'])
        self.assertEqual(e.exchange("option UCI_Elo=999"), ["Error (bad option value): option UCI_Elo=999"])

    def test_question_mark_ends_the_thought_time(self):
        e = self.engine
        e.exchange("new", "option UCI_LimitStrength=1", "option UCI_Elo=1000", "st 60")   # some 18 s or more
        e.send("go")
        time.sleep(0.3)
        e.send("?")
        move = e.lines_until(lambda l: l.startswith("move "), timeout=10 * (8 if SANITIZED else 1))
        self.assertEqual([l for l in move if l.startswith("Error")], [])

    def test_a_weakened_move_comes_under_the_clock(self):
        e = self.engine
        e.exchange("new", "option UCI_LimitStrength=1", "option UCI_Elo=1000", "level 0 1 0")
        e.send("time 6000", "otim 6000", "go")
        move = e.lines_until(lambda l: l.startswith("move "), timeout=30)
        self.assertEqual([l for l in move if l.startswith("Error")], [])


class Console(unittest.TestCase):
    def run_console(self, text, args=()):
        p = run_engine(text.encode(), timeout=60, args=args)
        return p.stdout.decode("latin-1"), p.returncode

    def test_elo_command(self):
        out, status = self.run_console("elo\nelo 1400\nELO\nelo 500\nElo Max\nelo 1300\nelo 0\nelo abc\n"
                                       "elo 2500\neloo\nelo1400\n")
        replies = [r for r in out.split("Su jugada: ")[1:] if r]
        self.assertEqual(replies, [
            "Fuerza= completa (1950 Elo)\n", "Fuerza= 1400 Elo\n", "Fuerza= 1400 Elo\n",
            "Fuerza= 1000 Elo\n", "Fuerza= completa (1950 Elo)\n", "Fuerza= 1300 Elo\n",
            "Fuerza= completa (1950 Elo)\n",
            "Uso: ELO N (de 1000 a 1950), ELO 0 o ELO MAX = fuerza completa\n",
            "Fuerza= completa (1950 Elo)\n",
            "Jugada ilegal o Comando no reconocido\n", "Jugada ilegal o Comando no reconocido\n"])

    def test_command_line(self):
        out, status = self.run_console("elo\n", ["--elo", "1250"])
        self.assertEqual((out.split("Su jugada: ")[1], status), ("Fuerza= 1250 Elo\n", 0))
        out, status = self.run_console("elo\n", ["--elo", "max"])
        self.assertEqual(out.split("Su jugada: ")[1], "Fuerza= completa (1950 Elo)\n")
        for args, message in ((["--elo"], 'velmira: "--elo" needs a figure, 0 or max after it\n'),
                              (["--elo", "12x"], 'velmira: --elo takes a figure, 0 or max, not "12x"\n'),
                              (["--elo", "1400", "--elo", "max"], 'velmira: "--elo" is given twice\n'),
                              (["--elo", "1400", "x"], 'velmira: unknown argument "x"\n')):
            p = run_engine(b"", timeout=60, args=args)
            self.assertEqual((p.stdout, p.stderr.decode().split("Usage:")[0], p.returncode), (b"", message, 2), args)
        # the setting reaches the protocols' options
        p = run_engine(b"xboard\nprotover 2\nquit\n", args=["--elo", "1250"])
        self.assertIn('feature option="UCI_Elo -spin 1250 1000 1950"', p.stdout.decode())
        self.assertIn('feature option="UCI_LimitStrength -check 1"', p.stdout.decode())

    def test_help_lists_the_command(self):
        out, _ = self.run_console("help\n")
        self.assertIn(" elo              = strength: elo 1000..1950, elo max = full\n", out)
        self.assertTrue(re.search(r"elo \[N \| max\]", self.run_console("", ["--help"])[0]))


if __name__ == "__main__":
    unittest.main()
