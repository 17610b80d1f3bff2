"""Move entry at the console, through the real binary in two-player mode
(no search): a table of typed texts and the move each one plays, checked
by the rules in console_rules.py on the position that "d" shows after it;
texts that name no move, or more than one, are refused and leave the
position as it was."""

import re
import sys

from console_rules import Position, square, START_FEN
from harness import run_engine

REFUSED = "Jugada ilegal o Comando no reconocido\n"

OPEN_GAME = "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6"          # white may castle king side
QUEEN_SIDE = "d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7"  # white may castle queen side
PROMOTION = "7k/4P3/8/8/8/8/8/4K3 w"                 # the pawn on e7 promotes on e8
ROOKS = "6k1/8/8/8/8/8/8/R4RK1 w"                    # two rooks that reach e1
KNIGHTS = "7k/8/8/6N1/8/8/8/6NK w"                   # two knights that reach f3
PAWN_OR_BISHOP = "4k3/8/8/8/8/2p5/1P1B4/4K3 w"      # b2xc3 and Bd2xc3
PINNED = "k3r3/8/8/8/8/8/4N3/4K3 w"                  # the knight on e2 may not move

# (start: moves from the initial position or a FEN set up with the editor,
#  white to move; the text typed; the move it plays, None when refused)
CASES = [
    ("", "e2e4", "e2e4"), ("", "E2E4", "e2e4"), ("", "e2-e4", "e2e4"), ("", "Pe2-e4", "e2e4"),
    ("", "e4", "e2e4"), ("", "E4", "e2e4"), ("", "e4!", "e2e4"), ("", "  e4  ", "e2e4"),
    ("", "Nf3", "g1f3"), ("", "nf3", "g1f3"), ("", "Ng1f3", "g1f3"), ("", "Cg1-f3", "g1f3"),
    ("", "g1-f3", "g1f3"), ("", "Ngf3", "g1f3"), ("", "N1f3", "g1f3"), ("", "Nf3+", "g1f3"),
    ("", "Nf3?!", "g1f3"), ("", "Nxf3", "g1f3"),
    ("e2e4 d7d5", "exd5", "e4d5"), ("e2e4 d7d5", "e4xd5", "e4d5"), ("e2e4 d7d5", "Pe4xd5", "e4d5"),
    ("e2e4 d7d5", "e4:d5", "e4d5"), ("e2e4 d7d5", "ed5", "e4d5"),
    ("e2e4 a7a6 e4e5 d7d5", "exd6", "e5d6"), ("e2e4 a7a6 e4e5 d7d5", "e5d6", "e5d6"),
    (OPEN_GAME, "O-O", "e1g1"), (OPEN_GAME, "0-0", "e1g1"), (OPEN_GAME, "o-o", "e1g1"),
    (OPEN_GAME, "O-O+", "e1g1"), (OPEN_GAME, "Re1-g1", "e1g1"), (OPEN_GAME, "e1g1", "e1g1"),
    (OPEN_GAME, "Ke2", "e1e2"), (OPEN_GAME, "Re1-e2", "e1e2"), (OPEN_GAME, "Rh1-g1", "h1g1"),
    (OPEN_GAME, "Rg1", "h1g1"), (OPEN_GAME, "Th1-g1", "h1g1"),
    (QUEEN_SIDE, "O-O-O", "e1c1"), (QUEEN_SIDE, "0-0-0", "e1c1"), (QUEEN_SIDE, "Qd2-d3", "d2d3"),
    (QUEEN_SIDE, "Dd2-d3", "d2d3"), (QUEEN_SIDE, "Qe3", "d2e3"),
    (ROOKS, "Rae1", "a1e1"), (ROOKS, "Rfe1", "f1e1"), (ROOKS, "Ra1e1", "a1e1"), (ROOKS, "Ta1-e1", "a1e1"),
    (ROOKS, "Ra2", "a1a2"),
    (KNIGHTS, "N1f3", "g1f3"), (KNIGHTS, "N5f3", "g5f3"), (KNIGHTS, "Ng5f3", "g5f3"), (KNIGHTS, "Ne4", "g5e4"),
    (PAWN_OR_BISHOP, "bxc3", "b2c3"), (PAWN_OR_BISHOP, "Bxc3", "d2c3"), (PAWN_OR_BISHOP, "Bc3", "d2c3"),
    (PAWN_OR_BISHOP, "b4", "b2b4"), (PAWN_OR_BISHOP, "B4", "b2b4"), (PAWN_OR_BISHOP, "Ad2xc3", "d2c3"),
    ("", "d4", "d2d4"),
]
# promotions: the console's letters and the English ones, any case
CASES += [(PROMOTION, text, "e7e8" + piece) for text, piece in [
    ("e8", "q"), ("e8=Q", "q"), ("e8Q", "q"), ("e8=N", "n"), ("e8n", "n"), ("e8=R", "r"), ("e8=B", "b"), ("e8=D", "q"),
    ("e8=C", "n"), ("e8=T", "r"), ("e8=A", "b"), ("e8=q+", "q"),
    ("e7e8", "q"), ("e7e8q", "q"), ("e7e8n", "n"), ("e7e8N", "n"), ("e7e8c", "n"), ("e7e8b", "b"),
    ("e7e8a", "b"), ("e7e8r", "r"), ("e7e8t", "r"), ("e7e8d", "q"), ("E7E8C", "n"),
    ("e7-e8=N", "n"), ("Pe7-e8D", "q"), ("Pe7-e8C", "n")]]
