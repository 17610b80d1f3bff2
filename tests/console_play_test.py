"""Games at the console through a pseudo-terminal: the engine's replies with
their thinking and statistics lines, mates and stalemates with their
announcements, "C", "AUTO", "EDIT", budget 0. Every move the engine prints
is checked against the rules of chess kept here, outside the engine."""

import re

import harness
from console_rules import Position, parse_console_move, name

WHITE = " BLANCAS JUEGAN \n\n"
BLACK = " NEGRAS JUEGAN  \n\n"
REFUSED = "Jugada ilegal o Comando no reconocido\n"

MOVE = r"[PCATDR][a-h][1-8][-x][a-h][1-8][CATD]?"
PROGRESS = re.compile(r" Ply \(( \d|\d\d)\)  Analizando\.\.\(\d+\) " + MOVE + r" \r  ")
THINKING = re.compile(r" {52}\r( \d|\d\d)\)  ( \d|\d\d):( \d|\d\d)  [ -]?\d+\.\d\d +(-?\d+) n/s  "
                      r"((?:[a-h][1-8]-[a-h][1-8] ){0,8})\n")
CLEAR = " " * 52 + "\r"   # blanks over the progress line
REPLY = re.compile(CLEAR + r"Mi jugada: (" + MOVE + r") {27}\n \n"
                   r" H-Almacenadas = +(\d+), H-probadas = +(\d+),   H-exito = +(\d+)\n"
                   r" nodos = (\d+), q-nodos = (\d+)   total nodos = (\d+) \n"
                   r" Evaluaciones cortas = \d+,  Evaluaciones completas = \d+\n"
                   r" nulos probados = \d+, nulos exitos = \d+  \n"
                   r"( Crono = \d+seg, Pos/Seg = \d+\n)?")


class Game:
    """A console session together with the position as the rules see it."""

    def __init__(self):
        self.console = harness.start()
        self.position = Position()

    def send(self, line, timeout=120):
        return self.console.send(line, timeout)

    def edit(self, tokens):
        """The editor's tokens; the position becomes theirs, white to move."""
        self.console.type(b"edit\n")
        for t in tokens:
            self.console.type(t.encode() + b"\n")
        out = self.console.prompt()
        assert out == harness.EDIT_PROMPT, repr(out)
        self.position = Position(fen_of(tokens))

    def user_move(self, text):
        frm, to = text[:2], text[2:4]
        move = next(m for m in self.position.legal_moves()
                    if name(m[0]) == frm and name(m[1]) == to and m[2] in ("", text[4:] or "q"))
        out = self.send(text)
        self.position = self.position.play(move)
        return out

    def engine_replies(self, out, count=1):
        """Checks the engine's moves in `out` against the rules and plays them."""
        moves = re.findall(r"Mi jugada: (" + MOVE + ")", out)
        assert len(moves) == count, "%d replies, %d expected:\n%s" % (len(moves), count, out)
        for text in moves:
            check_legal(self.position, text)
            self.position = self.position.play(parse_console_move(text)[1])
        return moves

    def shown_position(self):
        """"D": the FEN record it shows (its first four fields) and the side line."""
        out = self.send("d")
        fen = re.search(r"\n FEN: (\S+ \S+ \S+ \S+) \d+ \d+\n\n", out)
        assert fen, repr(out)
        return fen.group(1), out[fen.end():]

    def expect_shown(self):
        """"D" shows the position the rules checker holds."""
        fen, side = self.shown_position()
        assert fen == self.position.fen(), (fen, self.position.fen())
        assert side == (WHITE if self.position.side == "w" else BLACK), repr(side)

    def close(self):
        status = self.console.end_input()
        assert status == 0, status
        assert self.console.stderr == b"", self.console.stderr


def fen_of(tokens):
    """FEN of the position the editor builds from `tokens` (which start with #)."""
    board, placing = {}, "w"
    for t in tokens:
        if t[0] in "cC":
            placing = "b" if placing == "w" else "w"
        if len(t) >= 3 and t[0].upper() in "PNBRQK" and t[1].lower() in "abcdefgh" and t[2] in "12345678":
            board[t[1].lower() + t[2]] = t[0].upper() if placing == "w" else t[0].lower()
    rows = []
    for rank in "87654321":
        row, empty = "", 0
        for file in "abcdefgh":
            piece = board.get(file + rank)
            if piece is None:
                empty += 1
                continue
            row += (str(empty) if empty else "") + piece
            empty = 0
        rows.append(row + (str(empty) if empty else ""))
    return "/".join(rows) + " w - -"


