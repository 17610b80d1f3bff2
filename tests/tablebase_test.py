#!/usr/bin/env python3
"""Syzygy endgame tables against Debian's fathom: in the test positions of the
tables' README the engine's move keeps the tables' result (Lucena won,
Philidor drawn, the en-passant win, ...) under UCI and under xboard; the
search counts its probes in tbhits; tables at a wrong path leave the search
as it is without them; castling rights, more men than the tables and
damaged files give one note each and never a crash."""
# needs: fathom
import os
import random
import re
import shutil
import subprocess
import tempfile
import unittest

import console_rules as rules
from harness import UciEngine, XboardSession, exit_unless_tables, run_engine
from harness import SYZYGY_TABLES as TABLES

LUCENA = "1K6/1P1k4/8/8/8/8/r7/2R5 w - - 0 1"
PHILIDOR = "4k3/R7/1r6/3KP3/8/8/8/8 b - - 0 1"
EN_PASSANT_WIN = "8/8/8/3pP3/8/8/2k5/4K3 w - d6 0 1"
# six men: the rook takes on h1 into KRPvKR, black's rook on b7 into KRNvKR
SIX_MEN = "1K6/1P1k4/8/8/8/8/r7/2R4n w - - 0 1"
CLASSES = {"Win": "WinningMoves", "Draw": "DrawingMoves", "Loss": "LosingMoves"}


def fathom(fen, path=TABLES):
    """fathom's tags for the position: its WDL and its moves by class (SAN)."""
    r = subprocess.run(["fathom", "--path=" + path, fen], capture_output=True, text=True, timeout=60)
    tags = dict(re.findall(r'^\[(\w+) "(.*)"\]$', r.stdout, re.M))
    if "WDL" not in tags:
        raise AssertionError("fathom knows nothing of %s: %s %s" % (fen, r.stdout, r.stderr))
    return tags


def moves_of_class(tags, wdl):
    return {m.strip() for m in tags[CLASSES[wdl]].split(",") if m.strip()}


def readme_positions():
    """The FENs of the README's table of test positions."""
    with open(os.path.join(TABLES, "README.md")) as f:
        return re.findall(r"^\| \d+ \| \w+ \| `([^`]+)` \|", f.read(), re.M)


def san_of(fen, move):
    position = rules.Position(fen)
    m = (rules.square(move[0:2]), rules.square(move[2:4]), move[4:])
    assert m in position.legal_moves(), (fen, move)
    return rules.san(position, m)


