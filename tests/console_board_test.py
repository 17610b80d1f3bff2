"""The console as a player's board, through the real binary: the hint, the
game's moves, the game saved and loaded as PGN, a position from a FEN
record and the reasons given for a refused move. Transcripts that involve
no search go through a pipe and are compared byte for byte; games against
the engine go through a pseudo-terminal, one line after each prompt."""

import datetime
import os
import re
import tempfile

import harness
from console_rules import Position, START_FEN, name, parse_console_move
from harness import run_engine

P = "Su jugada: "
WHITE = " BLANCAS JUEGAN \n\n"
BLACK = " NEGRAS JUEGAN  \n\n"
REFUSED = "Jugada ilegal o Comando no reconocido\n"
TWO_ON = " Jugador-Jugador SI\n"
ILLEGAL_POSITION = "ERROR, POSICION ILEGAL \n"
ENGINE_NAME = "Velmira_II 1.08c ZO"
RUY_LOPEZ = ["e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7"]
RUY_LOPEZ_LIST = ("  1. e4      e5\n"
                  "  2. Nf3     Nc6\n"
                  "  3. Bb5     a6\n"
                  "  4. Ba4     Nf6\n"
                  "  5. O-O     Be7\n")
RUY_LOPEZ_FEN = "r1bqk2r/1pppbppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQ1RK1 w kq - 4 6"

WORK = tempfile.mkdtemp(prefix="velmira-board-")


def path(file_name):
    return os.path.join(WORK, file_name)


def write(file_name, text):
    with open(path(file_name), "w", encoding="latin-1") as f:
        f.write(text)
    return path(file_name)


def read(file_name):
    with open(path(file_name), encoding="latin-1") as f:
        return f.read()


def run(lines):
    """The whole output after the banner and the first prompt, for input
    lines typed through a pipe (no line here starts a search)."""
    p = run_engine(("\n".join(lines) + "\n").encode("latin-1"), timeout=60)
    out = p.stdout.decode("latin-1")
    assert p.returncode == 0 and p.stderr == b"", (p.returncode, p.stderr)
    assert out.startswith(WHITE + P), repr(out[:80])
    return out[len(WHITE + P):]


def answers(lines):
    """The answer to each input line (the text before its next prompt)."""
    return run(lines).split(P)[:-1]


def shown_fen(answer):
    found = re.search(r"\n FEN: (.+)\n\n", answer)
    assert found, repr(answer)
    return found.group(1)


def pgn_tags(text):
    return dict(re.findall(r'^\[(\w+) "(.*)"\]$', text, re.M))


def pgn_moves(text):
    """The movetext of a PGN the engine wrote: its tokens, numbers left out."""
    body = text.split("\n\n", 1)[1]
    return [t for t in body.split() if not re.fullmatch(r"\d+\.(\.\.)?", t)]


# --- the game's moves --------------------------------------------------------

def moves_are_listed():
    out = answers(["jugadas", "dos"] + RUY_LOPEZ + ["jugadas", "moves", "history", "d", "undo", "jugadas"])
    assert out[0] == " Ninguna jugada\n", repr(out[0])
    assert out[1] == TWO_ON and out[2:12] == [""] * 10, out[:12]
    assert out[12] == out[13] == out[14] == RUY_LOPEZ_LIST, repr(out[12])
    assert shown_fen(out[15]) == RUY_LOPEZ_FEN, out[15]
    # "undo" is "r": the last move goes, and the side to move is shown
    assert out[16] == BLACK and out[17] == RUY_LOPEZ_LIST[:-len("Be7\n")].rstrip() + "\n", (out[16], out[17])


