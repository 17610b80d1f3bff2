"""Random command sequences at the console, through a pseudo-terminal:
editor set-ups (some of them illegal), "c", two-player mode, promotions
with every letter, take-backs, "go", "auto", "new", malformed moves. The
test keeps the game by the rules in console_rules.py and checks every
answer against them: each move of the engine must be legal, each side
change and each set-up refused exactly when it would leave the side not to
move in check, and "d" must show the position the rules hold. Run in the
sanitizer build, it also shows that no command sequence makes the engine
read or write outside an array."""

import random
import re
import sys

import harness
from console_rules import Position, START_FEN, name, parse_console_move

ILLEGAL_POSITION = "ERROR, POSICION ILEGAL \n"
REFUSED = "Jugada ilegal o Comando no reconocido\n"
PROMOTION_LETTERS = "qnbrcatdQNBRCATD"
SPANISH_PROMOTION = {"c": "n", "a": "b", "t": "r", "d": "q"}
SEEDS = range(1, 6)
COMMANDS_PER_SEED = 300 if harness.SANITIZED else 400


def flipped(p):
    q = p.copy()
    q.side = "b" if p.side == "w" else "w"
    q.ep = None
    return q


class Fuzz:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.console = harness.start()
        self.new_game()

    def new_game(self):
        self.position = Position(START_FEN)
        self.before = []          # the position before each move since the set-up
        self.two_players = False
        self.set_depth()

    def set_depth(self):
        """A set-up or a new game brings the depth limit back: a small one again."""
        harness.set_depth(self.console, self.rng.randint(1, 3))

    def send(self, line):
        return self.console.send(line, 120)

    # --- the engine's moves --------------------------------------------------

    def engine_moves(self, out, count):
        """Checks and plays the `count` moves the engine made in `out` (fewer
        when the game ended on the way)."""
        moves = re.findall(r"Mi jugada: (\S+)", out)
        for text in moves:
            move = parse_console_move(text)[1]
            assert move in self.position.legal_moves(), "illegal engine move %s in %s\n%s" % (
                text, self.position.fen(), out[-600:])
            self.play(move)
        if len(moves) < count:
            assert not self.position.legal_moves(), "no move in %s:\n%s" % (self.position.fen(), out[-600:])
            ending = "\n MATE!!...\n" if self.position.in_check() else "\n TABLAS AHOGADO!!...\n"
            assert ending in out, out[-600:]
        else:
            assert len(moves) == count, (len(moves), count)

    def play(self, move):
        self.before.append(self.position)
        self.position = self.position.play(move)

    # --- the commands --------------------------------------------------------

    def user_move(self):
        legal = self.position.legal_moves()
        promotions = [m for m in legal if m[2]]
        if legal and self.rng.random() < 0.8:
            frm, to, promo = self.rng.choice(promotions if promotions and self.rng.random() < 0.6 else legal)
            letter = ""
            if promo:
                letter = self.rng.choice(PROMOTION_LETTERS)
                promo = SPANISH_PROMOTION.get(letter.lower(), letter.lower())
                if self.rng.random() < 0.2:
                    letter, promo = "", "q"   # no letter: a queen
            text = name(frm) + name(to) + letter
            move = (frm, to, promo)
        else:
            text = "".join(self.rng.choice("abcdefgh") + self.rng.choice("12345678") for _ in range(2))
            match = [m for m in legal if name(m[0]) + name(m[1]) == text and m[2] in ("", "q")]
            move = match[0] if match else None
        out = self.send(text)
        if move is None:
            assert out.endswith(REFUSED), "%s: %r" % (text, out)
            return
        self.play(move)
        if self.two_players:
            assert out == "", "%s: %r" % (text, out)
        else:
            self.engine_moves(out, 1)

    def change_side(self):
        out = self.send("c")
        if self.position.in_check():
            assert out == ILLEGAL_POSITION, out
        else:
            assert out == "", out
            self.position = flipped(self.position)

    def take_back(self):
        self.send("r")
        if len(self.before) >= 2:
            self.position = self.before.pop()

    def go(self):
        self.two_players = False
        self.engine_moves(self.send("go"), 1)

    def auto(self):
        self.two_players = False
        self.engine_moves(self.send("auto"), 30)

    def toggle_two_players(self):
        self.two_players = not self.two_players
        assert self.send("dos") == (" Jugador-Jugador SI\n" if self.two_players else " Jugador-Jugador NO\n")

    def edit(self):
        """A few men, often pawns next to their last rank; sometimes a set-up
        the engine must refuse."""
        squares = self.rng.sample(range(64), self.rng.randint(2, 9))
        board = {squares[0]: "K", squares[1]: "k"}
        for sq in squares[2:]:
            piece = self.rng.choice("PPPNBRQ")
            if self.rng.random() < 0.5:
                piece = piece.lower()
            if piece in "Pp" and self.rng.random() < 0.7:
                sq = sq % 8 + 8 * (6 if piece == "P" else 1)   # one step from promotion
                if sq in board:
                    continue
            board[sq] = piece
        tokens = ["#"] + [board[s] + name(s) for s in board if board[s].isupper()] + ["c"]
        tokens += [board[s].upper() + name(s) for s in board if board[s].islower()] + ["."]
        fen = "/".join("".join(board.get(f + 8 * r, "1") for f in range(8)) for r in range(7, -1, -1))
        position = Position(fen + " w - -")
        self.console.type(b"edit\n")
        out = self.send(" ".join(tokens))
        assert out.startswith(harness.EDIT_PROMPT), (tokens, out)
        out = out[len(harness.EDIT_PROMPT):]
        pawn_home = any(p in "Pp" and s // 8 in (0, 7) for s, p in board.items())
        if pawn_home or flipped(position).in_check():
            assert out == ILLEGAL_POSITION, (tokens, out)
            self.new_game()
            return
        assert out == "", (tokens, out)
        two_players = self.two_players
        self.new_game()
        self.position, self.two_players = position, two_players

    def new(self):
        assert self.send("new") == ""
        self.new_game()

    def show(self):
        out = self.send("d")
        fen = re.search(r"\n FEN: (\S+ \S+ \S+ \S+) \d+ \d+\n", out)
        assert fen and fen.group(1) == self.position.fen(), (out, self.position.fen())

    def run(self, count):
        actions = ([self.user_move] * 10 + [self.change_side] * 3 + [self.take_back] * 3 +
                   [self.toggle_two_players] * 3 + [self.go] * 2 + [self.edit] * 4 + [self.show] * 3 +
                   [self.new] + [self.auto] * (0 if harness.SANITIZED else 1))
        for _ in range(count):
            self.rng.choice(actions)()
        status = self.console.end_input()
        assert status == 0 and self.console.stderr == b"", (status, self.console.stderr[-3000:])


def main():
    failures = 0
    for seed in SEEDS:
        try:
            Fuzz(seed).run(COMMANDS_PER_SEED)
        except Exception as e:   # report every seed, then fail
            failures += 1
            print("FAIL seed %d: %s: %s" % (seed, type(e).__name__, e))
        finally:
            harness.stop_all()
    if failures:
        sys.exit("%d of %d seeds failed" % (failures, len(SEEDS)))


if __name__ == "__main__":
    main()