class Tables(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()

    def tearDown(self):
        self.engine.close()

    def open_tables(self, path=TABLES):
        return self.engine.exchange("setoption name SyzygyPath value " + path)

    def test_options(self):
        e = self.engine
        self.assertIn("option name SyzygyPath type string default <empty>", e.handshake)
        self.assertIn("option name SyzygyProbeDepth type spin default 1 min 1 max 100", e.handshake)
        self.assertIn("option name Syzygy50MoveRule type check default true", e.handshake)
        self.assertIn("option name SyzygyProbeLimit type spin default 7 min 0 max 7", e.handshake)
        self.assertEqual(self.open_tables(), ["info string SyzygyPath %s: tables of up to 5 men" % TABLES])
        self.assertEqual(self.open_tables(), [], "the same path again: nothing new to say")
        self.assertIn("option name SyzygyPath type string default %s" % TABLES, e.exchange("uci"))
        # two directories, parted by ':', the first without tables
        self.assertEqual(self.open_tables("/nonexistent:" + TABLES),
                         ["info string SyzygyPath /nonexistent:%s: tables of up to 5 men" % TABLES])

    def test_paths_changed_after_probes(self):
        """The library's own complaints (it cannot unmap the tables it has
        used when they are closed) reach neither output."""
        e = self.engine
        for path in (TABLES, "", "/nonexistent", TABLES):
            self.open_tables(path or "<empty>")
            e.search("position fen " + SIX_MEN, "go depth 6")
        e.send("quit")
        self.assertEqual(e.finish(), (0, b""))

    def test_readme_positions_keep_their_result(self):
        fens = readme_positions()
        self.assertEqual(len(fens), 18)
        self.assertIn(LUCENA, fens)
        self.assertIn(PHILIDOR, fens)
        self.assertIn(EN_PASSANT_WIN, fens)
        self.open_tables()
        for fen in fens:
            tags = fathom(fen)
            infos, best, _, notes = self.engine.search("position fen " + fen, "go depth 6")
            self.assertEqual(notes, [], fen)
            self.assertIn(san_of(fen, best), moves_of_class(tags, tags["WDL"]), (fen, tags["WDL"], best))
            self.assertGreater(infos[-1].tbhits, 0, fen)

    def test_probes_in_the_search_are_counted(self):
        e = self.engine
        infos, _, _, notes = e.search("position fen " + SIX_MEN, "go depth 7")
        self.assertEqual(notes, [])
        self.assertTrue(all(i.tbhits is None for i in infos), "no tbhits without tables")
        self.open_tables()
        infos, best, _, notes = e.search("ucinewgame", "position fen " + SIX_MEN, "go depth 7")
        self.assertEqual(notes[:1], ["info string tablebases: 6 men on the board, the tables go up to 5; "
                                     "they are probed once men come off"])
        hits = [i.tbhits for i in infos]
        self.assertEqual(hits, sorted(hits))
        self.assertGreater(hits[-1], 0)
        # four threads probe the same tables
        e.exchange("setoption name Threads value 4")
        infos, best, _, _ = e.search("ucinewgame", "position fen " + SIX_MEN, "go depth 9")
        self.assertGreater(infos[-1].tbhits, 0)
        self.assertIn(san_of(SIX_MEN, best), {rules.san(rules.Position(SIX_MEN), m)
                                              for m in rules.Position(SIX_MEN).legal_moves()})
        e.exchange("setoption name Threads value 1")
        # no probes beyond the limit: the count stays 0
        e.exchange("setoption name SyzygyProbeLimit value 0")
        infos, _, _, _ = e.search("ucinewgame", "position fen " + SIX_MEN, "go depth 7")
        self.assertEqual({i.tbhits for i in infos}, {0})

    def test_tables_at_a_wrong_path_change_nothing(self):
        e = self.engine
        fens = [LUCENA, PHILIDOR, SIX_MEN, rules.START_FEN]
        without = [e.search("ucinewgame", "position fen " + f, "go depth 7")[:2] for f in fens]
        folder = tempfile.mkdtemp()
        for path in ["/nonexistent", folder]:
            self.assertEqual(self.open_tables(path), ["info string SyzygyPath %s: no table files there; no tables"
                                                      % path])
            for fen, (infos, best) in zip(fens, without):
                got, got_best, _, notes = e.search("ucinewgame", "position fen " + fen, "go depth 7")
                self.assertEqual((notes, got[-1].nodes, got_best, got[-1].tbhits),
                                 ([], infos[-1].nodes, best, None), (path, fen))
        shutil.rmtree(folder)

    def test_castling_rights_and_too_many_men_are_noted_once(self):
        e = self.engine
        self.open_tables()
        castling = "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1"
        for note in (["info string tablebases: no table holds a position with castling rights; "
                      "searching without them"], []):
            _, best, _, notes = e.search("position fen " + castling, "go depth 5")
            self.assertEqual(notes, note)
            self.assertIn(san_of(castling, best), {rules.san(rules.Position(castling), m)
                                                   for m in rules.Position(castling).legal_moves()})
        for note in ([True], []):
            _, _, _, notes = e.search("position startpos", "go depth 3")
            self.assertEqual([n.startswith("info string tablebases: 32 men") for n in notes], note)
        # a new path is a new start: the notes come again
        self.open_tables("/nonexistent")
        self.open_tables()
        _, _, _, notes = e.search("position fen " + castling, "go depth 3")
        self.assertEqual(len(notes), 1)

    def test_damaged_files(self):
        folder = tempfile.mkdtemp()
        small = ["KQvK", "KRvK", "KPvK"]

        def fill(damage):
            for name in os.listdir(folder):
                os.remove(os.path.join(folder, name))
            for table in small:
                for ext in (".rtbw", ".rtbz"):
                    shutil.copy(os.path.join(TABLES, table + ext), folder)
            damage()

        def cut():
            with open(os.path.join(folder, "KRvK.rtbz"), "r+b") as f:
                f.truncate(1000)

        def bad_head():
            with open(os.path.join(folder, "KPvK.rtbw"), "r+b") as f:
                f.write(b"\0\0\0\0")

        def scrambled():
            rng = random.Random(1)
            for name in ("KQvK.rtbw", "KQvK.rtbz"):
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    data = bytearray(f.read())
                for i in range(40, len(data) - 16):
                    data[i] = rng.randrange(256)
                with open(path, "wb") as f:
                    f.write(bytes(data))

        e = self.engine
        queen = "8/8/8/8/8/4k3/8/4K2Q w - - 0 1"
        for damage, file, why in [(cut, "KRvK.rtbz", "truncated"), (bad_head, "KPvK.rtbw", "not a Syzygy table")]:
            fill(damage)
            lines = self.open_tables(folder)
            self.assertEqual(len(lines), 1, lines)
            self.assertTrue(lines[0].startswith("info string SyzygyPath %s: %s/%s: %s" % (folder, folder, file, why)),
                            lines)
            self.assertTrue(lines[0].endswith("; no tables"), lines)
            infos, best, _, notes = e.search("position fen " + queen, "go depth 5")
            self.assertEqual((notes, infos[-1].tbhits), ([], None))
        # damage inside a file whose size and head look right: the library
        # faults on it; the engine says so once and searches without tables
        fill(scrambled)
        self.assertEqual(self.open_tables(folder), ["info string SyzygyPath %s: tables of up to 3 men" % folder])
        for note in ([True], []):
            infos, best, _, notes = e.search("position fen " + queen, "go depth 5")
            self.assertEqual([n.startswith("info string tablebases: ") for n in notes], note, notes)
            self.assertIn(san_of(queen, best), {rules.san(rules.Position(queen), m)
                                                for m in rules.Position(queen).legal_moves()})
        self.assertEqual(e.exchange(), [])   # alive
        self.assertTrue(self.open_tables(TABLES)[0].endswith("start the engine again; no tables"))
        shutil.rmtree(folder)


class XboardTables(unittest.TestCase):
    def test_egtpath(self):
        e = XboardSession()
        features = e.exchange("protover 2")
        self.assertIn('feature egt="syzygy"', features)
        self.assertIn('feature option="SyzygyProbeDepth -spin 1 1 100"', features)
        self.assertEqual(e.exchange("egtpath syzygy /nonexistent"),
                         ["telluser Syzygy tables /nonexistent: no table files there; playing without them"])
        self.assertEqual(e.exchange("egtpath nalimov /nonexistent", "egtpath syzygy " + TABLES), [])
        for fen in (LUCENA, PHILIDOR, EN_PASSANT_WIN):
            tags = fathom(fen)
            move = e.searched_move("new", "force", "setboard " + fen, "sd 6", "go")
            self.assertIn(san_of(fen, move), moves_of_class(tags, tags["WDL"]), fen)
        self.assertEqual(e.close(), b"")


class ConsoleTables(unittest.TestCase):
    def test_syzygy_argument(self):
        p = run_engine(b"quit\n", args=["--syzygy", "/nonexistent"])
        self.assertEqual((p.returncode, p.stdout), (0, b" BLANCAS JUEGAN \n\nSu jugada: "))
        self.assertEqual(p.stderr, b"velmira: tablebases /nonexistent: no table files there; playing without them\n")
        p = run_engine(b"quit\n", args=["--syzygy", TABLES])
        self.assertEqual((p.returncode, p.stderr, p.stdout), (0, b"", b" BLANCAS JUEGAN \n\nSu jugada: "))


if __name__ == "__main__":
    exit_unless_tables("KRPvKR.rtbw")
    unittest.main()
