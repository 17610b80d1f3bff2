#!/usr/bin/env python3
"""A second, independent static evaluation written in plain Python.

evaluate(fen) gives the score of the position that the engine's FEN set-up
builds (empty history, cleared cache, full window), from the side to move's
view.  evaluate_traced(fen) also returns the path taken and every term per
colour, so a score that disagrees with the engine can be traced to one term.

Run as a script with FENs as arguments (or on standard input) it prints the
score and the trace of each.
"""
import collections
import sys

# --- board ----------------------------------------------------------------

EMPTY, PAWN, KNIGHT, BISHOP, ROOK, QUEEN, KING, OFFBOARD = 0, 1, 2, 3, 4, 5, 6, 100
WHITE, BLACK = 1, -1
PIECE_VALUE = [0, 100, 320, 330, 520, 990, 2000]
LETTERS = {"p": PAWN, "n": KNIGHT, "b": BISHOP, "r": ROOK, "q": QUEEN, "k": KING}


def sq(name):
    """Mailbox cell of a square name such as "e4"."""
    return (ord(name[0]) - ord("a") + 1) + 10 * (int(name[1]) + 1)


def file_of(s):
    return s % 10


def rank_of(s):
    return s // 10 - 1


def name_of(s):
    return "abcdefgh"[file_of(s) - 1] + str(rank_of(s))


def on_board(s):
    return 21 <= s <= 98 and 1 <= file_of(s) <= 8


def dist(a, b):
    return max(abs(file_of(a) - file_of(b)), abs(rank_of(a) - rank_of(b)))


def square_colour(s):
    """1 for a1 and the squares of its colour, 0 for h1 and its colour."""
    return 1 if (file_of(s) + rank_of(s)) % 2 == 0 else 0


def tdiv(a, b):
    """Integer division truncating toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


A1, E1, H1, A8, E8, H8 = sq("a1"), sq("e1"), sq("h1"), sq("a8"), sq("e8"), sq("h8")


class Position:
    """The position as the engine's FEN set-up leaves it."""

    def __init__(self, fen):
        fields = fen.split()
        self.board = [OFFBOARD] * 120
        for s in range(21, 99):
            if on_board(s):
                self.board[s] = EMPTY
        cursor = sq("a8")
        for ch in fields[0]:
            if ch.lower() in LETTERS:
                code = LETTERS[ch.lower()]
                self.board[cursor] = code if ch.isupper() else -code
                cursor += 1
            elif ch.isdigit():
                cursor += int(ch)
            elif ch == "/":
                cursor -= 18
            else:
                break
        self.side = BLACK if len(fields) > 1 and fields[1] == "b" else WHITE
        self.moved = [1] * 120
        self.castled = {WHITE: 1, BLACK: 1}
        castling = fields[2] if len(fields) > 2 else "-"
        wings = {"K": (WHITE, E1, H1), "Q": (WHITE, E1, A1),
                 "k": (BLACK, E8, H8), "q": (BLACK, E8, A8)}
        for ch in castling:
            if ch not in wings:
                continue
            colour, king_home, rook_home = wings[ch]
            if self.board[king_home] == colour * KING and self.board[rook_home] == colour * ROOK:
                self.castled[colour] = 0
                self.moved[king_home] = self.moved[rook_home] = 0
        for name, code in (("b1", KNIGHT), ("g1", KNIGHT), ("c1", BISHOP), ("f1", BISHOP),
                           ("b8", -KNIGHT), ("g8", -KNIGHT), ("c8", -BISHOP), ("f8", -BISHOP)):
            if self.board[sq(name)] == code:
                self.moved[sq(name)] = 0
        self.material = {WHITE: 0, BLACK: 0}
        self.pawns = {WHITE: 0, BLACK: 0}
        self.pieces = {WHITE: 0, BLACK: 0}
        self.king = {}
        for s in range(21, 99):
            c = self.board[s]
            if c == EMPTY or c == OFFBOARD:
                continue
            colour = WHITE if c > 0 else BLACK
            t = abs(c)
            if t == KING:
                self.king[colour] = s
                continue
            self.material[colour] += PIECE_VALUE[t]
            if t == PAWN:
                self.pawns[colour] += 1
            else:
                self.pieces[colour] += 1

    def men(self, colour):
        return [s for s in range(21, 99) if self.board[s] != OFFBOARD and self.board[s] * colour > 0]

    def is_man(self, s, colour, kind):
        return self.board[s] == colour * kind

    def pawn_on(self, s, colour):
        return self.board[s] == colour * PAWN

    def file_has_pawn(self, f, colour):
        return any(self.board[10 * (r + 1) + f] == colour * PAWN for r in range(1, 9))


# --- tables, as printed: rank 8 on the top row, files a..h ---------------

