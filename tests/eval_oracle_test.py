#!/usr/bin/env python3
"""The engine's static evaluation against the second evaluation of
eval_oracle.py, position by position, over several thousand positions:
positions reached by random games from the start position and the suite
positions (middlegame and endgame), the suite positions themselves, every
special endgame material balance with its men placed at random, and
positions built around the rarer rules (trapped and shut-in bishops, pawn
shelters, rooks and queens on the seventh, outposts, pawnless and
opposite-bishop endings). Any difference is reported with the FEN, both
scores and the second evaluation's term list; the set must also reach
every rule listed in RULES_REACHED, so that it keeps its strength."""
import os
import random
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import eval_oracle as oracle  # noqa: E402

from harness import tool  # noqa: E402
SEED = 20240611
WORKERS = 4
GAMES_PER_START = 10

# Start positions of the random games: the initial position and positions
# of well-known test suites, middlegames first, then endgames.
STARTS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    "6k1/1b2rp2/1p4p1/3P4/PQ4P1/2N2q2/5P2/3R2K1 b - -",
    "r3kr2/1pp4p/1p1p4/7q/4P1n1/2PP2Q1/PP4P1/R1BB2K1 b q -",
    "r1br2k1/pp2nppp/2n5/1B1q4/Q7/4BN2/PP3PPP/2R2RK1 w - -",
    "r5k1/1bp3pp/p2p4/1p6/5p2/1PBP1nqP/1PP3Q1/R4R1K b - -",
    "r4rk1/ppp2ppp/2n5/2bqp3/8/P2PB3/1PP1NPPP/R2Q1RK1 w - -",
    "3rr1k1/pp3pp1/1qn2np1/8/3p4/PP1R1P2/2P1NQPP/R1B3K1 b - -",
    "r1bq1rk1/ppp2ppp/2np4/2bN1PN1/2B1P3/3p4/PPP2nPP/R1BQ1K1R w - -",
    "3r1r1k/N2qn1pp/1p2np2/2p5/2Q1P2N/3P4/PP4PP/3R1RK1 b - -",
    "r4rk1/1bn2qnp/3p1B1Q/p2P1pP1/1pp5/5N1P/PPB2P2/2KR3R w - -",
    "r1b1k1nr/pp3pQp/4pq2/3pn3/8/P1P5/2P2PPP/R1B1KBNR w KQkq -",
    "4r3/1Q1qk2p/p4pp1/3Pb3/P7/6PP/5P2/4R1K1 w - -",
    "6k1/p1B1b2p/2b3r1/2p5/4p3/1PP1N1Pq/P2R1P2/3Q2K1 b - -",
    "r2r2k1/1p2qpp1/1np1p1p1/p3N3/2PPN3/bP5R/4QPPP/4R1K1 w - -",
    "3r2k1/p2q4/1p4p1/3rRp1p/5P1P/6PK/P3R3/3Q4 w - -",
    "r2qr1k1/p1p2ppp/2p5/2b5/4nPQ1/3B4/PPP3PP/R1B2R1K b - -",
    "3r3k/pp4pp/8/1P6/3N4/Pn2P1qb/1B1Q2B1/2R3K1 w - -",
    "3r1rk1/pp1q1ppp/3pn3/2pN4/5PP1/P5PQ/1PP1B3/1K1R4 w - -",
    "2r1nrk1/p2q1ppp/bp1p4/n1pPp3/P1P1P3/2PBB1N1/4QPPP/R4RK1 w - -",
    "r2rb1k1/pp1q1p1p/2n1p1p1/2bp4/5P2/PP1BPR1Q/1BPN2PP/R5K1 w - -",
    "5r1k/pp4pp/2p5/2b1P3/4Pq2/1PB1p3/P3Q1PP/3N2K1 b - -",
    "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - -",
    "r1r2bk1/5p1p/pn4p1/N2b4/3Pp3/B3P3/2q1BPPP/RQ3RK1 b - -",
    "r7/4b3/2p1r1k1/1p1pPp1q/1P1P1P1p/PR2NRpP/2Q3K1/8 w - -",
    "8/p3k1p1/4r3/2ppNpp1/PP1P4/2P3KP/5P2/8 b - -",
    "3r1k2/1ppPR1n1/p2p1rP1/3P3p/4Rp1N/5K2/P1P2P2/8 w - -",
    "2b5/1r6/2kBp1p1/p2pP1P1/2pP4/1pP3K1/1R3P2/8 b - -",
    "6k1/5p1p/2bP2pb/4p3/2P5/1p1pNPPP/1P1Q1BK1/1q6 b - -",
    "8/3b2kp/4p1p1/pr1n4/N1N4P/1P4P1/1K3P2/3R4 w - -",
    "6k1/3r4/2R5/P5P1/1P4p1/8/4rB2/6K1 b - -",
    "4R3/4q1kp/6p1/1Q3b2/1P1b1P2/6KP/8/8 b - -",
    "8/6pp/4p3/1p1n4/1NbkN1P1/P4P1P/1PR3K1/r7 w - -",
    "6k1/p4p1p/1p3np1/2q5/4p3/4P1N1/PP3PPP/3Q2K1 w - -",
    "R7/P4k2/8/8/8/8/r7/6K1 w - -",
    "4b3/p3kp2/6p1/3pP2p/2pP1P2/4K1P1/P3N2P/8 w - -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
]