def check_legal(position, text):
    piece, move, capture = parse_console_move(text)
    legal = position.legal_moves()
    assert move in legal, "illegal engine move %s; legal: %s" % (
        text, " ".join(name(m[0]) + name(m[1]) + m[2] for m in legal))
    on_from = position.board[move[0]]
    assert on_from.upper() == piece, "%s names the wrong piece (%s)" % (text, on_from)
    takes = position.board[move[1]] is not None or (piece == "P" and move[1] == position.ep)
    assert capture == takes, "%s: capture mark wrong" % text


def flip_side(game):
    """"C": the same board, the other side to move, no en-passant square."""
    assert game.send("c") == ""
    game.position.side = "b" if game.position.side == "w" else "w"
    game.position.ep = None


def flip_side_if_playable(game):
    """"C" unless it would leave the side not to move in check (a position
    that no rule can play on)."""
    p = game.position
    mover = "b" if p.side == "w" else "w"
    if not p.attacked(p.king(p.side), mover):
        flip_side(game)


# --- the cases -------------------------------------------------------------------

def reply_with_thinking_and_statistics():
    g = Game()
    harness.set_depth(g.console, 7)
    out = g.user_move("e2e4")
    assert out.startswith(BLACK), repr(out[:40])
    assert out.endswith(WHITE), repr(out[-40:])
    body = out[len(BLACK):]
    reply = REPLY.search(body)
    assert reply, "no reply block in:\n" + body
    thinking = body[:reply.start()]
    depths = [int(m.group(1)) for m in THINKING.finditer(thinking)]
    assert depths and min(depths) == 6 and max(depths) == 7, depths
    assert depths == sorted(depths), depths
    rest = PROGRESS.sub("", THINKING.sub("", thinking))
    assert rest == "", "unexpected text between the progress lines: %r" % rest
    # under a second the rate is per second of the milliseconds: at least
    # the node total, thousands by depth 6 (not the total over the
    # full-width count, a handful)
    for line in THINKING.finditer(thinking):
        if int(line.group(2)) == 0 and int(line.group(3)) == 0:
            assert int(line.group(4)) >= 1000, line.group(0)
    last_line = list(THINKING.finditer(thinking))[-1].group(5).split()
    played = reply.group(1)
    assert last_line[0] == played[1:3] + "-" + played[4:6], (last_line, played)
    nodes, qnodes, total = int(reply.group(5)), int(reply.group(6)), int(reply.group(7))
    assert nodes + qnodes == total and nodes > 0, (nodes, qnodes, total)
    assert body[reply.end():] == WHITE, repr(body[reply.end():])
    g.engine_replies(out)
    # The game goes on from the engine's move.
    out = g.user_move("d2d4" if g.position.board[27] is None else "g1f3")
    g.engine_replies(out)
    g.close()


def mate_in_one_for_white():
    g = Game()
    g.edit(["#", "Kg1", "Ra1", "Pf2", "Pg2", "Ph2", "c", "kh8", "pg7", "ph7", "."])
    out = g.send("go")
    g.engine_replies(out)
    assert out.endswith(BLACK + "\n blancas ganan JAQUE MATE   \n"), repr(out[-80:])
    assert g.position.legal_moves() == [] and g.position.in_check()
    assert g.send("h7h6") == "\nRey negro en h8 en jaque\nEl rey esta en jaque y esta jugada no lo evita\n" + REFUSED
    assert g.send("go") == "\n MATE!!...\n"
    g.close()


def mate_in_one_for_black_after_c():
    g = Game()
    g.edit(["#", "Kh1", "Pg2", "Ph2", "c", "kg8", "ra8", "."])
    flip_side(g)
    out = g.send("go")
    g.engine_replies(out)
    assert out.endswith(WHITE + "\n negras ganan JAQUE MATE   \n"), repr(out[-80:])
    g.close()


def mate_in_two():
    g = Game()
    harness.set_depth(g.console, 6)
    g.edit(["#", "Kc6", "Rh1", "c", "ka8", "."])
    out = g.send("go")
    g.engine_replies(out)
    assert out.endswith(BLACK + "\n MATE en 1  \n"), repr(out[-80:])
    reply = g.position.legal_moves()[0]
    out = g.user_move(name(reply[0]) + name(reply[1]))
    g.engine_replies(out)
    assert out.endswith(BLACK + "\n blancas ganan JAQUE MATE   \n"), repr(out[-80:])
    g.close()


