"""The console's commands that do not search, through the real binary:
whole transcripts compared byte for byte, the exit status, and the
command-line flags."""

import sys

from harness import EDIT_PROMPT as EDIT, run_engine

P = "Su jugada: "
WHITE = " BLANCAS JUEGAN \n\n"
BLACK = " NEGRAS JUEGAN  \n\n"
REFUSED = "Jugada ilegal o Comando no reconocido\n"
TWO_ON = " Jugador-Jugador SI\n"
TWO_OFF = " Jugador-Jugador NO\n"
RIGHTS_GONE = "Enroque imposible: el rey o la torre ya se han movido\n"


def PINNED(square):
    return "La pieza de %s esta clavada: no puede dejar al rey en jaque\n" % square


BLANK49 = " " * 49 + "\n"
HELP = (BLANK49 +
        " q, quit, exit    = exit program\n"
        " e2e4, e7e8q      = do a move\n"
        " new              = new game\n"
        " d                = print board\n"
        " auto             = auto-play 30 move\n"
        " test             = test diverse positions 60 s, \n"
        " r                = undo a move\n"
        " c                = change color to play\n"
        " dos              = force\n"
        " go               = computer play\n"
        " n                = level: seconds a move, 13 = a depth in ply\n"
        " edit             = set up a position (# c Ke1 .)\n"
        " xboard           = xboard/CECP protocol mode\n"
        " uci              = UCI protocol mode\n"
        " pista, hint      = the move the engine suggests\n"
        " jugadas, moves   = the game's moves in SAN (also history)\n"
        " guardar FILE     = save the game as PGN (also save FILE)\n"
        " cargar FILE      = load a PGN game (also load FILE)\n"
        " fen FEN          = set up the position of a FEN (also setboard FEN)\n"
        " undo             = undo a move, as r\n"
        " bench            = search the bench positions\n"
        " libro            = opening book: libro FILE, libro si, libro no\n"
        " elo              = strength: elo 1000..1950, elo max = full\n" +
        BLANK49)
START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
AFTER_E4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"
AFTER_E4_E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"
SPANISH = {"P": "P", "N": "C", "B": "A", "R": "T", "Q": "D", "K": "R"}


def D(fen):
    """What "d" prints for the position of `fen`: the diagram with the
    console's letters, the FEN record and the side to move."""
    text = "\n"
    for rank, row in zip("87654321", fen.split()[0].split("/")):
        cells = "".join("." * int(c) if c.isdigit() else c for c in row)
        letters = [c if c == "." else SPANISH[c.upper()] if c.isupper() else SPANISH[c.upper()].lower()
                   for c in cells]
        text += " %s  %s\n" % (rank, " ".join(letters))
    text += "    a b c d e f g h\n\n FEN: %s\n\n" % fen
    return text + (WHITE if fen.split()[1] == "w" else BLACK)