PAWN_TABLE = [
    [0, 0, 0, 0, 0, 0, 0, 0],
    [4, 4, 12, 16, 16, 12, 4, 4],
    [4, 4, 12, 16, 16, 12, 4, 4],
    [2, 2, 12, 16, 16, 12, 2, 2],
    [0, 0, 0, 25, 25, 0, 0, 0],
    [-2, -2, -2, 10, 10, -2, -2, -2],
    [5, 5, 5, -20, -20, 5, 5, 5],
    [0, 0, 0, 0, 0, 0, 0, 0],
]
DOUBLED = {"mg": [8, 8, 8, 10, 10, 8, 8, 8], "eg": [16, 16, 16, 20, 20, 16, 16, 16]}
ISOLATED = {"mg": [6, 8, 8, 10, 10, 8, 8, 6], "eg": [12, 16, 16, 20, 20, 16, 16, 12]}
BACKWARD = [4, 8, 8, 10, 10, 8, 8, 4]
DUO = [0, 0, 0, 0, 4, 6, 8, 10]          # by relative rank, index 0 unused
PASSED = [                                 # by enemy pieces 0..7, relative rank 0..7
    [0, 0, 0, 10, 100, 150, 200, 260],
    [0, 0, 0, 10, 100, 150, 200, 250],
    [0, 0, 0, 10, 80, 100, 150, 240],
    [0, 0, 0, 10, 80, 100, 150, 200],
    [0, 0, 0, 0, 60, 80, 130, 200],
    [0, 0, 0, 0, 40, 60, 100, 140],
    [0, 0, 0, 0, 40, 60, 100, 140],
    [0, 0, 0, 0, 40, 60, 100, 140],
]
DEVELOPMENT = [-100, -80, -65, -50, -35, -20, -5, 0]
KING_MG = [
    [-80, -80, -80, -80, -80, -80, -80, -80],
    [-80, -80, -80, -80, -80, -80, -80, -80],
    [-80, -80, -80, -80, -80, -80, -80, -80],
    [-30, -20, -40, -60, -60, -40, -20, -30],
    [-10, -5, -20, -40, -40, -20, -5, -10],
    [10, 10, 0, -20, -20, 0, 10, 10],
    [10, 20, 0, 0, 0, 0, 20, 10],
    [30, 40, 0, 0, 10, 0, 50, 40],
]
KING_EG = [
    [-30, -20, -10, -5, -5, -10, -20, -30],
    [-20, -10, 0, 10, 10, 0, -10, -20],
    [-10, 0, 10, 20, 20, 10, 0, -10],
    [0, 10, 20, 30, 30, 20, 10, 0],
    [0, 10, 20, 30, 30, 20, 10, 0],
    [-10, 0, 10, 20, 20, 10, 0, -10],
    [-20, -10, 0, 10, 10, 0, -10, -20],
    [-30, -20, -10, -5, -5, -10, -20, -30],
]
KNIGHT_TABLE = [
    [-140, -40, -20, -20, -20, -20, -40, -140],
    [-40, -20, 0, 5, 5, 0, -20, -40],
    [-15, 0, 5, 10, 10, 5, 0, -15],
    [-15, -5, 10, 15, 15, 10, -5, -15],
    [-10, -5, 10, 15, 15, 10, -5, -10],
    [-10, -5, 5, 5, 5, 5, -5, -10],
    [-20, -5, -5, -5, -5, -5, -5, -20],
    [-40, -20, -10, -10, -10, -10, -20, -40],
]
BISHOP_TABLE = [
    [-15, -10, -10, -10, -10, -10, -10, -15],
    [-10, -10, -5, -5, -5, -5, -10, -10],
    [-10, -5, 5, 0, 0, 5, -5, -10],
    [-10, -2, 0, 10, 10, 0, -2, -10],
    [-10, -2, 0, 10, 10, 0, -2, -15],
    [-10, -5, 5, 0, 0, 5, -5, -10],
    [-5, 10, -5, -5, -5, -5, 10, -5],
    [-10, -10, -10, -10, -10, -10, -10, -10],
]
ROOK_FILE = [-5, -2, 0, 4, 4, 0, -2, -5]
QUEEN_MG = [[-5] * 8] + [[-5, 0, 0, 0, 0, 0, 0, -5] for _ in range(6)] + [[-5] * 8]
QUEEN_EG = [
    [-30, -20, -10, -8, -8, -10, -20, -30],
    [-20, -8, -4, 0, 0, -4, -8, -20],
    [-10, 0, 0, 0, 0, 0, 0, -10],
    [-8, 0, 0, 0, 0, 0, 0, -8],
    [-8, 0, 0, 0, 0, 0, 0, -8],
    [-10, -4, 0, 4, 4, 0, -4, -10],
    [-20, -8, -4, 0, 0, -4, -8, -20],
    [-30, -20, -10, -8, -8, -10, -20, -30],
]
OUTPOST = [
    [0] * 8,
    [0] * 8,
    [0, 0, 10, 16, 16, 10, 0, 0],
    [0, 0, 8, 16, 16, 8, 0, 0],
    [0, 0, 8, 10, 10, 8, 0, 0],
    [0] * 8,
    [0] * 8,
    [0] * 8,
]
CENTRE = [
    [0, 4, 8, 16, 16, 8, 4, 0],
    [8, 32, 40, 48, 48, 40, 32, 4],
    [8, 40, 56, 64, 64, 56, 40, 8],
    [16, 48, 64, 99, 99, 64, 48, 16],
    [16, 48, 64, 99, 99, 64, 48, 16],
    [8, 40, 56, 64, 64, 56, 40, 8],
    [4, 32, 40, 48, 48, 40, 32, 4],
    [0, 4, 8, 16, 16, 8, 4, 0],
]
CORNER_K1 = [
    [200, 150, 100, 60, 30, 20, 10, 0],
    [150, 200, 150, 100, 60, 30, 20, 10],
    [100, 150, 200, 150, 100, 60, 30, 20],
    [60, 100, 150, 200, 150, 100, 60, 30],
    [30, 60, 100, 150, 200, 150, 100, 60],
    [20, 30, 60, 100, 150, 200, 150, 100],
    [10, 20, 30, 60, 100, 150, 200, 150],
    [0, 10, 20, 30, 60, 100, 150, 200],
]
CORNER_K0 = [
    [0, 10, 20, 30, 60, 100, 150, 200],
    [10, 20, 30, 60, 100, 150, 200, 150],
    [20, 60, 60, 100, 150, 200, 150, 100],
    [60, 40, 100, 150, 200, 150, 100, 60],
    [40, 100, 150, 200, 150, 100, 60, 30],
    [100, 150, 200, 150, 100, 60, 30, 20],
    [150, 200, 150, 100, 60, 30, 20, 10],
    [200, 150, 100, 60, 30, 20, 10, 0],
]
KNIGHT_MOBILITY = [-10, -5, 0, 4, 8, 10, 12, 14, 16]
BISHOP_MOBILITY = [-10, -5, -2, 0, 2, 4, 8, 10, 12, 14, 16, 18, 20, 22]
ROOK_MOBILITY = [-10, -6, -4, 0, 2, 4, 8, 10, 12, 14, 16, 18, 20, 22, 24]
QUEEN_MOBILITY = [-10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12, 13, 14, 15] + [16] * 13
CLOSE_PIECE = [0, 5, 15, 10, 5, 0, 0, 0]  # knight, bishop, rook (middlegame) by distance
CLOSE_QUEEN = [0, 0, 20, 20, 15, 5, 0, 0]
KNIGHT_BY_PAWNS = [-30, -24, -18, -12, -6, 0, 6, 12, 18]
ROOK_BY_PAWNS = [60, 48, 36, 24, 12, 0, -12, -24, -36]
KNIGHT_STEPS = [-21, -19, -12, -8, 8, 12, 19, 21]
BISHOP_RAYS = [-11, -9, 11, 9]
ROOK_RAYS = [-10, -1, 10, 1]


def at(table, s, colour=WHITE):
    """White's table value of square s; Black reads the mirrored rank."""
    r = rank_of(s) if colour == WHITE else 9 - rank_of(s)
    return table[8 - r][file_of(s) - 1]


def plain(table, s):
    """A table read as printed for both colours."""
    return table[8 - rank_of(s)][file_of(s) - 1]


def weight(s):
    if not on_board(s):
        return 0
    f, r = file_of(s), rank_of(s)
    if f in (4, 5) and r in (4, 5):
        return 4
    if 3 <= f <= 6 and 3 <= r <= 6:
        return 2
    return 0


def bishop_value(s, colour):
    if colour == BLACK and s == sq("h5"):
        return -10
    return at(BISHOP_TABLE, s, colour)


# --- the evaluation ---------------------------------------------------------

# How often each rule of the evaluation has fired, over all evaluations of
# this process: a position set can be checked to reach every rule.
branch_hits = collections.Counter()