# Rules of the evaluation that the position set must reach (tags of
# eval_oracle.branch_hits).
RULES_REACHED = [
    "insufficient material", "full endgame, pawnless", "full endgame, pawn ending",
    "middlegame with development", "middlegame without development",
    "pawnless quartered", "pawnless quartered, truncated", "pawnless kept",
    "one bishop each, opposite", "one bishop each, same",
    "kings in opposition", "race lost", "race bonus 1 (white)", "race bonus 6 (white)",
    "shelter negative, truncated", "rooks doubled on a file with pawns",
    "third rook with full terms", "two rooks and a queen recorded",
    "rook and queen on the seventh (white)", "rook and queen on the seventh (black)",
    "rook against bishop, bishop on the king's colour", "one piece each, equal",
    "bishop and knight mate, bishop colour 0", "bishop and knight mate, bishop colour 1",
    "bishop and pawn: wrong bishop", "bishop and pawn: won (rook pawn)",
    "bishop and pawn against bishop: king in front",
    "bishop and pawn against bishop: opposite, stopped",
    "bishop and pawn against bishop: opposite, free path",
    "bishop and pawn against bishop: same colour, watched",
    "bishop and pawn against bishop: same colour, watched (seventh)",
    "bishop and pawn against bishop: same colour, free",
    "queen against pawn: drawn", "queen against pawn on the seventh: won", "rook file mg far (black)",
    "rook file eg far (black)",
    "black bishop on h4", "black bishop on h5",
    "development count 2", "development count 3", "development count 7",
] + [f"one piece each {a} against {b}" for a, b in
     ((990, 520), (990, 330), (990, 320), (520, 330), (520, 320))] + [
    f"bishop trapped on {sq} {v} {rg}" for sq, vs in (
        ("a7", (-270, -130, -180, -140)), ("h7", (-110, -70, -180, -140)),
        ("a2", (-170, -130, -180, -140)), ("h2", (-170, -130, -180, -140)))
    for v, rg in zip(vs, ("mg", "mg", "eg", "eg"))] + [
    f"bishop trapped on {sq} {v} {rg}" for sq, v, rg in (
        ("b8", -270, "mg"), ("b8", -180, "eg"), ("g8", -110, "mg"), ("g8", -180, "eg"),
        ("b1", -170, "mg"), ("b1", -180, "eg"), ("g1", -170, "mg"), ("g1", -180, "eg"))] + [
    f"bishop shut in -40 on {sq}" for sq in ("a6", "h6", "a3", "h3")] + [
    f"king and pawn rule {r}" for r in (
        "1, stronger side to move, won", "1, weaker side to move, won",
        "2.1, stronger side to move, drawn", "2.1, weaker side to move, drawn",
        "2.2, stronger side to move, drawn", "2.2, weaker side to move, drawn",
        "2.3, stronger side to move, won", "2.3, weaker side to move, won",
        "3.1, stronger side to move, won", "3.2 k=6, stronger side to move, won",
        "3.2 opposition, stronger side to move, drawn", "3.2 opposition, weaker side to move, won",
        "3.2, stronger side to move, won", "3.5 after 3.2, stronger side to move, drawn",
        "3.3 e, stronger side to move, won", "3.3 e, weaker side to move, won",
        "3.3 q=6 opposition, stronger side to move, drawn",
        "3.3 q=6, stronger side to move, won", "3.3 q=6, weaker side to move, drawn",
        "3.5 after 3.3, stronger side to move, drawn", "3.5 after 3.3, weaker side to move, drawn",
        "3.4, stronger side to move, won", "3.4, weaker side to move, drawn",
        "3.4 white, king on the queening square, stronger side to move, drawn",
        "3.4 black, king on the queening square, stronger side to move, won",
        "3.4 black, king on the queening square, weaker side to move, drawn",
        "3.5, stronger side to move, drawn")] + [
    f"{rule} ({side})" for side in ("white", "black") for rule in (
        "pawn doubled mg", "pawn doubled eg", "pawn isolated mg", "pawn isolated eg",
        "pawn duo mg", "pawn duo eg", "pawn backward mg", "pawn backward eg",
        "backward candidate with a pawn diagonally ahead, file free",
        "backward candidate with a pawn diagonally ahead, file closed",
        "free file below the fourth rank mg", "free file isolated -8 mg", "free file backward -8 mg",
        "free file isolated -8 eg", "free file backward -8 eg",
        "mg passer stopped", "mg passer duo", "mg passer supported", "mg passer +10",
        "mg one side clear duo", "mg one side clear supported", "mg one side clear nothing",
        "mg free file neither side clear",
        "eg candidate", "eg candidate refused", "eg passer duo", "eg passer supported",
        "eg passer +10", "eg passer king distances", "eg passer blocked by a minor piece",
        "eg passer blocked by another man", "eg own rook behind the passer",
        "eg enemy rook behind the passer", "race double step", "race path occupied",
        "race unstoppable", "race king escorts +500", "race king on the rook file", "race edge rule",
        "development d-pawn blocked", "development e-pawn blocked", "development centre pawn",
        "development pawn down", "king file open", "king file half open",
        "shelter queenside", "shelter kingside", "shelter centre", "shelter enemy king near",
        "shelter enemy pawn at the king, enemy king near", "shelter opposite castling",
        "shelter pawn storm", "shelter fianchetto True", "shelter fianchetto False",
        "rook held back by development", "rook on the seventh mg", "rook on the seventh eg",
        "rook file mg near open", "rook file mg near half open",
        "rook file eg near open", "rook file eg near half open",
        "rooks doubled on an open file", "rook and queen on an open file",
        "queen held back by development, out", "queen held back by development, home",
        "queen with full terms", "queen on the seventh eg",
        "outpost mg safe", "outpost mg unsafe", "outpost eg safe", "outpost eg unsafe",
        "outpost held, enemy knight", "outpost held, 0 enemy bishop",
        "outpost held, 1 enemy bishop", "outpost held, enemy bishop can reach",
        "piece lead 520 mg", "piece lead 320 mg", "piece lead 190 mg", "minor majority mg",
        "piece lead 320 eg", "piece lead 190 eg", "minor majority eg", "lone queen",
        "trading down mg", "trading down eg", "bishop pair 40", "bishop pair 60", "bishop pair 80",
        "pawn ending more pawns", "one pawn", "no pawn", "insufficient side",
        "general mating, stronger side to move", "general mating, weaker side to move",
        "king and pawn, stronger side to move", "king and pawn, weaker side to move",
        "bishop and pawn, stronger side to move", "bishop and pawn, weaker side to move",
        "bishop and pawn against bishop, stronger side to move",
        "bishop and pawn against bishop, weaker side to move",
        "queen against pawn, stronger side to move", "queen against pawn, weaker side to move",
        "bishop and knight mate, stronger side to move", "one piece each, weaker side to move")] + [
    "rook file mg far open (white)", "rook file mg far half open (white)",
    "rook file eg far open (white)", "rook file eg far half open (white)",
    "rooks on the seventh 40 (white)", "rooks on the seventh 40 (black)",
    "rooks on the seventh 30 (white)", "rooks on the seventh 30 (black)",
] + [f"passed table row {k} rank {q}" for k in range(5) for q in range(2, 8)] + [
    f"passed table row 5 rank {q}" for q in range(4, 8)] + [
    f"mobility {kind} {n}" for kind, top in ((2, 8), (3, 13), (4, 14), (5, 27)) for n in range(top + 1)] + [
    f"closeness {d}" for d in range(1, 8)] + [
    f"corner table {c} {f}{r}" for c in (0, 1) for f in "abcdefgh" for r in "12345678"]

