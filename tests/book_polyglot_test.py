#!/usr/bin/env python3
"""The opening book against polyglot's own tools: polyglot make-book builds a
book from drawn games written here (castling on both wings, en-passant
squares that can and cannot be used, captures en passant, castling rights
lost to rook moves and to a capture on the rook's square, promotions), and
every position of those games must find in the engine's book (xboard's bk)
exactly the moves and shares that polyglot dump-book reads from the file.
Bad files are refused with a message, and every move played from a book is
legal."""
# needs: polyglot
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

import console_rules as rules
from harness import XboardSession

# Each game is drawn: make-book gives both sides' moves weight 1 per game.
GAMES = [
    # white takes en passant (the pushed pawn has a neighbour); both castle short
    "e2e4 d7d5 e4e5 f7f5 e5f6 g8f6 g1f3 e7e6 f1e2 f8e7 e1g1 e8g8",
    # double steps without a neighbour; both castle long
    "d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1 e8c8",
    # black takes en passant; rook moves give up a wing each
    "a2a4 b7b5 h2h4 b5b4 c2c4 b4c3 a1a3 c8a6 h1h3 b8c6 e2e3 a8b8",
    # a queen promotion that takes the rook on h8 (black loses that wing)
    "h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6 g7h8q f6g8",
    # a knight promotion that takes on b8; the rook takes back
    "b2b4 c7c5 b4c5 b7b6 c5b6 c8b7 b6a7 d8c8 a7b8n a8b8",
    # the first moves again in another order: the positions meet
    "e2e4 e7e6 d2d4 d7d5 e4e5 c7c5 d4c5 f8c5",
]


def polyglot(*args):
    r = subprocess.run(["polyglot", *args], capture_output=True, text=True, timeout=60)
    if r.returncode != 0:
        raise AssertionError("polyglot %s: %s%s" % (args, r.stdout, r.stderr))
    return r.stdout


def move_of(text):
    return (rules.square(text[0:2]), rules.square(text[2:4]), text[4:])


def dumped_lines(book, colour, folder):
    """dump-book's lines for one colour: each a list of (move text, share
    or None), the share given for the moves of that colour."""
    out = os.path.join(folder, "dump-" + colour)
    polyglot("dump-book", "-bin", book, "-color", colour, "-out", out)
    lines = []
    with open(out) as f:
        for row in f:
            m = re.match(r"^\d+: (.*)$", row.strip())
            if not m:
                continue
            position, line = rules.Position(), []
            for token in m.group(1).split():
                if re.match(r"^\d+\.+$", token):
                    continue
                share = re.search(r"\{(\d+)%\}$", token)
                move = rules.from_san(position, re.sub(r"\{.*\}$", "", token))
                line.append((rules.name(move[0]) + rules.name(move[1]) + move[2],
                             int(share.group(1)) if share else None))
                position = position.play(move)
            lines.append(line)
    return lines


# a thinking line of an analysis, which may come before and after bk's answer
THINKING = re.compile(r"^\d+ -?\d+ \d+ \d+ ")


class BookEngine(XboardSession):
    def listing(self):
        """bk: the book's moves for the position, {move: (weight, share)}."""
        self.send("bk")
        moves = {}
        while True:
            line = self.read_line(10)
            if line == "":
                return moves
            if THINKING.match(line):
                continue
            words = line.split()
            if words[:2] == ["no", "book"]:
                continue
            assert line.startswith(" ") and len(words) == 3, line
            moves[words[0]] = (int(words[1]), float(words[2].rstrip("%")))