class Evaluation:
    def __init__(self, pos):
        self.p = pos
        self.trace = []        # (colour, label, value)
        self.path = ""

    def hit(self, tag, colour=None):
        if colour is not None:
            tag += " (white)" if colour == WHITE else " (black)"
        branch_hits[tag] += 1

    # Bookkeeping of the sums; every term goes through here.
    def add(self, colour, label, value):
        if value:
            self.trace.append((colour, label, value))
        self.sum[colour] += value

    def sufficient(self, colour):
        p = self.p
        return p.pawns[colour] >= 1 or (self.piece_material[colour] >= 520 and
                                         self.piece_material[colour] != 640)

    def relative_rank(self, s, colour):
        return rank_of(s) if colour == WHITE else 9 - rank_of(s)

    def run(self):
        p = self.p
        self.passer_count = {WHITE: 0, BLACK: 0}
        self.passer_distance = {WHITE: 8, BLACK: 8}
        wm, bm = p.material[WHITE], p.material[BLACK]
        self.material_score = wm - bm if p.side == WHITE else bm - wm
        self.piece_material = {WHITE: wm - 100 * p.pawns[WHITE], BLACK: bm - 100 * p.pawns[BLACK]}
        self.sum = {WHITE: 0, BLACK: 0}
        if self.piece_material[WHITE] <= 1700 and self.piece_material[BLACK] <= 1700:
            return self.endgame()
        return self.middlegame()

    def finish(self):
        w_minus_b = self.sum[WHITE] - self.sum[BLACK]
        if self.p.side == WHITE:
            return self.material_score + w_minus_b
        return self.material_score - w_minus_b

    # -- scratch state
    def build_scratch(self):
        p = self.p
        self.white_rear = [8] * 10
        self.black_rear = [1] * 10
        for s in range(21, 99):
            if p.board[s] == PAWN:
                self.white_rear[file_of(s)] = min(self.white_rear[file_of(s)], rank_of(s))
            elif p.board[s] == -PAWN:
                self.black_rear[file_of(s)] = max(self.black_rear[file_of(s)], rank_of(s))
        self.count = {c: {KNIGHT: 0, BISHOP: 0, ROOK: 0, QUEEN: 0} for c in (WHITE, BLACK)}
        self.knights = {WHITE: [], BLACK: []}
        self.rook_slots = {WHITE: [], BLACK: []}
        self.queen_slot = {WHITE: None, BLACK: None}
        self.bishop_colour = {WHITE: None, BLACK: None}
        self.development = {WHITE: 0, BLACK: 0}

    # -- regimes
    def endgame(self):
        p = self.p
        if not self.sufficient(WHITE) and not self.sufficient(BLACK):
            self.hit("insufficient material")
            self.path = "insufficient material"
            return 0
        special = self.special_endgame()
        if special is not None:
            return special
        self.build_scratch()
        self.path = "full endgame"
        self.hit("full endgame" + (", pawnless" if self.pawnless else "") + (", pawn ending" if self.pawn_ending else ""))
        self.regime = "eg"
        self.men_loop()
        self.endgame_adjustments()
        return self.finish()

    def middlegame(self):
        self.build_scratch()
        self.path = "full middlegame"
        self.regime = "mg"
        pm = self.piece_material
        self.hit("middlegame " + ("with" if pm[WHITE] >= 2170 or pm[BLACK] >= 2170 else "without") + " development")
        if pm[WHITE] >= 2170 or pm[BLACK] >= 2170:
            for c in (WHITE, BLACK):
                self.add(c, "development", self.development_term(c))
        for c in (WHITE, BLACK):
            self.add(c, "shelter", self.shelter_term(c))
        self.men_loop()
        self.middlegame_adjustments()
        return self.finish()

    def men_loop(self):
        p = self.p
        for colour in (WHITE, BLACK):
            for s in p.men(colour):
                kind = abs(p.board[s])
                term = {PAWN: self.pawn_term, KNIGHT: self.knight_term, BISHOP: self.bishop_term,
                        ROOK: self.rook_term, QUEEN: self.queen_term, KING: self.king_term}[kind]
                self.add(colour, "PNBRQK"[kind - 1] + name_of(s), term(s, colour))

    # -- adjustments after the men loop
    def lead_terms(self, steps):
        """Piece-material lead, then the minor-piece majority."""
        d = self.piece_material[WHITE] - self.piece_material[BLACK]
        for bound, bonus in steps[:-1]:
            if d >= bound:
                self.hit(f"piece lead {bound} {self.regime}", WHITE)
                self.add(WHITE, "piece lead", bonus)
                return
            if d <= -bound:
                self.hit(f"piece lead {bound} {self.regime}", BLACK)
                self.add(BLACK, "piece lead", bonus)
                return
        c = self.count
        m = (c[WHITE][KNIGHT] + c[WHITE][BISHOP]) - (c[BLACK][KNIGHT] + c[BLACK][BISHOP])
        if m >= 2:
            self.hit("minor majority " + self.regime, WHITE)
            self.add(WHITE, "minor majority", steps[-1][1])
        elif m <= -2:
            self.hit("minor majority " + self.regime, BLACK)
            self.add(BLACK, "minor majority", steps[-1][1])

    def pawn_count_corrections(self):
        p = self.p
        for c in (WHITE, BLACK):
            # A set-up board may hold more than eight pawns of a side; the
            # tables end at eight, and so does the count.
            n = min(p.pawns[c], 8)
            self.add(c, "knights by pawns", self.count[c][KNIGHT] * KNIGHT_BY_PAWNS[n])
            self.add(c, "rooks by pawns", self.count[c][ROOK] * ROOK_BY_PAWNS[n])

    def trading_down(self):
        p = self.p
        amount = 8 * (p.pieces[WHITE] + p.pieces[BLACK])
        if p.material[WHITE] - p.material[BLACK] >= 200:
            self.hit("trading down " + self.regime, WHITE)
            self.add(WHITE, "trading down", -amount)
        elif p.material[BLACK] - p.material[WHITE] >= 200:
            self.hit("trading down " + self.regime, BLACK)
            self.add(BLACK, "trading down", -amount)

    def endgame_adjustments(self):
        p = self.p
        wm, bm = p.material[WHITE], p.material[BLACK]
        if self.pawnless:
            def quartered(a, b):
                return ((520 <= a <= 850 and 520 <= b <= 850) or
                        (a == 660 and 321 <= b <= 660) or (a == 650 and 320 <= b <= 660))
            self.hit(f"pawnless {'quartered' if quartered(wm, bm) or quartered(bm, wm) else 'kept'}")
            if quartered(wm, bm) or quartered(bm, wm):
                if self.material_score % 4:
                    self.hit("pawnless quartered, truncated")
                self.material_score = tdiv(self.material_score, 4)
                self.trace.append((0, "material quartered", self.material_score))
        for c in (WHITE, BLACK):
            self.add(c, "pawn count", 10 * p.pawns[c])
        self.lead_terms([(320, 50), (190, 20), (None, 30)])
        cw, cb = self.count[WHITE][QUEEN], self.count[BLACK][QUEEN]
        if cw and not cb:
            self.hit("lone queen", WHITE)
            self.add(WHITE, "queen", 30)
        elif cb and not cw:
            self.hit("lone queen", BLACK)
            self.add(BLACK, "queen", 30)
        for c in (WHITE, BLACK):
            if self.passer_count[c] > 0 and self.passer_distance[c] < self.passer_distance[-c]:
                self.hit(f"race bonus {self.passer_distance[c]}", c)
                self.add(c, "race", 600 - 60 * self.passer_distance[c])
            elif self.passer_count[c] > 0:
                self.hit("race lost")
        if p.pawns[WHITE] >= 4 or p.pawns[BLACK] >= 4:
            self.outposts()
        if self.piece_material[WHITE] == 330 and self.piece_material[BLACK] == 330:
            self.hit("one bishop each, " + ("opposite" if self.bishop_colour[WHITE] != self.bishop_colour[BLACK] else "same"))
        if (self.piece_material[WHITE] == 330 and self.piece_material[BLACK] == 330 and
                self.bishop_colour[WHITE] != self.bishop_colour[BLACK]):
            if self.material_score % 2:
                self.hit("opposite bishops, truncated")
            self.material_score = tdiv(self.material_score, 2)
            self.trace.append((0, "material halved", self.material_score))
        self.pawn_count_corrections()
        if self.pawn_ending:
            if p.pawns[WHITE] > p.pawns[BLACK]:
                self.hit("pawn ending more pawns", WHITE)
                self.add(WHITE, "more pawns", 90)
            elif p.pawns[BLACK] > p.pawns[WHITE]:
                self.hit("pawn ending more pawns", BLACK)
                self.add(BLACK, "more pawns", 90)
            else:
                self.hit("pawn ending equal pawns")
        else:
            for c in (WHITE, BLACK):
                if p.pawns[c] == 1:
                    self.hit("one pawn", c)
                    self.add(c, "one pawn", -50)
                elif p.pawns[c] == 0:
                    self.hit("no pawn", c)
                    self.add(c, "no pawn", -100)
        for c in (WHITE, BLACK):
            if self.count[c][BISHOP] >= 2:
                e = self.count[-c]
                if e[BISHOP]:
                    self.hit("bishop pair 40", c)
                    self.add(c, "bishop pair", 40)
                elif e[KNIGHT]:
                    self.hit("bishop pair 60", c)
                    self.add(c, "bishop pair", 60)
                else:
                    self.hit("bishop pair 80", c)
                    self.add(c, "bishop pair", 80)
        self.trading_down()
        for c in (WHITE, BLACK):
            if not self.sufficient(c):
                self.hit("insufficient side", c)
            self.add(c, "sufficiency", 100 if self.sufficient(c) else -50)

    def middlegame_adjustments(self):
        self.lead_terms([(520, 160), (320, 80), (190, 50), (None, 50)])
        self.outposts()
        self.pawn_count_corrections()
        for c in (WHITE, BLACK):
            if self.count[c][KNIGHT] >= 2:
                self.add(c, "knight pair", -10)
            if self.count[c][ROOK] >= 2:
                self.add(c, "rook pair", -16)
        for c in (WHITE, BLACK):
            self.add(c, "rooks together", self.rooks_together(c))
        self.trading_down()

    def rooks_together(self, colour):
        p = self.p
        rooks = self.rook_slots[colour]
        seventh = 7 if colour == WHITE else 2
        if len(rooks) == 2 and self.queen_slot[colour] is not None:
            self.hit("two rooks and a queen recorded")
        if len(rooks) == 2:
            a, b = rooks
            if file_of(a) == file_of(b):
                f = file_of(a)
                if not p.file_has_pawn(f, WHITE) and not p.file_has_pawn(f, BLACK):
                    self.hit("rooks doubled on an open file", colour)
                    return 30
                self.hit("rooks doubled on a file with pawns")
                return 0
            if rank_of(a) == seventh and rank_of(b) == seventh:
                ek = p.king[-colour]
                back = ek >= 81 if colour == WHITE else ek <= 38
                self.hit(f"rooks on the seventh {40 if back else 30}", colour)
                return 40 if back else 30
            return 0
        if len(rooks) == 1 and self.queen_slot[colour] is not None:
            a, b = rooks[0], self.queen_slot[colour]
            if file_of(a) == file_of(b):
                f = file_of(a)
                if not p.file_has_pawn(f, WHITE) and not p.file_has_pawn(f, BLACK):
                    self.hit("rook and queen on an open file", colour)
                    return 20
                return 0
            if rank_of(a) == seventh and rank_of(b) == seventh:
                self.hit("rook and queen on the seventh", colour)
                return 30
        return 0

    def outposts(self):
        p = self.p
        for c in (WHITE, BLACK):
            for s in self.knights[c][:2]:
                v = at(OUTPOST, s, c)
                if v == 0:
                    continue
                f, r = file_of(s), rank_of(s)
                if c == WHITE:
                    safe = r > self.black_rear[f - 1] and r > self.black_rear[f + 1]
                else:
                    safe = r < self.white_rear[f - 1] and r < self.white_rear[f + 1]
                term = v if safe else 0
                self.hit(f"outpost {self.regime} {'safe' if safe else 'unsafe'}", c)
                ahead = s + 10 * c
                if (p.pawn_on(ahead, -c) or p.pawn_on(s - 9 * c, c) or p.pawn_on(s - 11 * c, c)):
                    enemy = self.count[-c]
                    if enemy[KNIGHT]:
                        self.hit("outpost held, enemy knight", c)
                        term += v // 2
                    elif enemy[BISHOP] == 0 or (enemy[BISHOP] == 1 and
                                                self.bishop_colour[-c] != square_colour(s)):
                        self.hit(f"outpost held, {enemy[BISHOP]} enemy bishop", c)
                        term += v + v // 2
                    else:
                        self.hit("outpost held, enemy bishop can reach", c)
                        term += v // 2
                self.add(c, "outpost " + name_of(s), term)

    # -- pawns
    def pawn_term(self, s, c):
        p = self.p
        eg = self.regime == "eg"
        f, r = file_of(s), rank_of(s)
        q = self.relative_rank(s, c)
        W, B = self.white_rear, self.black_rear
        if c == WHITE:
            doubled = r > W[f]
            file_free = r > B[f]
            isolated = W[f - 1] == 8 and W[f + 1] == 8
            candidate = r < W[f - 1] and r < W[f + 1]
            left_clear = r >= B[f - 1]
            right_clear = r >= B[f + 1]
        else:
            doubled = r < B[f]
            file_free = r < W[f]
            isolated = B[f - 1] == 1 and B[f + 1] == 1
            candidate = r > B[f - 1] and r > B[f + 1]
            left_clear = r <= W[f - 1]
            right_clear = r <= W[f + 1]
        beside = p.pawn_on(s - 1, c) or p.pawn_on(s + 1, c)
        supported = p.pawn_on(s - 9 * c, c) or p.pawn_on(s - 11 * c, c)
        fwd = 10 * c

        rg = self.regime
        v = at(PAWN_TABLE, s, c)
        if doubled:
            self.hit("pawn doubled " + rg, c)
            v -= (DOUBLED["eg"] if eg else DOUBLED["mg"])[f - 1]
        side_by_side = backward = False
        if isolated:
            self.hit("pawn isolated " + rg, c)
            v -= (ISOLATED["eg"] if eg else ISOLATED["mg"])[f - 1]
        elif beside and (not eg or q > 3):
            self.hit("pawn duo " + rg, c)
            v += DUO[q]
            side_by_side = True
        elif candidate:
            if p.pawn_on(s + 9 * c, c) or p.pawn_on(s + 11 * c, c):
                backward = file_free
                self.hit("backward candidate with a pawn diagonally ahead, file " +
                         ("free" if file_free else "closed"), c)
            else:
                backward = True
            if backward:
                self.hit("pawn backward " + rg, c)
                v -= BACKWARD[f - 1]
        if not file_free:
            return v
        if not eg and q < 4:
            self.hit("free file below the fourth rank mg", c)
            return v
        P = PASSED[min(p.pieces[-c], 7)][q]
        self.hit(f"passed table row {min(p.pieces[-c], 7)} rank {q}")
        if isolated:
            self.hit("free file isolated -8 " + rg, c)
            v -= 8
        if backward:
            self.hit("free file backward -8 " + rg, c)
            v -= 8
        both_clear = left_clear and right_clear
        if not eg:
            if both_clear:
                v += P
                if p.board[s + fwd] != EMPTY:
                    self.hit("mg passer stopped", c)
                    v -= P // 2
                if side_by_side:
                    self.hit("mg passer duo", c)
                    v += P // 2
                elif supported:
                    self.hit("mg passer supported", c)
                    v += P // 4
                elif not isolated:
                    self.hit("mg passer +10", c)
                    v += 10
            elif left_clear or right_clear:
                if side_by_side:
                    self.hit("mg one side clear duo", c)
                    v += P // 2
                elif supported:
                    self.hit("mg one side clear supported", c)
                    v += P // 4
                else:
                    self.hit("mg one side clear nothing", c)
            else:
                self.hit("mg free file neither side clear", c)
            return v
        if not both_clear:
            if q > 3 and not isolated and not backward:
                ok = True
                t = s + fwd
                while self.relative_rank(t, c) <= 7:
                    own = p.pawn_on(t - 9 * c, c) + p.pawn_on(t - 11 * c, c)
                    enemy = p.pawn_on(t + 9 * c, -c) + p.pawn_on(t + 11 * c, -c)
                    if own < enemy:
                        ok = False
                        break
                    t += fwd
                if ok:
                    self.hit("eg candidate", c)
                    v += P // 2
                else:
                    self.hit("eg candidate refused", c)
            return v
        v += P
        if side_by_side:
            self.hit("eg passer duo", c)
            v += 2 * (P // 3)
        if supported:
            self.hit("eg passer supported", c)
            v += 6 * q
        elif not isolated:
            self.hit("eg passer +10", c)
            v += 10
        own_king, enemy_king = p.king[c], p.king[-c]
        if q > 3 and self.piece_material[-c] <= 520:
            self.hit("eg passer king distances", c)
            v += 8 * q * (dist(enemy_king, s + fwd) - dist(own_king, s + fwd))
        if p.pieces[-c] >= 1:
            front = p.board[s + fwd]
            if front != EMPTY:
                if front == -c * BISHOP or (front == -c * KNIGHT and f not in (1, 8)):
                    self.hit("eg passer blocked by a minor piece", c)
                    v -= P // 2
                else:
                    self.hit("eg passer blocked by another man", c)
                    v -= P // 3
            if q > 3:
                t = s - fwd
                while True:
                    if c == WHITE and rank_of(t) < 2:
                        break
                    if c == BLACK and rank_of(t) > 8:
                        break
                    man = p.board[t]
                    if man != EMPTY:
                        if man == c * ROOK:
                            self.hit("eg own rook behind the passer", c)
                            v += 50
                        elif man == -c * ROOK:
                            self.hit("eg enemy rook behind the passer", c)
                            v -= 50
                        break
                    t -= fwd
            return v
        # the race against the bare enemy
        z = 10 * ((9 if c == WHITE else 2)) + f
        moves = 8 - q
        if p.side == -c:
            moves += 1
        if q == 2 and p.board[s + fwd] == EMPTY and p.board[s + 2 * fwd] == EMPTY:
            self.hit("race double step", c)
            moves -= 1
        t = s + fwd
        while True:
            if p.board[t] != EMPTY:
                self.hit("race path occupied", c)
                moves += 1
            if t == z:
                break
            t += fwd
        if dist(enemy_king, z) > moves:
            self.hit("race unstoppable", c)
            self.passer_count[c] += 1
            self.passer_distance[c] = min(self.passer_distance[c], moves)
            return v
        king_close = dist(own_king, z) <= 1 and dist(own_king, s) <= 1
        if king_close and not (file_of(own_king) == f and f in (1, 8)):
            self.hit("race king escorts +500", c)
            return v + 500
        if king_close:
            self.hit("race king on the rook file", c)
        if f in (1, 2):
            if not p.file_has_pawn(f + 1, WHITE) and not p.file_has_pawn(f + 1, BLACK):
                self.hit("race edge rule", c)
                v += 8 * q
        elif f in (7, 8):
            if not p.file_has_pawn(f - 1, WHITE) and not p.file_has_pawn(f - 1, BLACK):
                self.hit("race edge rule", c)
                v += 8 * q
        return v

    # -- king, development, shelter
    def king_term(self, s, c):
        p = self.p
        if self.regime == "mg":
            v = at(KING_MG, s, c)
            if not p.castled[c]:
                home, corners = (E1, (A1, H1)) if c == WHITE else (E8, (A8, H8))
                if p.moved[home] > 0:
                    v -= 20
                elif p.moved[corners[0]] > 0 and p.moved[corners[1]] > 0:
                    v -= 20
                else:
                    self.hit("king may still castle", c)
            return v
        v = plain(KING_EG, s)
        if p.pieces[WHITE] <= 1 and p.pieces[BLACK] <= 1 and abs(p.king[WHITE] - p.king[BLACK]) in (2, 20):
            self.hit("kings in opposition")
            v += -20 if p.side == c else 20
        return v

    def development_term(self, c):
        p = self.p
        b = p.board
        if c == WHITE:
            d2, d3, e2, e3, d4, e4 = (sq(x) for x in ("d2", "d3", "e2", "e3", "d4", "e4"))
            starts = ("e2", "d2", "b1", "c1", "f1", "g1")
        else:
            d2, d3, e2, e3, d4, e4 = (sq(x) for x in ("d7", "d6", "e7", "e6", "d5", "e5"))
            starts = ("e7", "d7", "b8", "c8", "f8", "g8")
        t = 0
        if b[d2] == c * PAWN and b[d3] != EMPTY:
            self.hit("development d-pawn blocked", c)
            t = -20
        if b[e2] == c * PAWN and b[e3] != EMPTY:
            self.hit("development e-pawn blocked", c)
            t -= 20
        n = 0
        if p.castled[c]:
            t += 20
            n = 1
        n += sum(1 for x in starts if p.moved[sq(x)] > 0)
        if b[d4] == c * PAWN or b[e4] == c * PAWN:
            self.hit("development centre pawn", c)
            t += 10
        if p.pawns[c] < p.pawns[-c] and p.pieces[c] == p.pieces[-c]:
            self.hit("development pawn down", c)
            t -= 40
        self.hit(f"development count {n}")
        self.development[c] = n
        return t + DEVELOPMENT[n]

    def open_files(self, c, L):
        """A file at the king without enemy pawns costs, more when it has no own pawn either."""
        p = self.p
        s = 0
        for f, full, half in ((L, 24, 12), (L - 1, 16, 8), (L + 1, 16, 8)):
            if f < 1 or f > 8:
                continue
            if not p.file_has_pawn(f, -c):
                self.hit("king file " + ("open" if not p.file_has_pawn(f, c) else "half open"), c)
                s -= full if not p.file_has_pawn(f, c) else half
        return s

    def shelter_term(self, c):
        p = self.p
        L = file_of(p.king[c])
        if L <= 3:
            self.hit("shelter queenside", c)
            s = self.flank_shelter(c, L, "queen")
        elif (c == WHITE and L >= 7) or (c == BLACK and L >= 6):
            self.hit("shelter kingside", c)
            s = self.flank_shelter(c, L, "king")
        else:
            self.hit("shelter centre", c)
            s = self.open_files(c, L)
        if s * self.piece_material[-c] < 0 and (s * self.piece_material[-c]) % 3330:
            self.hit("shelter negative, truncated")
        return tdiv(s * self.piece_material[-c], 3330)

    def flank_shelter(self, c, L, wing):
        p = self.p
        own = lambda name: p.pawn_on(sq(name), c)
        enemy = lambda name: p.pawn_on(sq(name), -c)
        first = lambda names, values: next((v for n, v in zip(names, values) if enemy(n)), 0)
        ek_file = file_of(p.king[-c])
        near = abs(L - ek_file) <= 1
        opposite = p.castled[WHITE] and p.castled[BLACK] and abs(L - ek_file) > 2
        if near:
            self.hit("shelter enemy king near", c)
            first_enemy = [n for n in ("a3 a4 b3 b4 g3 g4 h3 h4" if c == WHITE else "a6 a5 b6 b5 g6 g5 h6 h5").split() if enemy(n)]
            if first_enemy:
                self.hit("shelter enemy pawn at the king, enemy king near", c)
        if opposite:
            self.hit("shelter opposite castling", c)
            if any(enemy(n) for n in ("abcfgh"[i] + r for i in range(6) for r in ("345" if c == WHITE else "654"))):
                self.hit("shelter pawn storm", c)
        s = 0
        if c == WHITE and wing == "king":
            s = 8 if own("f2") else 4 if own("f3") else 0
            if own("g2"):
                s += 12
            elif own("g3"):
                self.hit("shelter fianchetto " + str(p.is_man(sq("g2"), WHITE, BISHOP)), c)
                s += 12 if p.is_man(sq("g2"), WHITE, BISHOP) else 4
            else:
                s -= 12
            s += 8 if own("h2") or own("h3") else -8
            if near:
                s += first(("h3", "h4"), (-8, -4)) + first(("g3", "g4"), (-8, -4))
            if opposite:
                s += (first(("f3", "f4", "f5"), (-18, -12, -8)) + first(("g3", "g4", "g5"), (-24, -18, -12)) +
                      first(("h3", "h4", "h5"), (-24, -18, -12)))
        elif c == WHITE:
            s = 8 if own("c2") else 4 if own("c3") else -4
            if own("b2"):
                s += 16
            elif own("b3"):
                self.hit("shelter fianchetto " + str(p.is_man(sq("b2"), WHITE, BISHOP)), c)
                s += 16 if p.is_man(sq("b2"), WHITE, BISHOP) else 8
            else:
                s -= 8
            s += 16 if own("a2") else 8 if own("a3") else -8
            if near:
                s += first(("a3", "a4"), (-16, -8)) + first(("b3", "b4"), (-16, -8))
            if opposite:
                s += (first(("c3", "c4", "c5"), (-18, -12, -8)) + first(("b3", "b4", "b5"), (-24, -18, -12)) +
                      first(("a3", "a4", "a5"), (-24, -18, -12)))
        elif wing == "king":
            s = 8 if own("f7") else 4 if own("f6") else -4
            if own("g7"):
                s += 16
            elif own("g6"):
                self.hit("shelter fianchetto " + str(p.is_man(sq("g7"), BLACK, BISHOP)), c)
                s += 16 if p.is_man(sq("g7"), BLACK, BISHOP) else 8
            else:
                s -= 8
            s += 8 if own("h7") or own("h6") else -8
            if near:
                s += (-8 if enemy("g6") else 0) + (-4 if enemy("g5") else 0)
                s += (-8 if enemy("h6") else 0) + (-4 if enemy("h5") else 0)
            if opposite:
                s += (first(("f6", "f5", "f4"), (-18, -12, -8)) + first(("g6", "g5", "g4"), (-24, -18, -12)) +
                      first(("h6", "h5", "h4"), (-24, -18, -12)))
        else:
            s = 8 if own("c7") else 4 if own("c6") else -4
            if own("b7"):
                s += 16
            elif own("b6"):
                self.hit("shelter fianchetto " + str(p.is_man(sq("b7"), BLACK, BISHOP)), c)
                s += 16 if p.is_man(sq("b7"), BLACK, BISHOP) else 8
            else:
                s -= 8
            s += 16 if own("a7") else 8 if own("a6") else -8
            if near:
                s += first(("a6", "a5"), (-8, -4)) + first(("b6", "b5"), (-8, -4))
            if opposite:
                s += (first(("c6", "c5", "c4"), (-18, -12, -8)) + first(("b6", "b5", "b4"), (-24, -18, -12)) +
                      first(("a6", "a5", "a4"), (-24, -18, -12)))
        return s + self.open_files(c, L)

    # -- pieces
    def slide(self, s, rays):
        b = self.p.board
        n = w = 0
        for d in rays:
            t = s + d
            while b[t] == EMPTY:
                n += 1
                w += weight(t)
                t += d
        self.hit(f"mobility {abs(b[s])} {n}")
        return n, w

    def knight_term(self, s, c):
        p = self.p
        self.count[c][KNIGHT] += 1
        self.knights[c].append(s)
        v = at(KNIGHT_TABLE, s, c)
        n = 0
        for d in KNIGHT_STEPS:
            v += weight(s + d)
            if p.board[s + d] == EMPTY:
                n += 1
        self.hit(f"mobility {KNIGHT} {n}")
        v += KNIGHT_MOBILITY[n]
        if self.regime == "mg":
            self.hit(f"closeness {dist(s, p.king[-c])}")
            v += CLOSE_PIECE[dist(s, p.king[-c])]
        return v

    def trapped_bishop(self, s, c):
        p = self.p
        e = lambda name: p.pawn_on(sq(name), -c)
        mg = self.regime == "mg"
        at_ = name_of(s)
        if c == WHITE:
            if at_ == "a7" and e("b6"):
                return (-270 if mg else -180) if e("c7") else (-130 if mg else -140)
            if at_ == "b8" and e("c7") and e("b6"):
                return -270 if mg else -180
            if at_ == "h7" and e("g6"):
                return (-110 if mg else -180) if e("f7") else (-70 if mg else -140)
            if at_ == "g8" and e("f7") and e("g6"):
                return -110 if mg else -180
        else:
            if at_ == "a2" and e("b3"):
                return (-170 if mg else -180) if e("c2") else (-130 if mg else -140)
            if at_ == "b1" and e("c2") and e("b3"):
                return -170 if mg else -180
            if at_ == "h2" and e("g3"):
                return (-170 if mg else -180) if e("f2") else (-130 if mg else -140)
            if at_ == "g1" and e("f2") and e("g3"):
                return -170 if mg else -180
        return None

    def bishop_term(self, s, c):
        p = self.p
        self.count[c][BISHOP] += 1
        self.bishop_colour[c] = square_colour(s)
        trapped = self.trapped_bishop(s, c)
        if trapped is not None:
            self.hit(f"bishop trapped on {name_of(s)} {trapped} {self.regime}")
            return trapped
        v = 0
        if self.regime == "mg":
            shut = {WHITE: (("a6", "b5"), ("h6", "g5")), BLACK: (("a3", "b4"), ("h3", "g4"))}[c]
            if any(name_of(s) == a and p.pawn_on(sq(b), -c) for a, b in shut):
                self.hit("bishop shut in -40 on " + name_of(s))
            v += -40 if any(name_of(s) == a and p.pawn_on(sq(b), -c) for a, b in shut) else 10
        if c == BLACK and name_of(s) in ("h4", "h5"):
            self.hit("black bishop on " + name_of(s))
        v += bishop_value(s, c)
        n, w = self.slide(s, BISHOP_RAYS)
        v += w + BISHOP_MOBILITY[n]
        if self.regime == "mg":
            v += CLOSE_PIECE[dist(s, p.king[-c])]
        return v

    def rook_file_rule(self, s, c, open_bonus):
        p = self.p
        f = file_of(s)
        near = abs(f - file_of(p.king[-c])) <= 1
        no_own = not p.file_has_pawn(f, c)
        no_enemy = not p.file_has_pawn(f, -c)
        if c == WHITE:
            if not no_own:
                return 0
            self.hit(f"rook file {self.regime} {'near' if near else 'far'} {'open' if no_enemy else 'half open'}", c)
            return (10 if near else 0) + (open_bonus if no_enemy else 10)
        if no_own and near:
            self.hit(f"rook file {self.regime} near {'open' if no_enemy else 'half open'}", c)
            return open_bonus if no_enemy else 10
        if no_own:
            self.hit(f"rook file {self.regime} far", c)
        return 0

    def rook_term(self, s, c):
        p = self.p
        self.count[c][ROOK] += 1
        seventh = rank_of(s) == (7 if c == WHITE else 2)
        if self.regime == "mg":
            if not p.castled[c]:
                k = name_of(p.king[c])[0] + ("1" if c == WHITE else "8")
                kr = rank_of(p.king[c]) == (1 if c == WHITE else 8)
                home, second = ("1", "2") if c == WHITE else ("8", "7")
                rs = name_of(s)
                kf = name_of(p.king[c])[0]
                if kr and kf in "fg" and rs in [x + y for x in "gh" for y in (home, second)]:
                    self.hit("rook trapped kingside", c)
                    return -80
                if kr and kf in "bc" and rs in [x + y for x in "ab" for y in (home, second)]:
                    self.hit("rook trapped queenside", c)
                    return -80
            v = ROOK_FILE[file_of(s) - 1]
            if self.development[c] < 6:
                self.hit("rook held back by development", c)
                return v
            if seventh:
                self.hit("rook on the seventh mg", c)
                v += 30
            v += self.rook_file_rule(s, c, 30)
            n, w = self.slide(s, ROOK_RAYS)
            v += w + ROOK_MOBILITY[n]
            v += CLOSE_PIECE[dist(s, p.king[-c])]
            if len(self.rook_slots[c]) < 2:
                self.rook_slots[c].append(s)
            else:
                self.hit("third rook with full terms")
            return v
        v = ROOK_FILE[file_of(s) - 1]
        n, w = self.slide(s, ROOK_RAYS)
        v += w + ROOK_MOBILITY[n]
        if seventh:
            self.hit("rook on the seventh eg", c)
            v += 30
        v += self.rook_file_rule(s, c, 40)
        return v

    def queen_term(self, s, c):
        p = self.p
        self.count[c][QUEEN] += 1
        seventh = rank_of(s) == (7 if c == WHITE else 2)
        n, w = self.slide(s, ROOK_RAYS + BISHOP_RAYS)
        if self.regime == "mg":
            if self.development[c] < 6:
                off_home = rank_of(s) > 2 if c == WHITE else rank_of(s) < 7
                self.hit("queen held back by development, " + ("out" if off_home else "home"), c)
                return -20 if off_home else 0
            self.hit("queen with full terms", c)
            v = (10 if seventh else 0) + plain(QUEEN_MG, s) + w + QUEEN_MOBILITY[n]
            v += CLOSE_QUEEN[dist(s, p.king[-c])]
            self.queen_slot[c] = s
            return v
        if seventh:
            self.hit("queen on the seventh eg", c)
        v = (20 if seventh else 0) + plain(QUEEN_EG, s) + w + QUEEN_MOBILITY[n]
        v += 10 if seventh else 0
        v += CLOSE_QUEEN[dist(s, p.king[-c])]
        return v

    # -- special endgames
    def special_endgame(self):
        p = self.p
        wm, bm = p.material[WHITE], p.material[BLACK]
        self.pawnless = self.pawn_ending = False
        if p.pawns[WHITE] == 0 and p.pawns[BLACK] == 0:
            if abs(self.material_score) == wm + bm:
                strong = WHITE if wm > bm else BLACK
                if p.material[strong] == 650:
                    return self.special("bishop and knight mate", strong, self.bishop_knight_mate(strong))
                return self.special("general mating", strong, self.general_mating(strong))
            if p.pieces[WHITE] == 1 and p.pieces[BLACK] == 1:
                if wm == bm:
                    self.hit("one piece each, equal")
                    self.path = "special: one piece each"
                    return plain(CENTRE, p.king[p.side]) - plain(CENTRE, p.king[-p.side])
                strong = WHITE if wm > bm else BLACK
                return self.special("one piece each", strong, self.one_piece_each(strong))
            self.pawnless = True
        elif p.pieces[WHITE] == 0 and p.pieces[BLACK] == 0:
            for strong in (WHITE, BLACK):
                if p.pawns[strong] == 1 and p.pawns[-strong] == 0:
                    return self.special("king and pawn", strong, self.king_and_pawn(strong))
            self.pawn_ending = True
        for a, b, name, fn in ((430, 0, "bishop and pawn", self.bishop_and_pawn),
                               (430, 330, "bishop and pawn against bishop", self.bishop_pawn_bishop),
                               (990, 100, "queen against pawn", self.queen_against_pawn)):
            for strong in (WHITE, BLACK):
                if p.material[strong] == a and p.material[-strong] == b:
                    return self.special(name, strong, fn(strong))
        return None

    def special(self, name, strong, value):
        self.hit(f"{name}, {'stronger' if self.p.side == strong else 'weaker'} side to move", strong)
        self.path = "special: " + name
        self.trace.append((strong, name, value))
        return value if self.p.side == strong else -value

    def find(self, colour, kind):
        return [s for s in range(21, 99) if self.p.board[s] == colour * kind]

    def general_mating(self, S):
        p = self.p
        return p.material[S] - plain(CENTRE, p.king[-S]) - 12 * dist(p.king[S], p.king[-S]) + 300

    def bishop_knight_mate(self, S):
        p = self.p
        bishop = self.find(S, BISHOP)[0]
        table = CORNER_K1 if square_colour(bishop) == 1 else CORNER_K0
        self.hit(f"bishop and knight mate, bishop colour {square_colour(bishop)}")
        self.hit(f"corner table {square_colour(bishop)} {name_of(p.king[-S])}")
        return 650 - 12 * dist(p.king[S], p.king[-S]) - plain(table, p.king[-S])

    def one_piece_each(self, S):
        p = self.p
        sk, dk = p.king[S], p.king[-S]
        ms, md = p.material[S], p.material[-S]
        base = -plain(CENTRE, dk) - 10 * dist(sk, dk)
        self.hit(f"one piece each {ms} against {md}")
        if ms == 990 and md == 520:
            return 500 + 10 * dist(dk, self.find(-S, ROOK)[0]) + base
        if ms == 520 and md == 330:
            bishop = self.find(-S, BISHOP)[0]
            v = 230 + base - 10 * dist(dk, bishop)
            if square_colour(bishop) == square_colour(dk):
                self.hit("rook against bishop, bishop on the king's colour")
                v -= 50
            return v
        if ms == 520 and md == 320:
            return 250 + 10 * dist(dk, self.find(-S, KNIGHT)[0]) + base
        return ms - md + base

    def king_and_pawn(self, S):
        rule, value = self.king_and_pawn_rule(S)
        self.hit(f"king and pawn rule {rule}, {'stronger' if self.p.side == S else 'weaker'} side to move, "
                 + ("drawn" if value == 0 else "won"))
        return value

    def king_and_pawn_rule(self, S):
        """(rule that decided, value for S)"""
        p = self.p
        P = self.find(S, PAWN)[0]
        q = self.relative_rank(P, S)
        z = 10 * (9 if S == WHITE else 2) + file_of(P)
        sk, dk = p.king[S], p.king[-S]
        V = 400 + 20 * q
        s_to_move = p.side == S
        if (s_to_move and dist(P, z) < dist(dk, z)) or (not s_to_move and dist(P, z) < dist(dk, z) - 1):
            return "1", V
        if file_of(P) in (1, 8):
            if (s_to_move and dist(dk, z) < dist(sk, z)) or (not s_to_move and dist(dk, z) < dist(sk, z) - 1):
                return "2.1", 0
            if dist(dk, z) <= 2 and self.relative_rank(dk, S) >= 7:
                return "2.2", 0
            return "2.3", 100 + 20 * q - 5 * dist(sk, z) + 5 * dist(dk, z)
        k = self.relative_rank(sk, S)
        opposition = dk == sk + 20 * S
        if k == q + 2:
            return "3.1", V
        if k == q + 1:
            if k == 6:
                return "3.2 k=6", V
            if k <= 5:
                if opposition:
                    return "3.2 opposition", 0 if s_to_move else V
                return "3.2", V
            return "3.5 after 3.2", 0
        if k == q:
            e = self.relative_rank(dk, S) - q
            if s_to_move and (e < 2 or e > 4):
                return "3.3 e", V
            if not s_to_move and (e < 1 or e > 5):
                return "3.3 e", V
            if q == 6:
                if opposition:
                    return "3.3 q=6 opposition", 0
                return "3.3 q=6", V if s_to_move else 0
            return "3.5 after 3.3", 0
        if q == 7 and k == 6:
            if dk != z:
                return "3.4", V if s_to_move else 0
            if S == WHITE:
                return "3.4 white, king on the queening square", 0
            return "3.4 black, king on the queening square", V if s_to_move and sk == P + 10 else 0
        return "3.5", 0

    def bishop_and_pawn(self, S):
        p = self.p
        P = self.find(S, PAWN)[0]
        q = self.relative_rank(P, S)
        z = 10 * (9 if S == WHITE else 2) + file_of(P)
        bishop = self.find(S, BISHOP)[0]
        if file_of(P) in (1, 8) and square_colour(bishop) != square_colour(z) and dist(p.king[-S], z) <= 1:
            self.hit("bishop and pawn: wrong bishop")
            return 0
        self.hit("bishop and pawn: won" + (" (rook pawn)" if file_of(P) in (1, 8) else ""))
        return 400 + 20 * q

    def bishop_on_diagonal(self, q, s):
        b = self.p.board
        for d in (9, -9, 11, -11):
            t = q + d
            while 0 <= t < 120 and b[t] == EMPTY:
                t += d
            if 0 <= t < 120 and b[t] == s * BISHOP:
                return True
        return False

    def bishop_pawn_bishop(self, S):
        p = self.p
        P = self.find(S, PAWN)[0]
        q = self.relative_rank(P, S)
        z = 10 * (9 if S == WHITE else 2) + file_of(P)
        own_b = self.find(S, BISHOP)[0]
        their_b = self.find(-S, BISHOP)[0]
        sk, dk = p.king[S], p.king[-S]
        fwd = 10 * S
        in_front = file_of(dk) == file_of(P) and (rank_of(dk) - rank_of(P)) * S > 0
        if in_front and square_colour(own_b) != square_colour(dk):
            self.hit("bishop and pawn against bishop: king in front")
            return 0
        if square_colour(own_b) != square_colour(their_b):
            t = P + fwd
            while t != z:
                if self.bishop_on_diagonal(t, -S):
                    self.hit("bishop and pawn against bishop: opposite, stopped")
                    return q
                t += fwd
            self.hit("bishop and pawn against bishop: opposite, free path")
            return 0
        v = 100 + 20 * q + 5 * dist(dk, z) - 5 * dist(sk, z)
        if self.bishop_on_diagonal(P + fwd, -S) or self.bishop_on_diagonal(P + 2 * fwd, -S):
            self.hit("bishop and pawn against bishop: same colour, watched" + (" (seventh)" if q == 7 else ""))
            v -= 100
        else:
            self.hit("bishop and pawn against bishop: same colour, free")
        return v

    def queen_against_pawn(self, S):
        p = self.p
        P = self.find(-S, PAWN)[0]
        if (file_of(P) in (1, 3, 6, 8) and self.relative_rank(P, -S) == 7 and
                dist(p.king[-S], P) <= 2):
            self.hit("queen against pawn: drawn")
            return 0
        if self.relative_rank(P, -S) == 7:
            self.hit("queen against pawn on the seventh: won")
        return 850 - 20 * dist(p.king[WHITE], p.king[BLACK])


def evaluate_traced(fen):
    """(score, path, trace): trace lists (colour, term, value); colour 0 marks
    a change of the material part."""
    e = Evaluation(Position(fen))
    score = e.run()
    return score, e.path, e.trace


def evaluate(fen):
    return evaluate_traced(fen)[0]


def describe(fen):
    score, path, trace = evaluate_traced(fen)
    lines = [f"{score}", f"path: {path}"]
    for colour, label in ((WHITE, "white"), (BLACK, "black")):
        items = [f"{t} {v}" for c, t, v in trace if c == colour]
        lines.append(f"{label} (sum {sum(v for c, t, v in trace if c == colour)}): " + ", ".join(items))
    lines += [f"{t}: {v}" for c, t, v in trace if c == 0]
    return "\n".join(lines)


if __name__ == "__main__":
    fens = sys.argv[1:] or [line.strip() for line in sys.stdin if line.strip()]
    for fen in fens:
        print(fen)
        print(describe(fen))