def stalemates():
    g = Game()
    g.edit(["#", "Kc1", "Qb6", "c", "ka8", "."])
    flip_side(g)
    assert g.send("go") == "\n TABLAS AHOGADO!!...\n"
    g.expect_shown()   # no move was made
    # A user move that leaves the engine without a move.
    g.edit(["#", "Kc1", "Qc5", "c", "ka8", "."])
    assert g.user_move("c5b6") == BLACK + "\n TABLAS AHOGADO!!...\n"
    g.close()


def auto_plays_thirty_moves():
    g = Game()
    harness.set_depth(g.console, 2)
    out = g.send("auto")
    g.engine_replies(out, 30)
    banners = re.findall(r" (BLANCAS|NEGRAS) JUEGAN", out)
    assert banners == ["NEGRAS", "BLANCAS"] * 15, banners
    g.expect_shown()
    g.close()


# White to move in check: most pseudo-legal moves, the king taking the
# guarded queen among them, are illegal.
CHECKED = ["#", "Ke1", "Qd1", "Ra1", "Rh1", "Nb1", "Ng1", "Bc1", "Bf1",
           "Pa2", "Pb2", "Pc2", "Pd2", "Pf2", "Pg2", "Ph2",
           "c", "ke8", "qe2", "nc3", "pa7", "ph7", "."]


def never_an_illegal_move():
    g = Game()
    # Budget 0: iteration 1 still runs to its end (the minimum search).
    g.console.type(b"n\n")
    g.console.expect(b" Nivel: ")
    assert g.send("0") == "Nivel= 0 segundos\n"
    g.edit(CHECKED)
    g.engine_replies(g.send("go"))
    flip_side_if_playable(g)
    g.engine_replies(g.send("go"))
    out = g.send("auto")
    game_over = "MATE!!" in out or "TABLAS" in out
    g.engine_replies(out, len(re.findall("Mi jugada: ", out)) if game_over else 30)
    # Depth 0 after a new game, from the start and after "C".
    assert g.send("new") == ""
    g.position = Position()
    harness.set_depth(g.console, 0)
    g.engine_replies(g.send("go"))
    flip_side(g)
    g.engine_replies(g.send("go"))
    # A real search in the same checked position (a set-up brings the depth
    # limit back to 64, so it is set after it).
    g.edit(CHECKED)
    harness.set_depth(g.console, 5)
    g.engine_replies(g.send("go"))
    # "C" twice gives the move back but not the right to take en passant:
    # exd6, which would win a pawn, is no longer a move.
    g.edit(["#", "Ka1", "Pe5", "c", "kh8", "pd7", "."])
    harness.set_depth(g.console, 3)
    g.send("dos")
    g.user_move("a1a2")
    g.user_move("d7d5")
    flip_side(g)
    flip_side(g)
    g.send("dos")
    g.engine_replies(g.send("go"))
    g.close()


def waiting_input_stops_the_search():
    """Through a pipe the next line is already waiting: the first search
    stops at its first look at the input and still plays a legal move, and
    the waiting line is then read whole."""
    p = harness.run_engine(b"n\n60\ne2e4\nd\n", timeout=30 * harness.SLOWDOWN)
    out = p.stdout.decode()
    assert p.returncode == 0 and p.stderr == b"", (p.returncode, p.stderr)
    head = WHITE + "Su jugada:  Nivel: Nivel= 60 segundos\nSu jugada: " + BLACK
    assert out.startswith(head), repr(out[:200])
    moves = re.findall(r"Mi jugada: (" + MOVE + ")", out)
    assert len(moves) == 1, moves
    after = Position().play((12, 28, ""))
    check_legal(after, moves[0])
    after = after.play(parse_console_move(moves[0])[1])
    # then "d" shows the position after the reply
    assert out.endswith(" FEN: %s 0 2\n\n" % after.fen() + WHITE + "Su jugada: "), repr(out[-200:])


CASES = [reply_with_thinking_and_statistics, waiting_input_stops_the_search, mate_in_one_for_white, mate_in_one_for_black_after_c,
         mate_in_two, stalemates, auto_plays_thirty_moves, never_an_illegal_move]


def main():
    harness.run_cases(CASES, "console game")


if __name__ == "__main__":
    main()
