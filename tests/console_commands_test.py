"""The console's commands that do not search, through the real binary:
whole transcripts compared byte for byte, and the exit status."""

import sys

from harness import run_engine

P = "Su jugada: "
WHITE = " BLANCAS JUEGAN \n\n"
BLACK = " NEGRAS JUEGAN  \n\n"
REFUSED = "Jugada ilegal o Comando no reconocido\n"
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
        " n                = level (1=10s, 2=20s.. 13=ply\n" +
        BLANK49)

# (what is checked, the input, the whole output after the start-up banner).
# Every run ends at the end of its input unless a quit word ends it first.
CASES = [
    ("end of input at once", "", P),
    ("quit words in any case", "q\n", P),
    ("QUIT", "QUIT\nd\n", P),
    ("exit", "eXiT\nd\n", P),
    ("a word with a trailing blank is no command", "quit \nd \n", P + REFUSED + P + REFUSED + P),
    ("help and ayuda", "help\nAyuda\n", P + HELP + P + HELP + P),
    ("empty line, go with a blank, malformed moves", "\ngo \ne2-e4\ne2e5\nxyz\n  d\ne\n",
     P + (REFUSED + P) * 7),
    ("d and c", "d\nc\nd\nC\nd\n", P + WHITE + P + P + BLACK + P + P + WHITE + P),
    ("c makes black move on the same board", "c\ndos\ne2e4\ne7e5\nd\n",
     P + P + " Jugador-Jugador SI" + P + REFUSED + P + P + WHITE + P),
    ("dos plays the user's moves only", "dos\ne2e4\nd\ne7e5\nd\ndos\n",
     P + " Jugador-Jugador SI" + P + P + BLACK + P + P + WHITE + P + " Jugador-Jugador NO" + P),
    ("r takes back one move once two are made",
     "r\ndos\ne2e4\nr\ne7e5\nr\nd\ne7e5\nd\n",
     P + WHITE + P + " Jugador-Jugador SI" + P + P + BLACK + P + P + BLACK + P + BLACK + P + P + WHITE + P),
    ("level dialogue", "n\n5\nn\n13\n6\nn\nabc\nN\n-2\n",
     P + " Nivel: Nivel= 5 segundos\n" + P + " Nivel:  Ply: " + P +
     " Nivel: Nivel= 0 segundos\n" + P + " Nivel: Nivel= -2 segundos\n" + P),
    ("end of input inside the level dialogue", "n\n", P + " Nivel: "),
    ("end of input at the ply question", "n\n13\n", P + " Nivel:  Ply: "),
    ("new clears the two-player switch and the board",
     "dos\ne2e4\nnew\nd\ndos\ne2e4\nd\n",
     P + " Jugador-Jugador SI" + P + P + P + WHITE + P + " Jugador-Jugador SI" + P + P + BLACK + P),
    ("a long line keeps 79 characters and drops the rest",
     "x" * 79 + "d\n" + "dos\n" + "e2e4" + " " * 200 + "quit\nd\n",
     P + REFUSED + P + " Jugador-Jugador SI" + P + P + BLACK + P),
    ("a 79-character line is whole", "dos\ne2e4" + "x" * 75 + "\nd\n",
     P + " Jugador-Jugador SI" + P + P + BLACK + P),
    ("last line without its line end", "dos\ne2e4", P + " Jugador-Jugador SI" + P + P),
    ("editor: white to move, king message shows the king's square",
     "edit\n#\nKe1\nNe2\nc\nka8\nre8\n.\ne2c3\nd\nd1d2\n",
     P + P + "\nRey blanco en e1 en jaque\n" + REFUSED + P + WHITE + P + REFUSED + P),
    ("editor on one line, black pinned after c",
     "edit\n# Ka1 Re2 c ke8 ne7 .\nc\ne7c6\nd\n",
     P + P + P + "\nRey negro en e8 en jaque\n" + REFUSED + P + BLACK + P),
    ("editor without a black king starts a new game", "edit\n#\nKe1\n.\ndos\ne2e4\nd\n",
     P + "ERROR, POSICION ILEGAL \n" + P + " Jugador-Jugador SI" + P + P + BLACK + P),
    ("editor at the end of input", "edit\n#\nKe1", P + "ERROR, POSICION ILEGAL \n" + P),
    ("editor: the board is cleared and castling is gone",
     "edit\n#\nKe1\nRh1\nPa2\nc\nke8\n.\ndos\ne1g1\na2a4\nd\n",
     P + P + " Jugador-Jugador SI" + P + REFUSED + P + P + BLACK + P),
]


def run(data):
    p = run_engine(data.encode("latin-1"), timeout=60)
    return p.stdout.decode("latin-1"), p.stderr.decode("latin-1"), p.returncode


def main():
    failures = 0
    for what, data, expected in CASES:
        out, err, status = run(data)
        ok = out == WHITE + expected and status == 1 and err == ""
        if not ok:
            failures += 1
            print("FAIL: %s\n  input    %r\n  expected %r\n  got      %r\n  status %d stderr %r"
                  % (what, data, WHITE + expected, out, status, err))
    # "xboard" ends the prompt's line before the protocol loop; at the end of
    # its input the protocol loop returns and the console ends as for quit.
    out, err, status = run("xboard\n")
    if not (out.startswith(WHITE + P + "\n") and out.endswith(P) and status == 1 and err == ""):
        failures += 1
        print("FAIL: xboard\n  got %r status %d stderr %r" % (out, status, err))
    # Bytes that are no text at all are refused like any other line.
    out, err, status = run("\x00e2e4\n\xff\xfe\x01\n\x1b[A\nd\n")
    if out != WHITE + P + REFUSED + P + REFUSED + P + REFUSED + P + WHITE + P or status != 1 or err:
        failures += 1
        print("FAIL: binary bytes\n  got %r status %d stderr %r" % (out, status, err))
    if failures:
        sys.exit("%d console command cases failed" % failures)
    print("all console command cases passed")


if __name__ == "__main__":
    main()