def moves_from_a_position_with_black_to_move():
    # checks and mates are marked, and two rooks that reach one square are told apart
    out = answers(["fen 6k1/8/8/8/8/8/4K3/R6R b - - 0 1", "dos", "Kg7", "Rhd1", "Kf6", "Rd6+", "Ke5",
                   "Rad1", "jugadas"])
    assert out[0] == BLACK, repr(out[0])
    assert out[-1] == ("  1. ...     Kg7\n"
                       "  2. Rhd1    Kf6\n"
                       "  3. Rd6+    Ke5\n"
                       "  4. Rad1\n"), repr(out[-1])
    mate = answers(["fen 7k/8/6K1/8/8/8/8/R7 w - - 0 1", "dos", "Ra8", "jugadas"])
    assert mate[-1] == "  1. Ra8#\n", repr(mate[-1])


def moves_after_a_side_change_start_there():
    out = answers(["dos", "e4", "c", "d4", "jugadas", "r", "jugadas"])
    assert out[-3] == "  1. d4\n", repr(out[-3])
    # "r" takes back d4 (two moves in the record); the game is e4 alone again
    assert out[-1] == "  1. e4\n", repr(out[-1])


# --- saving and loading ------------------------------------------------------

def saved_game_is_pgn():
    out = answers(["dos"] + RUY_LOPEZ + ["guardar " + path("ruy.pgn")])
    assert out[-1] == "Partida guardada en %s\n" % path("ruy.pgn"), repr(out[-1])
    text = read("ruy.pgn")
    today = datetime.date.today().strftime("%Y.%m.%d")
    assert text == ('[Event "Partida de consola"]\n[Site "?"]\n[Date "%s"]\n[Round "-"]\n'
                    '[White "Jugador"]\n[Black "Jugador"]\n[Result "*"]\n\n'
                    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 *\n\n" % today), repr(text)
    # the English word, a position set up first: SetUp and FEN tags, black first
    out = answers(["fen 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "dos", "Kd7", "e4", "save " + path("fen.pgn")])
    text = read("fen.pgn")
    tags = pgn_tags(text)
    assert tags["SetUp"] == "1" and tags["FEN"] == "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", tags
    assert text.endswith("\n\n1... Kd7 2. e4 *\n\n"), repr(text)


def long_games_wrap_their_lines():
    shuffle = ["Nf3", "Nf6", "Ng1", "Ng8", "Nc3", "Nc6", "Nb1", "Nb8"] * 6
    answers(["dos"] + shuffle + ["guardar " + path("long.pgn")])
    text = read("long.pgn")
    body = text.split("\n\n")[1]
    assert all(len(line) <= 79 for line in body.split("\n")), body
    assert len(body.split("\n")) > 3 and pgn_moves(text)[:-1] == shuffle, body
    # the start position stood there a third time: the saved game is drawn
    assert pgn_tags(text)["Result"] == "1/2-1/2" and pgn_moves(text)[-1] == "1/2-1/2"


def results_of_ended_games():
    cases = [("fen 7k/8/6K1/8/8/8/8/R7 w - - 0 1", "Ra8", "1-0"),
             ("fen 7K/8/6k1/8/8/8/8/r7 b - - 0 1", "Ra8", "0-1"),
             ("fen 7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "Qf7", "1/2-1/2"),     # stalemate
             ("fen 7k/8/6K1/8/8/8/8/1n6 w - - 0 1", "Kf6", "1/2-1/2"),    # too few men to mate
             ("fen 7k/8/6K1/8/8/8/8/R7 w - - 0 1", "Ra2", "*")]
    for i, (set_up, move, result) in enumerate(cases):
        f = path("result%d.pgn" % i)
        answers([set_up, "dos", move, "guardar " + f])
        text = read("result%d.pgn" % i)
        assert pgn_tags(text)["Result"] == result and pgn_moves(text)[-1] == result, (set_up, text)


# A game as other programs write it: comments, a variation with a comment
# and a variation inside it, annotation glyphs, numbers glued to moves,
# castling with zeros, check marks, an escape line, a second game.
FOREIGN = """% written by hand
[Event "Club match"]
[White "Ana \\"la torre\\" Ruiz"]
[Black "Luis"]
[Result "1/2-1/2"]

1.e4 {the king's pawn} e5 2. Nf3 $1 Nc6
3. Bb5 (3. Bc4 {the Italian (game)} Bc5 (3... Nf6) 4. c3) 3... a6 4. Ba4 Nf6!?
5. 0-0 Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 11. Nbd2 Bb7
12. Bc2 Re8 13. Nf1 Bf8 14. Ng3 g6 15. Bg5 h6 16. Bd2 Bg7 17. a4 c5 18. d5 c4
19. b4 Nh7 20. Be3 h5 21. Qd2 Rf8 22. Ra3 Ndf6 23. Rea1 Qd7 24. R1a2 Rfc8 25.
Qc1 Bf8 26. Qa1 Qe8 27. Nf1 Be7 28. N1d2 Kg7 29. Nb1 Nxe4 30. Bxe4 f5 31. Bc2
Bxd5 32. axb5 axb5 33. Ra7 Kf6 34. Nbd2 Rxa7 35. Rxa7 Ra8 36. g4 hxg4 37. hxg4
Rxa7 38. Qxa7 f4 39. Bxf4 exf4 40. Nh4 Bf7 41. Qd4+ Ke6 42. Nf5 Bf8 43. Qxf4
Kd7 44. Nd4 Qe1+ 45. Kg2 Bd5+ 46. Be4 Bxe4+ 47. Nxe4 Be7 48. Nxb5 Nf8 49.
Nbxd6 Ne6 50. Qe5 1/2-1/2

[Event "The second game, not read"]

1. d4 *
"""
FOREIGN_FEN = "8/3kb3/3Nn1p1/4Q3/1Pp1N1P1/2P5/5PK1/4q3 b - - 2 50"


def loaded_game_is_the_game():
    f = write("foreign.pgn", FOREIGN)
    out = answers(["cargar " + f, "d", "jugadas", "r", "d", "guardar " + path("again.pgn")])
    assert out[0] == "Partida cargada de %s\n" % f + BLACK, repr(out[0])
    assert shown_fen(out[1]) == FOREIGN_FEN, out[1]
    listed = out[2].split()
    assert listed[:4] == ["1.", "e4", "e5", "2."] and listed[-2:] == ["50.", "Qe5"], listed
    # the moves are in the game record: "r" takes the last one back
    assert shown_fen(out[4]) == "8/3kb3/3Nn1p1/8/1Pp1NQP1/2P5/5PK1/4q3 w - - 1 50", out[4]
    text = read("again.pgn")
    tags = pgn_tags(text)
    assert (tags["White"], tags["Black"]) == ('Ana \\"la torre\\" Ruiz', "Luis"), tags
    # no longer the loaded game: its result goes
    assert tags["Result"] == "*", tags
    moves = pgn_moves(text)
    assert len(moves) == 98 + 1 and moves[:2] == ["e4", "e5"] and moves[8] == "O-O", moves
    # unchanged, the loaded game keeps its result
    answers(["load " + f, "save " + path("same.pgn")])
    assert pgn_tags(read("same.pgn"))["Result"] == "1/2-1/2"


def repetitions_count_from_a_loaded_game():
    # the start position for the third time after the loaded moves: the
    # game is drawn, although its Result tag says nothing
    f = write("repeat.pgn", "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 *\n")
    answers(["cargar " + f, "guardar " + path("repeat-saved.pgn")])
    assert pgn_tags(read("repeat-saved.pgn"))["Result"] == "1/2-1/2"
    # one move less and it is not
    f = write("twice.pgn", "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 *\n")
    answers(["cargar " + f, "guardar " + path("twice-saved.pgn")])
    assert pgn_tags(read("twice-saved.pgn"))["Result"] == "*"


def loaded_game_from_a_fen_tag():
    f = write("fen-tag.pgn", '[SetUp "1"]\n[FEN "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"]\n\n'
                             '1... Kd7 ; a comment to the end of the line 2. e5\n2. e4 *\n')
    out = answers(["cargar " + f, "d", "jugadas"])
    assert shown_fen(out[1]) == "8/3k4/8/8/4P3/8/8/4K3 b - e3 0 2", out[1]
    assert out[2] == "  1. ...     Kd7\n  2. e4\n", repr(out[2])


def failed_loads_keep_the_game():
    """Each bad file gets its message; the game before it stays, moves and all."""
    missing = path("no-such.pgn")
    cases = [(missing, "No se pudo leer %s\n" % missing),
             (WORK, None),   # a folder: read as no game or not read at all
             (write("empty.pgn", "\n\n"), "No hay ninguna partida en %s\n" % path("empty.pgn")),
             (write("illegal.pgn", "1. e4 e5 2. Qh5 Nc6 3. Qxf8 *\n"),
              "Jugada ilegal en %s: 3. Qxf8\n" % path("illegal.pgn")),
             (write("black-illegal.pgn", "1. e4 e5 2. Nf3 Ke6 *\n"),
              "Jugada ilegal en %s: 2... Ke6\n" % path("black-illegal.pgn")),
             (write("bad-fen.pgn", '[FEN "8/8/8/8/8/8/8/8 w - - 0 1"]\n\n*\n'),
              "Posicion FEN ilegal en %s\n" % path("bad-fen.pgn")),
             (write("variant.pgn", '[Variant "chess960"]\n\n1. e4 *\n'),
              "Variante no admitida en %s: chess960\n" % path("variant.pgn")),
             (write("garbage.pgn", "\x00\xff[[[\"{{{ ((((\n"), None)]
    for f, message in cases:
        out = answers(["dos", "e4", "e5", "cargar " + f, "d", "jugadas", "r", "d"])
        if message is not None:
            assert out[3] == message, (f, out[3])
        elif out[3].startswith("Partida cargada"):
            continue
        assert shown_fen(out[4]) == "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2", (f, out[4])
        assert out[5] == "  1. e4      e5\n", (f, out[5])
        assert shown_fen(out[7]) == "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", (f, out[7])


def failed_saves_say_so():
    out = answers(["guardar " + WORK, "save " + path("no/such/folder.pgn"), "guardar", "save   ", "cargar", "load"])
    assert out == ["No se pudo escribir %s\n" % WORK, "No se pudo escribir %s\n" % path("no/such/folder.pgn"),
                   "Falta el fichero: guardar FICHERO\n", "Falta el fichero: guardar FICHERO\n",
                   "Falta el fichero: cargar FICHERO\n", "Falta el fichero: cargar FICHERO\n"], out


def file_names_keep_their_case_and_length():
    long_name = "Partida_" + "x" * 100 + ".PGN"
    out = answers(["dos", "e4", "GUARDAR " + path(long_name), "new", "Cargar   " + path(long_name), "d"])
    assert out[2] == "Partida guardada en %s\n" % path(long_name), repr(out[2])
    assert out[4] == "Partida cargada de %s\n" % path(long_name) + BLACK, repr(out[4])
    assert shown_fen(out[5]).startswith("rnbqkbnr/pppppppp/8/8/4P3/8/"), out[5]


# --- FEN set-up ----------------------------------------------------------------

def fen_sets_up_a_position():
    long_fen = "r1b1k1nr/p1p1p1p1/1p1p1p1p/n1b1q3/1P1P1P1P/P1P1P1P1/1B1Q1B1N/RN2K2R w KQkq - 0 1"
    assert len("setboard " + long_fen) > 79
    out = answers(["fen 4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "d", "dos", "exd6", "d",
                   "setboard " + long_fen, "d", "FEN   8/8/8/8/8/8/8/K6k b - -   ", "d"])
    assert out[0] == WHITE and shown_fen(out[1]) == "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", out[:2]
    assert shown_fen(out[4]) == "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1", out[4]
    assert out[5] == WHITE and shown_fen(out[6]) == long_fen, out[5:7]
    assert out[7] == BLACK and shown_fen(out[8]) == "8/8/8/8/8/8/8/K6k b - - 0 1", out[7:9]


def refused_fen_keeps_the_game():
    bad = ["8/8/8/8/8/8/8/8 w - -",                       # no kings
           "4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra" + "/" * 600,
           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq -",   # nine ranks
           "4k3/8/8/8/8/8/8/4K2P w - -",                  # a pawn on the first rank
           "4k2R/8/8/8/8/8/8/4K3 w - -",                  # the side not to move in check
           "xyz"]
    for fen in bad:
        out = answers(["dos", "e4", "fen " + fen, "d", "jugadas"])
        if fen.startswith("4k3/8/8/8/8/8/8/4K3 w"):
            assert out[2] == WHITE, (fen, out[2])   # the record is read; the rest of the line is not
            continue
        assert out[2] == ILLEGAL_POSITION, (fen, out[2])
        assert shown_fen(out[3]) == "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", (fen, out[3])
        assert out[4] == "  1. e4\n", (fen, out[4])
    out = answers(["fen", "setboard"])
    assert out == ["Falta la posicion: fen FEN\n"] * 2, out


# --- why a move is refused -----------------------------------------------------

def reasons_for_refused_moves():
    king = "\nRey blanco en %s en jaque\n"
    cases = [
        # (set-up lines, the move, what comes before the refusal)
        (["dos", "e4", "e5", "Nf3", "Nc6"], "O-O", "Enroque imposible: hay una pieza en f1, entre el rey y la torre\n"),
        (["dos", "e4", "e5", "Nf3", "Nc6"], "e1g1", "Enroque imposible: hay una pieza en f1, entre el rey y la torre\n"),
        (["dos", "d4", "d5"], "O-O-O", "Enroque imposible: hay una pieza en d1, entre el rey y la torre\n"),
        (["dos", "e4", "e5", "Nf3"], "O-O", "Enroque imposible: hay una pieza en f8, entre el rey y la torre\n"),
        (["fen r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", "dos"], "O-O", "Enroque imposible: el rey o la torre ya se han movido\n"),
        (["fen r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "dos"], "Kg1", "Enroque imposible: el rey o la torre ya se han movido\n"),
        (["fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "dos", "Kf1", "Kf8", "Ke1", "Ke8"], "0-0",
         "Enroque imposible: el rey o la torre ya se han movido\n"),
        (["fen 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "dos", "Rh2", "Kd7", "Rh1", "Ke8"], "O-O",
         "Enroque imposible: el rey o la torre ya se han movido\n"),
        (["fen 4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", "dos"], "O-O", "Enroque imposible: el rey esta en jaque\n"),
        (["fen 4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1", "dos"], "O-O", "Enroque imposible: el rey pasaria por f1, que esta atacada\n"),
        (["fen 3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "dos"], "O-O-O", "Enroque imposible: el rey pasaria por d1, que esta atacada\n"),
        (["fen 4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "dos"], "O-O",
         king % "g1" + "Enroque imposible: el rey quedaria en jaque en g1\n"),
        (["fen 4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "dos"], "Nc3",
         king % "e1" + "La pieza de e2 esta clavada: no puede dejar al rey en jaque\n"),
        (["fen 4k3/8/8/8/8/8/3P4/r3K3 w - - 0 1", "dos"], "d3",
         king % "e1" + "El rey esta en jaque y esta jugada no lo evita\n"),
        (["fen 4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "dos"], "Ke2", king % "e2" + "El rey no puede ir a e2: esta atacada\n"),
        (["fen 8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", "dos"], "exd6",
         king % "a5" + "La captura al paso dejaria al rey en jaque\n"),
        # no reason for a text that names no move, or more than one
        (["dos"], "Nd2", ""), (["dos"], "xyz", ""), (["fen 7k/8/8/8/8/8/8/R3K2R w K - 0 1", "dos"], "Rf1", ""),
    ]
    for lines, move, reason in cases:
        out = answers(lines + ["d", move, "d"])
        assert out[-2] == reason + REFUSED, (lines, move, out[-2])
        assert shown_fen(out[-1]) == shown_fen(out[-3]), (lines, move)


# --- games against the engine ------------------------------------------------

THINKING = re.compile(r"\r(?: \d|\d\d)\)  +\d+: ?\d+  +-?\d+\.\d\d +-?\d+ n/s  ((?:[a-h][1-8]-[a-h][1-8] )*)\n")
REPLY = re.compile(r"Mi jugada: ([PCATDR][a-h][1-8][-x][a-h][1-8][CATD]?)")
NODES = re.compile(r" nodos = \d+, q-nodos = \d+   total nodos = \d+ \n")


def console_game(extra):
    """A game at depth 5 against the engine; `extra` lines come after each of
    the engine's replies. The statistics of the engine's searches and the
    answers to the extra lines."""
    c = harness.start()
    harness.set_depth(c, 5)
    statistics, extra_answers = [], []
    for move in ["e2e4", "d2d4", "g1f3", "b1c3"]:
        out = c.send(move, timeout=120)
        assert REPLY.search(out), out
        statistics += NODES.findall(out)
        extra_answers += [c.send(line) for line in extra]
    assert c.end_input() == 0
    return statistics, extra_answers


def board_commands_leave_the_engine_play_alone():
    """The move list, a save and the hint of the engine's line read the game
    and put it back as it was: the searches after them count the same nodes."""
    plain, _ = console_game([])
    with_commands, out = console_game(["jugadas", "guardar " + path("played.pgn"), "pista"])
    assert plain == with_commands and len(plain) == 4, (plain, with_commands)
    assert out[0] == "  1. e4      %s\n" % out[0].split()[2] and "\n  4. Nc3 " in out[-3], out
    tags = pgn_tags(read("played.pgn"))
    assert (tags["White"], tags["Black"], tags["Result"]) == ("Jugador", ENGINE_NAME, "*"), tags


def hint_is_the_reply_the_engine_expects():
    c = harness.start()
    harness.set_depth(c, 6)
    out = c.send("e2e4", timeout=120)
    lines = THINKING.findall(out)
    assert lines, out
    expected = lines[-1].split()[1]
    hint = c.send("pista")
    assert re.fullmatch(r"Pista: [PCATDR][a-h][1-8][-x][a-h][1-8][CATD]?\n", hint), hint
    assert hint[8:10] + "-" + hint[11:13] == expected, (hint, expected)
    assert c.send("hint") == hint
    # the hint is only a hint: nothing was played
    position = Position(START_FEN).play(next(m for m in Position(START_FEN).legal_moves()
                                             if (name(m[0]), name(m[1])) == ("e2", "e4")))
    reply = parse_console_move(REPLY.search(out).group(1))[1]
    position = position.play(reply)
    assert shown_fen(c.send("d")).split()[:4] == position.fen().split(), position.fen()
    assert c.end_input() == 0


def hint_from_a_short_search():
    c = harness.start()
    hint = c.send("pista", timeout=30)
    found = re.fullmatch(r"Pista: ([PCATDR][a-h][1-8][-x][a-h][1-8][CATD]?)\n", hint)
    assert found, repr(hint)
    move = parse_console_move(found.group(1))[1]
    assert move in Position(START_FEN).legal_moves(), move
    assert c.send("jugadas") == " Ninguna jugada\n"
    assert shown_fen(c.send("d")) == START_FEN
    # mated: no move to suggest
    assert c.send("fen R6k/8/6K1/8/8/8/8/8 b - - 0 1") == BLACK
    assert c.send("pista") == "Pista: no hay jugadas\n"
    assert c.end_input() == 0


CASES = [moves_are_listed, moves_from_a_position_with_black_to_move, moves_after_a_side_change_start_there,
         saved_game_is_pgn, long_games_wrap_their_lines, results_of_ended_games, loaded_game_is_the_game,
         repetitions_count_from_a_loaded_game, loaded_game_from_a_fen_tag, failed_loads_keep_the_game,
         failed_saves_say_so, file_names_keep_their_case_and_length, fen_sets_up_a_position,
         refused_fen_keeps_the_game, reasons_for_refused_moves, board_commands_leave_the_engine_play_alone,
         hint_is_the_reply_the_engine_expects, hint_from_a_short_search]


def main():
    harness.run_cases(CASES, "console board")


if __name__ == "__main__":
    main()