# Positions written out by hand: the worked examples of the evaluation
# rules and the corner cases that random placement seldom meets.
EXAMPLES = [
    "8/8/8/8/8/8/8/K6k w - -",                       # bare kings
    "8/8/4k3/8/4K3/8/8/4R3 b - -",                   # rook mate: defender in the centre
    "8/4K3/8/4P3/8/8/8/1k6 w - -",                   # king and pawn, king two ranks ahead
    "8/4k3/8/4K3/4P3/8/8/8 w - -",                   # direct opposition, stronger side to move
    "8/4k3/8/4K3/4P3/8/8/8 b - -",                   # the same, weaker side to move
    "4k3/4P3/4K3/8/8/8/8/8 w - -",                   # pawn on the seventh, king on the queening square
    "8/3kP3/K7/8/8/8/8/8 w - -",                     # pawn on the seventh, king beside the queening square
    "8/8/8/8/8/4k3/4p3/4K3 b - -",                   # the same for Black, king behind the pawn
    "8/8/8/8/8/3k4/4p3/4K3 b - -",
    "8/8/8/8/8/2K5/2N5/k1B5 b - -",                  # bishop and knight mate in the corner
    "k7/8/P7/8/8/8/8/K1B5 w - -",                    # rook pawn and the wrong bishop
    "k7/8/P7/8/8/8/8/KB6 w - -",
    "8/8/8/8/8/8/1kp5/4K2Q w - -",                   # queen against a c-pawn on the seventh
    "8/8/8/8/8/8/1k1p4/4K2Q w - -",
    "8/1K1k4/P7/8/8/8/7p/8 b - -",                   # the king escorts the rook pawn
    "8/K2k4/P7/8/8/8/7p/8 b - -",                    # the king on the rook file: the edge rule
    "8/K2k4/P7/8/8/8/1p6/8 b - -",
    "8/7p/8/8/8/p7/k2K4/8 w - -",                    # the same for Black
    "5k2/p7/7P/8/8/8/8/4K3 b - -",                   # the race: the king is in time
    "3k4/p7/7P/8/8/8/8/4K3 b - -",                   # too late: unstoppable
    "8/6P1/8/8/k7/8/p7/4K3 w - -",                   # two unstoppable pawns, one step apart
    "8/8/8/8/8/7P/8/k1K1N3 b - -",                   # an unstoppable pawn six moves away
    "8/8/8/8/8/8/P7/k1K1N3 w - -",                   # the double step
    "8/8/4k3/8/4K3/8/4P3/8 w - -",                   # kings in opposition on a file
    "8/8/8/2k1K3/8/8/p6P/8 w - -",                   # and on a rank
    "rnbq1rk1/5ppp/8/8/8/8/5PPP/RNBQ1RK1 w - -",     # full kingside shelters
    "rnbq1rk1/5ppp/8/8/8/6P1/5PBP/RN1Q1RK1 w - -",   # fianchetto
    "rnbq1rk1/5ppp/8/8/8/6P1/5P1P/RNBQ1RK1 w - -",
    "1k1r3r/ppp5/8/8/8/8/5PPP/R4RK1 w - -",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3",
    "rnbqkb1r/pppppppp/5n2/8/8/3P4/PPPNPPPP/R1BQKBNR w KQkq -",
    "4k3/8/8/3N4/4P3/8/8/4K3 w - -",                 # outpost knight, defended
    "4k3/6b1/8/3N4/4P3/8/8/4K3 w - -",
    "4k3/1p6/Bp6/8/8/8/8/4K3 w - -",
    "2k5/1pp5/Bp6/8/8/8/8/4K3 w - -",
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq -",
    "3rr1k1/ppp2ppp/8/8/8/8/PPP2PPP/3RR1K1 w - -",   # doubled rooks, open file
    "6k1/1R3R2/8/8/8/8/r4r2/6K1 w - -",
]