class PolyglotBook(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        pgn = os.path.join(cls.folder, "games.pgn")
        with open(pgn, "w") as f:
            for i, game in enumerate(GAMES):
                position = rules.Position()
                for text in game.split():     # the fixture itself is checked
                    assert move_of(text) in position.legal_moves(), (i, text)
                    position = position.play(move_of(text))
                f.write('[Event "fixture %d"]\n[Result "1/2-1/2"]\n\n%s 1/2-1/2\n\n' % (i, game))
        cls.book = os.path.join(cls.folder, "games.bin")
        polyglot("make-book", "-pgn", pgn, "-bin", cls.book, "-min-game", "1")

    def setUp(self):
        self.engine = BookEngine()
        self.assertEqual(self.engine.exchange("protover 2", "option BookFile=" + self.book)[-1],
                         "feature sigint=0 sigterm=0 ics=0 done=1")

    def tearDown(self):
        self.assertEqual(self.engine.close(), b"")

    def test_moves_and_shares_as_dump_book_reads_them(self):
        e = self.engine
        checked = 0
        for colour in ("white", "black"):
            lines = dumped_lines(self.book, colour, self.folder)
            self.assertTrue(lines, colour)
            for line in lines:
                e.exchange("new", "force")
                for move, share in line:
                    if share is not None:
                        listed = e.listing()
                        self.assertIn(move, listed, (colour, line))
                        self.assertAlmostEqual(listed[move][1], share, delta=1.0, msg=(colour, line))
                        checked += 1
                    self.assertEqual(e.exchange(move), [], move)
        self.assertGreater(checked, 30)

    def test_every_entry_of_the_file_is_found(self):
        """The positions of the games, each once: the moves the engine finds
        for them are the file's entries, move for move and weight for weight."""
        with open(self.book, "rb") as f:
            data = f.read()
        entries = sorted(struct.unpack(">QHHI", data[i:i + 16])[2] for i in range(0, len(data), 16))
        e = self.engine
        seen, found = set(), []
        for game in GAMES:
            e.exchange("new", "force")
            position = rules.Position()
            for text in game.split():
                if position.fen() not in seen:
                    seen.add(position.fen())
                    listed = e.listing()
                    found += [w for w, _ in listed.values()]
                    self.assertIn(text, listed, position.fen())
                e.exchange(text)
                position = position.play(move_of(text))
        self.assertEqual(sorted(found), entries)

    def play_from_book(self):
        """A game that the engine plays for both sides, one "go" a move, until
        a move comes from the search (sd 2): the moves, each checked legal
        and, while the position has book moves, taken from them at once."""
        e = self.engine
        e.exchange("new", "force", "sd 2")
        position, played = rules.Position(), []
        while True:
            listed = e.listing()
            e.send("go")
            others = []
            line = e.read_line(30)
            while not line.startswith("move "):
                others.append(line)
                line = e.read_line(30)
            text = line.split()[1]
            self.assertIn(move_of(text), position.legal_moves(), (played, text))
            position = position.play(move_of(text))
            e.exchange("force")
            if not listed:
                return played
            self.assertIn(text, listed, played)
            self.assertEqual(others, [], "a book move comes without thinking lines")
            played.append(text)

    def test_book_moves_are_played_at_once_and_legal(self):
        e = self.engine
        e.exchange("option OwnBook=1", "option Book Best Move=1")
        # the start position's e2e4 comes from two games, each other move from one
        self.assertEqual(self.play_from_book()[0], "e2e4")
        e.exchange("option Book Best Move=0")
        lines = [self.play_from_book() for _ in range(12)]
        self.assertGreater(len({tuple(l) for l in lines}), 1, lines)
        for line in lines:
            self.assertTrue(any(" ".join(line) == " ".join(g.split()[:len(line)]) for g in GAMES), line)
        e.exchange("option OwnBook=0")
        e.send("new", "sd 1", "go")
        self.assertTrue(e.read_line(30).startswith("move "), "without the book the engine searches")

    def test_bad_files_are_refused(self):
        e = self.engine
        with open(self.book, "rb") as f:
            good = f.read()
        files = {"truncated": good[:-5], "unsorted": good[16:32] + good[:16], "empty": b""}
        paths = {}
        for name, data in files.items():
            paths[name] = os.path.join(self.folder, name + ".bin")
            with open(paths[name], "wb") as f:
                f.write(data)
        paths["missing"] = os.path.join(self.folder, "missing.bin")
        paths["folder"] = self.folder
        expected = {"truncated": "truncated", "unsorted": "not sorted", "empty": "empty",
                    "missing": "no such file", "folder": "not a file"}
        for name, path in paths.items():
            lines = e.exchange("option OwnBook=1", "option BookFile=" + path)
            self.assertEqual(len(lines), 1, lines)
            self.assertTrue(lines[0].startswith("telluser BookFile %s: " % path), lines)
            self.assertIn(expected[name], lines[0])
            self.assertEqual(e.exchange("bk"), [], "no book is left")
            self.assertTrue(e.move_lines(e.exchange("new", "sd 1", "go")), name)
        self.assertEqual(e.exchange("option BookFile=" + self.book, "new"), [])
        self.assertIn("e2e4", e.listing())

    def test_analysis_answers_bk_at_once_and_searches_book_positions(self):
        e = self.engine
        e.exchange("new", "force", "option OwnBook=1", "e2e4")
        before = e.listing()
        self.assertTrue(before)
        e.send("post", "analyze")
        first = e.read_line(30)
        self.assertTrue(THINKING.match(first), first)   # the analysis searches, the book plays nothing
        self.assertEqual(e.listing(), before)             # while it runs
        lines = e.exchange("exit")
        self.assertEqual(e.move_lines(lines), [])
        self.assertEqual(e.listing(), before)


if __name__ == "__main__":
    unittest.main()
