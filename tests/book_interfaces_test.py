#!/usr/bin/env python3
"""The opening book through each interface, with Debian's gnuchess book: UCI's
OwnBook, BookFile and Book Best Move, the console's libro command and the
--book argument. A book move comes at once; without the book, or with a bad
file, the engine searches as before."""
import os
import struct
import sys
import tempfile
import unittest

from harness import OPTION_LINES, UciEngine, run_engine

BOOK = "/usr/share/games/gnuchess/book.bin"
START_KEY = 0x463b96181691fc9c   # the start position's key in the format


def start_moves():
    """The book's moves for the start position, read from the file: {move: weight}."""
    with open(BOOK, "rb") as f:
        data = f.read()
    moves = {}
    for i in range(0, len(data), 16):
        key, move, weight, _ = struct.unpack(">QHHI", data[i:i + 16])
        if key == START_KEY:
            name = lambda sq: "abcdefgh"[sq % 8] + "12345678"[sq // 8]
            moves[name((move >> 6) & 63) + name(move & 63)] = weight
    return moves


class UciBook(unittest.TestCase):
    def setUp(self):
        self.engine = UciEngine()

    def tearDown(self):
        self.engine.close()

    def test_options_and_book_moves(self):
        e = self.engine
        self.assertEqual(e.handshake, ["id name Velmira_II 1.08c ZO", "id author the Velmira II developers"]
                         + OPTION_LINES)
        book = start_moves()
        self.assertGreater(len(book), 5)
        self.assertEqual(e.exchange("setoption name BookFile value " + BOOK),
                         ["info string BookFile %s: 180358 entries" % BOOK])
        # OwnBook still off: the search
        infos, best, _, notes = e.search("position startpos", "go depth 3")
        self.assertEqual((notes, len(infos) > 0), ([], True))
        e.exchange("setoption name OwnBook value true")
        played = set()
        for _ in range(12):
            infos, best, _, notes = e.search("position startpos", "go wtime 60000 btime 60000")
            self.assertEqual((infos, notes), ([], ["info string book move"]))
            self.assertIn(best, book)
            played.add(best)
        self.assertGreater(len(played), 1, "moves chosen by weight vary")
        e.exchange("setoption name Book Best Move value true")
        _, best, _, _ = e.search("position startpos", "go depth 20")
        self.assertEqual(best, max(book, key=book.get))
        # a restriction of the root the book has no move for: the search
        _, best, _, notes = e.search("position startpos", "go depth 2 searchmoves h2h4 a2a4")
        self.assertEqual(notes, [])
        self.assertIn(best, ("h2h4", "a2a4"))
        # out of the book
        _, best, _, notes = e.search("position fen 4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "go depth 2")
        self.assertEqual(notes, [])
        # the book goes; "<empty>" is no file
        self.assertIn("option name BookFile type string default <empty>",
                      e.exchange("setoption name BookFile value <empty>", "uci"))
        _, _, _, notes = e.search("position startpos", "go depth 2")
        self.assertEqual(notes, [])

    def test_bad_files_leave_the_search_as_it_was(self):
        e = self.engine
        folder = tempfile.mkdtemp()
        with open(BOOK, "rb") as f:
            head = f.read(4096)
        cases = {"cut.bin": head[:-3], "empty.bin": b"", "reversed.bin": head[-16:] + head[:16]}
        for name, data in cases.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        infos, move, _, _ = e.search("ucinewgame", "position startpos", "go depth 5")
        nodes = infos[-1].nodes
        e.exchange("setoption name OwnBook value true")
        for name in list(cases) + ["missing.bin", ""]:
            path = os.path.join(folder, name)
            lines = e.exchange("setoption name BookFile value " + path)
            self.assertEqual(len(lines), 1, lines)
            self.assertTrue(lines[0].startswith("info string BookFile %s: " % path), lines)
            self.assertTrue(lines[0].endswith("; no book"), lines)
            infos, best, _, notes = e.search("ucinewgame", "position startpos", "go depth 5")
            self.assertEqual((notes, infos[-1].nodes, best), ([], nodes, move), name)


class ConsoleBook(unittest.TestCase):
    def run_console(self, lines, args=(), errors=b""):
        p = run_engine("".join(l + "\n" for l in lines).encode(), timeout=60, args=args)
        self.assertEqual((p.returncode, p.stderr), (0, errors))
        return p.stdout.decode("latin-1")

    def test_libro_command(self):
        book = start_moves()
        out = self.run_console(["libro", "libro " + BOOK, "libro", "libro no", "libro", "libro si",
                                "libro /no/such/book", "libro", "LIBRO SI", "Libro No", "quit"])
        self.assertIn(" Libro: ninguno (libro FICHERO abre uno)\n", out)
        self.assertIn(" Libro %s: 180358 jugadas, en uso\n" % BOOK, out)
        self.assertIn(" Libro %s: 180358 jugadas, sin usar\n" % BOOK, out)
        self.assertIn("   e2e4  %6d" % book["e2e4"], out)
        self.assertEqual(out.count(" Libro: no\n"), 2)
        self.assertIn(" Libro: si\n", out)
        self.assertIn(" Libro /no/such/book: no existe; sin libro\n", out)
        self.assertIn(" Libro: si (ningun libro abierto)\n", out)
        # "libros" is no command but a move that is none
        self.assertIn("Jugada ilegal o Comando no reconocido", self.run_console(["libros", "quit"]))

    def test_book_argument_and_the_engines_move(self):
        out = self.run_console(["go", "quit"], args=["--book", BOOK])
        self.assertRegex(out, r"Mi jugada: [PC][a-h][1-8]-[a-h][1-8] ")
        self.assertIn("\n Jugada de libro\n NEGRAS JUEGAN", out)
        self.assertNotIn("nodos", out)
        out = self.run_console(["n", "13", "2", "go", "quit"], args=["--book", "/no/such/book"],
                               errors=b"velmira: book /no/such/book: no such file; playing without a book\n")
        self.assertIn("nodos", out)
        for args, message in [(["--book"], '"--book" needs a file or a path after it'),
                              (["--book", BOOK, "--book", BOOK], '"--book" is given twice'),
                              (["--book", BOOK, "--help"], '"--help" comes alone')]:
            p = run_engine(b"quit\n", args=args)
            self.assertEqual(p.returncode, 2, args)
            self.assertEqual(p.stdout, b"")
            self.assertTrue(p.stderr.decode().startswith("velmira: %s\nUsage: velmira" % message), p.stderr)


if __name__ == "__main__":
    if not os.path.exists(BOOK):
        print("Skipped: needs %s (Debian's gnuchess-book; make test installs it)" % BOOK)
        sys.exit(77)
    unittest.main()