# --- positions built by hand ---------------------------------------------

def sq(name):
    return oracle.sq(name)


def square_name(s):
    return oracle.name_of(s)


ALL_SQUARES = [sq(f + r) for f in "abcdefgh" for r in "12345678"]


def attacked(board, target, colour):
    """Is target attacked by a man of colour (board of piece codes)."""
    for d in (9, 11, -9, -11, 1, -1, 10, -10):
        t = target + d
        while board.get(t, oracle.OFFBOARD) == 0:
            t += d
        man = board.get(t, oracle.OFFBOARD)
        if man == oracle.OFFBOARD or man * colour <= 0:
            continue
        kind = abs(man)
        diagonal = d in (9, 11, -9, -11)
        if kind == oracle.QUEEN or kind == (oracle.BISHOP if diagonal else oracle.ROOK):
            return True
        if kind == oracle.KING and t == target + d:
            return True
    for d in (8, 12, 19, 21):
        for t in (target + d, target - d):
            if board.get(t) == colour * oracle.KNIGHT:
                return True
    for d in (9, 11):
        if board.get(target - d * colour) == colour * oracle.PAWN:
            return True
    return False


def to_fen(board, side, castling):
    rows = []
    for r in range(8, 0, -1):
        row, gap = "", 0
        for f in "abcdefgh":
            man = board[sq(f + str(r))]
            if man == 0:
                gap += 1
                continue
            if gap:
                row += str(gap)
            gap = 0
            letter = "pnbrqk"[abs(man) - 1]
            row += letter.upper() if man > 0 else letter
        rows.append(row + (str(gap) if gap else ""))
    return "/".join(rows) + f" {'w' if side == 1 else 'b'} {castling or '-'} -"