# (what is checked, the input, the whole output after the start-up banner).
# Every run ends at the end of its input unless a quit word ends it first.
CASES = [
    ("end of input at once", "", P),
    ("quit words in any case", "q\n", P),
    ("QUIT", "QUIT\nd\n", P),
    ("exit", "eXiT\nd\n", P),
    ("a word with a trailing blank is no command", "quit \nd \n", P + REFUSED + P + REFUSED + P),
    ("help and ayuda", "help\nAyuda\n", P + HELP + P + HELP + P),
    ("empty line, go with a blank, malformed moves", "\ngo \ne2=e4\ne2e5\nxyz\n  d\ne\n",
     P + (REFUSED + P) * 7),
    ("d and c", "d\nc\nd\nC\nd\n",
     P + D(START) + P + P + D(START.replace(" w ", " b ")) + P + P + D(START) + P),
    ("c makes black move on the same board", "c\ndos\ne2e4\ne7e5\nd\n",
     P + P + TWO_ON + P + REFUSED + P + P +
     D("rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1") + P),
    ("dos plays the user's moves only", "dos\ne2e4\nd\ne7e5\nd\ndos\n",
     P + TWO_ON + P + P + D(AFTER_E4) + P + P + D(AFTER_E4_E5) + P + TWO_OFF + P),
    ("r takes back one move once two are made",
     "r\ndos\ne2e4\nr\ne7e5\nr\nd\ne7e5\nd\n",
     P + WHITE + P + TWO_ON + P + P + BLACK + P + P + BLACK + P + D(AFTER_E4) + P + P +
     D(AFTER_E4_E5) + P),
    ("level dialogue", "n\n5\nn\n13\n6\nn\nabc\nN\n-2\n3\nn\n13\n-1\n4\n",
     P + " Nivel: Nivel= 5 segundos\n" + P + " Nivel:  Ply: Profundidad= 6 ply\n" + P +
     " Nivel: Nivel= 0 segundos\n" + P + " Nivel:  Nivel: Nivel= 3 segundos\n" + P +
     " Nivel:  Ply:  Ply: Profundidad= 4 ply\n" + P),
    ("end of input inside the level dialogue", "n\n", P + " Nivel: "),
    ("end of input at the ply question", "n\n13\n", P + " Nivel:  Ply: "),
    ("new clears the two-player switch and the board",
     "dos\ne2e4\nnew\nd\ndos\ne2e4\nd\n",
     P + TWO_ON + P + P + P + D(START) + P + TWO_ON + P + P + D(AFTER_E4) + P),
    ("a long line keeps 79 characters and drops the rest",
     "x" * 79 + "d\n" + "dos\n" + "e2e4" + " " * 200 + "quit\nd\n",
     P + REFUSED + P + TWO_ON + P + P + D(AFTER_E4) + P),
    ("a 79-character line is whole", "dos\ne2e4" + " " * 75 + "\nd\n",
     P + TWO_ON + P + P + D(AFTER_E4) + P),
    ("a move is the whole line, not its first characters", "dos\ne2e4xyz\ne2e4\n",
     P + TWO_ON + P + REFUSED + P + P),
    ("a carriage return before the line end is no part of the line",
     "dos\r\ne2e4\r\nD\r\nquit\r\nd\n",
     P + TWO_ON + P + P + D(AFTER_E4) + P),
    ("last line without its line end", "dos\ne2e4", P + TWO_ON + P + P),
    ("editor: white to move, king message shows the king's square",
     "edit\n#\nKe1\nNe2\nc\nka8\nre8\n.\ne2c3\nd\nd1d2\n",
     P + EDIT + P + "\nRey blanco en e1 en jaque\n" + PINNED("e2") + REFUSED + P +
     D("k3r3/8/8/8/8/8/4N3/4K3 w - - 0 1") + P +
     REFUSED + P),
    ("editor on one line, black pinned after c",
     "edit\n# Ka1 Re2 c ke8 ne7 .\nc\ne7c6\nd\n",
     P + EDIT + P + P + "\nRey negro en e8 en jaque\n" + PINNED("e7") + REFUSED + P +
     D("4k3/4n3/8/8/8/8/4R3/K7 b - - 0 1") + P),
    ("editor without a black king starts a new game", "edit\n#\nKe1\n.\ndos\ne2e4\nd\n",
     P + EDIT + "ERROR, POSICION ILEGAL \n" + P + TWO_ON + P + P + D(AFTER_E4) + P),
    ("editor at the end of input", "edit\n#\nKe1", P + EDIT + "ERROR, POSICION ILEGAL \n" + P),
    ("editor: the board is cleared and castling is gone",
     "edit\n#\nKe1\nRh1\nPa2\nc\nke8\n.\ndos\ne1g1\na2a4\nd\n",
     P + EDIT + P + TWO_ON + P + RIGHTS_GONE + REFUSED + P + P + D("4k3/8/8/8/P7/8/8/4K2R b - a3 0 1") + P),
    ("the FEN record counts moves and the fifty-move rule",
     "dos\ng1f3\ng8f6\nf3g1\nd\n",
     P + TWO_ON + P + P + P + P +
     D("rnbqkb1r/pppppppp/5n2/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 3 2") + P),
]