# refused: no such move, more than one, malformed, an unknown promotion letter
CASES += [(start, text, None) for start, text in [
    ("", "Nf6"), ("", "e5"), ("", "Qh5"), ("", "O-O"), ("", "O-O-O"), ("", "Ke2"), ("", "e2e5"),
    ("", "e2=e4"), ("", "e2e4xyz"), ("", "e2e4q"), ("", "Ne2-f3"), ("", "Cg1-h5"), ("", "Dg1-f3"),
    ("", "Pg1-f3"), ("", "i2i4"), ("", "B"), ("", "e"), ("", "xe4"), ("", "e2 e4"), ("", "N-f3"),
    ("", "Ng1-"), ("", "O-O-O-O"), ("", "00"), ("", "exd5"), ("", "Nbf3"),
    (ROOKS, "Re1"), (ROOKS, "R1e1"), (ROOKS, "Rb1"), (KNIGHTS, "Nh3"), (KNIGHTS, "Nf3"), (KNIGHTS, "Ngf3"),
    (PROMOTION, "e7e8x"), (PROMOTION, "e8=K"), (PROMOTION, "e8=P"), (PROMOTION, "e7e8k"),
    (PROMOTION, "Ne8"), (PROMOTION, "e8=")]]


def tokens_of(fen):
    """Editor tokens for a FEN board (white to move after the editor)."""
    white, black = [], []
    rows = fen.split()[0].split("/")
    for rank, row in zip("87654321", rows):
        file = 0
        for c in row:
            if c.isdigit():
                file += int(c)
                continue
            (white if c.isupper() else black).append(c.upper() + "abcdefgh"[file] + rank)
            file += 1
    return ["#"] + white + ["c"] + black + ["."]


def start_of(start):
    """Input lines and the rules' position for a case's start."""
    words = start.split()
    lines, position = ["dos"], Position(START_FEN)
    if words and "/" in words[0]:
        fen = " ".join(words[:2]) + " - -"
        lines = ["edit", " ".join(tokens_of(fen))] + lines
        position, words = Position(fen), words[2:]
    for w in words:
        move = next(m for m in position.legal_moves()
                    if square(w[:2]) == m[0] and square(w[2:4]) == m[1] and m[2] in ("", w[4:] or "q"))
        position = position.play(move)
        lines.append(w)
    return lines, position


def shown_fen(out):
    found = re.search(r"\n FEN: (\S+ \S+ \S+ \S+) \d+ \d+\n", out)
    assert found, repr(out)
    return found.group(1)


def run_case(start, text, expected):
    lines, position = start_of(start)
    data = "\n".join(lines + ["d", text, "d"]) + "\n"
    p = run_engine(data.encode(), timeout=60)
    assert p.returncode == 0 and p.stderr == b"", (p.returncode, p.stderr)
    # the answers to the last three lines, each followed by the next prompt
    shown_before, answer, shown_after = p.stdout.decode().split("Su jugada: ")[-4:-1]
    assert shown_fen(shown_before) == position.fen(), (shown_fen(shown_before), position.fen())
    if expected is None:
        assert answer.endswith(REFUSED), "answered %r" % answer
        assert shown_fen(shown_after) == position.fen(), "the position changed"
        return
    assert answer == "", "answered %r" % answer
    move = (square(expected[:2]), square(expected[2:4]), expected[4:])
    assert move in position.legal_moves(), "the table's move is illegal"
    assert shown_fen(shown_after) == position.play(move).fen(), (shown_fen(shown_after), position.play(move).fen())


def main():
    failures = 0
    for start, text, expected in CASES:
        try:
            run_case(start, text, expected)
        except (AssertionError, StopIteration) as e:
            failures += 1
            print("FAIL: %r after %r, expected %s: %s" % (text, start, expected or "refused", e))
    if failures:
        sys.exit("%d of %d move entry cases failed" % (failures, len(CASES)))


if __name__ == "__main__":
    main()