def castling_field(board, rng):
    letters = ""
    for letter, king, rook, code in (("K", "e1", "h1", 1), ("Q", "e1", "a1", 1),
                                     ("k", "e8", "h8", -1), ("q", "e8", "a8", -1)):
        if board[sq(king)] == code * oracle.KING and board[sq(rook)] == code * oracle.ROOK and rng.random() < 0.7:
            letters += letter
    return letters


CODES = {"P": 1, "N": 2, "B": 3, "R": 4, "Q": 5, "K": 6}


def build(rng, fixed=(), white="", black="", side=None, king_squares=None, pawn_ranks=None):
    """A legal position: the men of fixed ("Ba7", "pb6" ...: upper case white),
    then kings (on king_squares when given) and the men named by the letters of
    white and black on random free squares; None after many failed tries."""
    for _ in range(200):
        board = {s: 0 for s in ALL_SQUARES}
        for item in fixed:
            board[sq(item[1:])] = CODES[item[0].upper()] * (1 if item[0].isupper() else -1)
        for colour, letters in ((1, white), (-1, black)):
            if colour * oracle.KING not in board.values():
                named = king_squares.get(colour) if king_squares else None
                choices = [sq(x) for x in named] if named else ALL_SQUARES
                free = [s for s in choices if board[s] == 0]
                if not free:
                    break
                board[rng.choice(free)] = colour * oracle.KING
            for letter in letters:
                kind = CODES[letter]
                if kind == oracle.PAWN:
                    ranks = pawn_ranks[colour] if pawn_ranks else range(2, 8)
                    free = [s for s in ALL_SQUARES if board[s] == 0 and oracle.rank_of(s) in ranks]
                else:
                    free = [s for s in ALL_SQUARES if board[s] == 0]
                board[rng.choice(free)] = colour * kind
        kings = [s for s, m in board.items() if abs(m) == oracle.KING]
        if len(kings) != 2 or oracle.dist(*kings) < 2:
            continue
        if any(sum(1 for m in board.values() if m == c * oracle.PAWN) > 8 or
               sum(1 for m in board.values() if m * c > 0) > 16 for c in (1, -1)):
            continue
        to_move = side if side is not None else rng.choice((1, -1))
        waiting_king = next(s for s, m in board.items() if m == -to_move * oracle.KING)
        if attacked(board, waiting_king, to_move):
            continue
        return to_fen(board, to_move, castling_field(board, rng))
    return None


def random_army(rng, keep=0.75):
    return "".join(p for p in "QRRBBNN" if rng.random() < keep)


def special_material(rng):
    """Every balance the special evaluators and the insufficient-material
    rule decide, and the pawnless endings that the material is quartered in."""
    out = []
    balances = [
        ("R", ""), ("Q", ""), ("BB", ""), ("BN", ""), ("NNN", ""), ("RR", ""), ("QB", ""), ("N", ""),
        ("B", ""), ("NN", ""), ("BN", "N"), ("R", "R"), ("Q", "R"), ("Q", "B"), ("Q", "N"), ("Q", "Q"),
        ("R", "B"), ("R", "N"), ("B", "B"), ("B", "N"), ("N", "N"), ("RB", "R"), ("RN", "R"), ("BB", "B"),
        ("BB", "N"), ("BN", "N"), ("BN", "B"), ("BN", "R"), ("BB", "R"), ("R", "NN"), ("Q", "RB"),
        ("BB", "BB"), ("BN", "BN"), ("NN", "B"), ("Q", "BB"), ("QR", "Q"), ("RR", "R"),
    ]
    for strong, weak in balances:
        for _ in range(25):
            out.append(build(rng, white=strong, black=weak))
            out.append(build(rng, white=weak, black=strong))
    for _ in range(300):   # every corner-table cell, with bishops of both colours
        out.append(build(rng, white="BN"))
        out.append(build(rng, black="BN"))
    return out