def run(data, args=()):
    p = run_engine(data.encode("latin-1"), timeout=60, args=args)
    return p.stdout.decode("latin-1"), p.stderr.decode("latin-1"), p.returncode


def command_line_failures():
    """-h and --help print the usage, -v and --version the version, on
    standard output with status 0; anything else is refused on standard
    error with one line and the usage, status 2, and nothing on standard
    output (the console does not start)."""
    failures = 0
    usage, err, status = run("", ["--help"])
    words = ["Usage: velmira [-h | --help | -v | --version]\n", "--book FILE", "--syzygy PATH", "--elo N", "libro", "elo [N | max]", "console",
             "xboard", "uci", "Nf3", "O-O", "Cg1-f3", "go ", "new ", "dos ", "edit ", "quit", "pista", "hint",
             "jugadas", "moves", "history", "guardar FILE", "save FILE", "cargar FILE", "load FILE", "fen FEN",
             "setboard FEN", "undo", "perft", "eval", "bench", "--version"]
    if status != 0 or err or not usage.startswith(words[0]) or any(w not in usage for w in words):
        failures += 1
        print("FAIL: --help\n  got %r status %d stderr %r" % (usage, status, err))
    version = "Velmira_II 1.08c ZO\n"
    # (arguments, status, standard output, standard error)
    cases = [(["-h"], 0, usage, ""), (["--version"], 0, version, ""), (["-v"], 0, version, ""),
             (["-x"], 2, "", 'velmira: unknown argument "-x"\n' + usage),
             (["xboard"], 2, "", 'velmira: unknown argument "xboard"\n' + usage),
             ([""], 2, "", 'velmira: unknown argument ""\n' + usage),
             (["--help", "x"], 2, "", 'velmira: one argument at most, "x" is one too many\n' + usage),
             (["-v", "-h"], 2, "", 'velmira: one argument at most, "-h" is one too many\n' + usage)]
    for args, expected_status, expected_out, expected_err in cases:
        out, err, status = run("quit\n", args)
        if (out, err, status) != (expected_out, expected_err, expected_status):
            failures += 1
            print("FAIL: %r\n  expected %r %r status %d\n  got      %r %r status %d"
                  % (args, expected_out, expected_err, expected_status, out, err, status))
    return failures


def main():
    failures = 0
    for what, data, expected in CASES:
        out, err, status = run(data)
        ok = out == WHITE + expected and status == 0 and err == ""
        if not ok:
            failures += 1
            print("FAIL: %s\n  input    %r\n  expected %r\n  got      %r\n  status %d stderr %r"
                  % (what, data, WHITE + expected, out, status, err))
    # "xboard" ends the prompt's line before the protocol loop; the end of
    # its input ends the program with status 0.
    out, err, status = run("xboard\n")
    if not (out == WHITE + P + "\n" and status == 0 and err == ""):
        failures += 1
        print("FAIL: xboard\n  got %r status %d stderr %r" % (out, status, err))
    # An interface on a pipe with CRLF line ends reaches protocol mode.
    out, err, status = run("xboard\r\nprotover 2\r\nping 3\r\nquit\r\n")
    if not (out.startswith(WHITE + P + "\nfeature ") and out.endswith("done=1\npong 3\n") and
            status == 0 and err == ""):
        failures += 1
        print("FAIL: xboard with CRLF\n  got %r status %d stderr %r" % (out, status, err))
    failures += command_line_failures()
    # Bytes that are no text at all are refused like any other line.
    out, err, status = run("\x00e2e4\n\xff\xfe\x01\n\x1b[A\nd\n")
    if out != WHITE + P + REFUSED + P + REFUSED + P + REFUSED + P + D(START) + P or status != 0 or err:
        failures += 1
        print("FAIL: binary bytes\n  got %r status %d stderr %r" % (out, status, err))
    if failures:
        sys.exit("%d console command cases failed" % failures)
    print("all console command cases passed")


if __name__ == "__main__":
    main()