def pawn_endings(rng):
    out = []
    def around(centre, reach):
        return [a + b for a in "abcdefgh" for b in "12345678" if oracle.dist(sq(a + b), sq(centre)) <= reach]

    for _ in range(1200):   # king and pawn: kings near the pawn and its queening square decide most rules
        colour = rng.choice((1, -1))
        f = rng.choice("abcdefgh")
        r = rng.randint(2, 7) if rng.random() < 0.6 else (rng.randint(5, 7) if colour == 1 else rng.randint(2, 4))
        pawn = ("P" if colour == 1 else "p") + f + str(r)
        queening = f + ("8" if colour == 1 else "1")
        kings = {colour: around(pawn[1:], 2) if rng.random() < 0.8 else None,
                 -colour: around(queening, 2) if rng.random() < 0.7 else None}
        out.append(build(rng, fixed=[pawn], king_squares=kings))
    for whites, blacks in (("PP", ""), ("PP", "P"), ("PPP", "PP"), ("PPPP", "PPP"), ("P", "P"),
                           ("PPPPP", "PPPPP"), ("", "PP")):
        for _ in range(40):
            out.append(build(rng, white=whites, black=blacks))
    for _ in range(150):   # passed pawns racing a king whose side has no piece
        colour = rng.choice((1, -1))
        f, r = rng.choice("abcdefgh"), rng.randint(2, 7)
        pawn = ("P" if colour == 1 else "p") + f + str(r)
        own = rng.choice(["", "N", "B", "R", "Q", "BN"]) + "P" * rng.randint(0, 2)
        other = "P" * rng.randint(0, 3)
        out.append(build(rng, fixed=[pawn], white=own if colour == 1 else other,
                         black=other if colour == 1 else own))
    return out


def bishop_pawn_endings(rng):
    out = []
    for _ in range(150):   # bishop and pawn against bare king, rook pawns with the king near
        f = rng.choice("ah")
        out.append(build(rng, fixed=["P" + f + str(rng.randint(3, 7))], white="B",
                         king_squares={1: None, -1: [f + "8", f + "7", "b8" if f == "a" else "g8",
                                                     "b7" if f == "a" else "g7"]}))
        out.append(build(rng, fixed=["p" + f + str(rng.randint(2, 6))], black="B",
                         king_squares={-1: None, 1: [f + "1", f + "2", "b1" if f == "a" else "g1"]}))
    for _ in range(250):   # bishop and pawn against bishop
        colour = rng.choice((1, -1))
        f, r = rng.choice("abcdefgh"), rng.randint(2, 7)
        pawn = ("P" if colour == 1 else "p") + f + str(r)
        ahead = [f + str(x) for x in (range(r + 1, 9) if colour == 1 else range(1, r))]
        kings = {-colour: ahead if rng.random() < 0.4 else None}
        out.append(build(rng, fixed=[pawn], white="B", black="B", king_squares=kings))
    for _ in range(120):   # queen against a pawn on its seventh rank, its king near
        colour = rng.choice((1, -1))
        f = rng.choice("abcdefgh")
        pawn = ("p" + f + "2") if colour == 1 else ("P" + f + "7")
        near = [a + b for a in "abcdefgh" for b in "12345678"
                if oracle.dist(sq(a + b), sq(pawn[1:])) <= 3]
        out.append(build(rng, fixed=[pawn], white="Q" if colour == 1 else "", black="" if colour == 1 else "Q",
                         king_squares={-colour: near}))
    for _ in range(150):   # opposite and same bishops with pawns; rook and minor endings
        out.append(build(rng, white="B" + "P" * rng.randint(1, 5), black="B" + "P" * rng.randint(1, 5)))
        out.append(build(rng, white="R" + "P" * rng.randint(0, 4), black="R" + "P" * rng.randint(0, 4)))
        out.append(build(rng, white=rng.choice(["N", "B", "NP", "R", "BN"]) + "P" * rng.randint(1, 3),
                         black="P" * rng.randint(0, 3) + rng.choice(["", "N", "B"])))
    return out


def trapped_bishops(rng):
    out = []
    cases = [("Ba7", "pb6", "pc7"), ("Bb8", "pc7", "pb6"), ("Bh7", "pg6", "pf7"), ("Bg8", "pf7", "pg6"),
             ("ba2", "Pb3", "Pc2"), ("bb1", "Pc2", "Pb3"), ("bh2", "Pg3", "Pf2"), ("bg1", "Pf2", "Pg3"),
             ("Ba6", "pb5", None), ("Bh6", "pg5", None), ("ba3", "Pb4", None), ("bh3", "Pg4", None)]
    for bishop, pawn1, pawn2 in cases:
        for both in (True, False):
            for heavy in (True, False):
                for _ in range(6):
                    fixed = [bishop, pawn1] + ([pawn2] if both and pawn2 else [])
                    extra_w = (random_army(rng, 0.9) if heavy else rng.choice(["", "N", "R"])) + "P" * rng.randint(0, 5)
                    extra_b = (random_army(rng, 0.9) if heavy else rng.choice(["", "B", "N"])) + "P" * rng.randint(0, 5)
                    out.append(build(rng, fixed=fixed, white=extra_w, black=extra_b))
    return out


SHELTER_FILES = {"king": "fgh", "queen": "abc", "centre": "cdefg"}


def shelters(rng):
    """Castled and uncastled kings behind pawn covers, with pawn storms."""
    out = []
    for _ in range(400):
        fixed = []
        wk = rng.choice(["g1", "h1", "g1", "b1", "c1", "a1", "e1", "d1", "f1", "g2", "b2"])
        bk = rng.choice(["g8", "h8", "g8", "b8", "c8", "a8", "e8", "d8", "f8", "g7", "b7"])
        fixed += ["K" + wk, "k" + bk]
        taken = {wk, bk}
        for colour, king in ((1, wk), (-1, bk)):
            files = "abc" if king[0] in "abc" else "fgh" if king[0] in "fgh" else "cdef"
            for f in files:
                r = rng.choice([2, 2, 3, 4, None]) if colour == 1 else rng.choice([7, 7, 6, 5, None])
                if r and f + str(r) not in taken:
                    fixed.append(("P" if colour == 1 else "p") + f + str(r))
                    taken.add(f + str(r))
            for f in ("abc" if king[0] in "abc" else "fgh"):   # the other side's storm
                if rng.random() < 0.3:
                    r = rng.choice([3, 4, 5, 6]) if colour == 1 else rng.choice([6, 5, 4, 3])
                    if f + str(r) not in taken:
                        fixed.append(("p" if colour == 1 else "P") + f + str(r))
                        taken.add(f + str(r))
        for bishop in ("Bg2", "Bb2", "bg7", "bb7"):
            if rng.random() < 0.25 and bishop[1:] not in taken:
                fixed.append(bishop)
                taken.add(bishop[1:])
        out.append(build(rng, fixed=fixed, white=random_army(rng, 0.85) + "P" * rng.randint(0, 3),
                         black=random_army(rng, 0.85) + "P" * rng.randint(0, 3), pawn_ranks=None))
    return out


def heavy_pieces(rng):
    """Rooks and queens on the seventh and on shared files, outposts."""
    out = []
    for _ in range(120):
        colour = rng.choice((1, -1))
        seventh = "7" if colour == 1 else "2"
        files = rng.sample("abcdefgh", 3)
        letters = rng.choice(["RR", "RQ", "RRQ", "RR"])
        fixed = [(x if colour == 1 else x.lower()) + f + seventh for x, f in zip(letters, files)]
        own, other = "BN" + "P" * rng.randint(2, 6), random_army(rng) + "P" * rng.randint(2, 6)
        king_rank = ["a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "d6", "e5"]
        kings = {-colour: [k if colour == 1 else k[0] + str(9 - int(k[1])) for k in king_rank]}
        out.append(build(rng, fixed=fixed, white=own if colour == 1 else other,
                         black=other if colour == 1 else own, king_squares=kings))
    for _ in range(120):
        colour = rng.choice((1, -1))
        f = rng.choice("abcdefgh")
        r1, r2 = rng.sample(range(1, 9), 2)
        pair = rng.choice(["RR", "RQ"])
        fixed = [(pair[0] if colour == 1 else pair[0].lower()) + f + str(r1),
                 (pair[1] if colour == 1 else pair[1].lower()) + f + str(r2)]
        out.append(build(rng, fixed=fixed, white=random_army(rng, 0.6) + "P" * rng.randint(2, 7),
                         black=random_army(rng, 0.6) + "P" * rng.randint(2, 7)))
    for _ in range(200):
        colour = rng.choice((1, -1))
        f = rng.choice("cdef")
        r = rng.choice([4, 5, 6]) if colour == 1 else rng.choice([5, 4, 3])
        fixed = [("N" if colour == 1 else "n") + f + str(r)]
        own_pawn = (f.translate(str.maketrans("cdef", "bcde")) if rng.random() < 0.5 else
                    f.translate(str.maketrans("cdef", "defg"))) + str(r - colour)
        if rng.random() < 0.7:
            fixed.append(("P" if colour == 1 else "p") + own_pawn)
        if rng.random() < 0.3:
            fixed.append(("p" if colour == 1 else "P") + f + str(r + colour))
        enemy = rng.choice(["", "B", "N", "BB", "BN", "R", "RB"]) + rng.choice(["", "Q", "R"])
        own = rng.choice(["", "N", "R", "RB", "QR"])
        out.append(build(rng, fixed=fixed, white=(own if colour == 1 else enemy) + "P" * rng.randint(1, 6),
                         black=(enemy if colour == 1 else own) + "P" * rng.randint(1, 6)))
    return out


def random_armies(rng):
    """Middlegame material with random structure, either side to move."""
    out = []
    for _ in range(300):
        out.append(build(rng, white=random_army(rng) + "P" * rng.randint(0, 8),
                         black=random_army(rng) + "P" * rng.randint(0, 8),
                         pawn_ranks={1: range(2, 6), -1: range(4, 8)}))
    for _ in range(60):   # promoted pieces: more than seven pieces a side
        out.append(build(rng, white="QQRRBBNN" + "P" * rng.randint(0, 6), black="P" * rng.randint(1, 6) + "R",
                         pawn_ranks={1: range(2, 8), -1: range(2, 8)}))
        out.append(build(rng, white="RBN" + "P" * rng.randint(1, 4), black="QQRRBBNNN" + "P" * rng.randint(0, 4)))
    return out


# --- positions from random games -----------------------------------------

def game_positions():
    starts = STARTS
    r = subprocess.run([tool("randpos"), str(SEED), str(GAMES_PER_START)],
                       input="\n".join(starts) + "\n",
                       capture_output=True, text=True, timeout=300)
    if r.returncode != 0:
        sys.exit(f"FAIL: randpos exit {r.returncode}: {r.stderr}")
    pool = [line for line in r.stdout.splitlines() if "/" in line]
    # The games end mostly in simple endings: keep a bounded share of each path.
    quota = {"full middlegame": 1300, "full endgame": 1300, "insufficient material": 40}
    taken, chosen = {}, []
    for fen in pool:
        path = oracle.evaluate_traced(fen)[1]
        if taken.get(path, 0) < quota.get(path, 120):
            taken[path] = taken.get(path, 0) + 1
            chosen.append(fen)
    return starts, chosen


# --- comparison ------------------------------------------------------------

def engine_scores(fens):
    chunks = [fens[i::WORKERS] for i in range(WORKERS)]

    def run(chunk):
        r = subprocess.run([tool("evalfens")], input="\n".join(chunk) + "\n",
                           capture_output=True, text=True, timeout=600)
        return [line for line in r.stdout.splitlines() if not line.startswith("tellusererror")]

    with ThreadPoolExecutor(WORKERS) as pool:
        results = list(pool.map(run, chunks))
    scores = [None] * len(fens)
    for i, result in enumerate(results):
        for j, line in enumerate(result):
            scores[i + j * WORKERS] = line
    return scores


def engine_trace(fen):
    r = subprocess.run([tool("eval"), fen], capture_output=True, text=True, timeout=60)
    return r.stdout


def main():
    rng = random.Random(SEED)
    starts, games = game_positions()
    built = (special_material(rng) + pawn_endings(rng) + bishop_pawn_endings(rng) + trapped_bishops(rng) +
             shelters(rng) + heavy_pieces(rng) + random_armies(rng))
    fens = starts + EXAMPLES + games + [f for f in built if f]
    oracle.branch_hits.clear()   # only the positions compared count for the rules reached
    scores = engine_scores(fens)
    failures = []
    for fen, engine in zip(fens, scores):
        expected = oracle.evaluate(fen)
        if engine != str(expected):
            failures.append((fen, engine, expected))
    for fen, engine, expected in failures[:12]:
        print(f"MISMATCH {fen}\n  engine {engine}, second evaluation {expected}")
        print("  second evaluation: " + oracle.describe(fen).replace("\n", "\n    "))
        if len(failures) <= 3:
            print("  engine: " + engine_trace(fen).replace("\n", "\n    "))
    if failures:
        print(f"FAIL: {len(failures)} of {len(fens)} positions differ")
    missing = [rule for rule in RULES_REACHED if oracle.branch_hits[rule] == 0]
    for rule in missing:
        print(f"FAIL: no position reaches the rule: {rule}")
    if not failures and not missing:
        print(f"{len(fens)} positions agree")
    sys.exit(1 if failures or missing else 0)


if __name__ == "__main__":
    main()
