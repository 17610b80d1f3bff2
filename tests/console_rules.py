"""Chess rules for checking the engine's moves from the outside: a position
read from FEN, its legal moves and their effect. Squares are 0..63, a1 = 0,
h8 = 63; a move is (from, to, promotion letter or '')."""

START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"

KNIGHT_STEPS = [(1, 2), (2, 1), (2, -1), (1, -2), (-1, -2), (-2, -1), (-2, 1), (-1, 2)]
KING_STEPS = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)]
ROOK_RAYS = [(1, 0), (-1, 0), (0, 1), (0, -1)]
BISHOP_RAYS = [(1, 1), (1, -1), (-1, 1), (-1, -1)]


def square(name):
    return (ord(name[0]) - ord("a")) + 8 * (ord(name[1]) - ord("1"))


def name(sq):
    return "abcdefgh"[sq % 8] + "12345678"[sq // 8]


def offset(sq, df, dr):
    f, r = sq % 8 + df, sq // 8 + dr
    return f + 8 * r if 0 <= f < 8 and 0 <= r < 8 else None


def colour(piece):
    return "w" if piece.isupper() else "b"


class Position:
    def __init__(self, fen=START_FEN):
        fields = fen.split()
        self.board = [None] * 64
        rank, file = 7, 0
        for c in fields[0]:
            if c == "/":
                rank, file = rank - 1, 0
            elif c.isdigit():
                file += int(c)
            else:
                self.board[file + 8 * rank] = c
                file += 1
        self.side = fields[1] if len(fields) > 1 else "w"
        self.castling = "" if len(fields) < 3 or fields[2] == "-" else fields[2]
        self.ep = None if len(fields) < 4 or fields[3] == "-" else square(fields[3])

    def copy(self):
        p = Position.__new__(Position)
        p.board, p.side, p.castling, p.ep = list(self.board), self.side, self.castling, self.ep
        return p

    def king(self, side):
        return self.board.index("K" if side == "w" else "k")

    def attacked(self, sq, by):
        """Is square sq attacked by side `by`?"""
        def holds(s, letters):
            p = self.board[s] if s is not None else None
            return p is not None and colour(p) == by and p.upper() in letters
        forward = -1 if by == "w" else 1   # a pawn of `by` attacks from behind sq
        if any(holds(offset(sq, df, forward), "P") for df in (-1, 1)):
            return True
        if any(holds(offset(sq, df, dr), "N") for df, dr in KNIGHT_STEPS):
            return True
        if any(holds(offset(sq, df, dr), "K") for df, dr in KING_STEPS):
            return True
        for rays, letters in ((ROOK_RAYS, "RQ"), (BISHOP_RAYS, "BQ")):
            for df, dr in rays:
                s = offset(sq, df, dr)
                while s is not None and self.board[s] is None:
                    s = offset(s, df, dr)
                if holds(s, letters):
                    return True
        return False

    def in_check(self):
        return self.attacked(self.king(self.side), "b" if self.side == "w" else "w")

    def pseudo_moves(self):
        moves = []
        them = "b" if self.side == "w" else "w"
        for sq, p in enumerate(self.board):
            if p is None or colour(p) != self.side:
                continue
            kind = p.upper()
            if kind == "P":
                self._pawn_moves(sq, moves)
            elif kind in "NK":
                steps = KNIGHT_STEPS if kind == "N" else KING_STEPS
                for df, dr in steps:
                    t = offset(sq, df, dr)
                    if t is not None and (self.board[t] is None or colour(self.board[t]) == them):
                        moves.append((sq, t, ""))
            else:
                rays = {"R": ROOK_RAYS, "B": BISHOP_RAYS, "Q": ROOK_RAYS + BISHOP_RAYS}[kind]
                for df, dr in rays:
                    t = offset(sq, df, dr)
                    while t is not None:
                        if self.board[t] is not None:
                            if colour(self.board[t]) == them:
                                moves.append((sq, t, ""))
                            break
                        moves.append((sq, t, ""))
                        t = offset(t, df, dr)
        self._castlings(moves)
        return moves

    def _pawn_moves(self, sq, moves):
        up = 1 if self.side == "w" else -1
        home, last = (1, 7) if self.side == "w" else (6, 0)

        def add(t):
            if t // 8 == last:
                moves.extend((sq, t, q) for q in "qrbn")
            else:
                moves.append((sq, t, ""))
        t = offset(sq, 0, up)
        if t is not None and self.board[t] is None:
            add(t)
            t2 = offset(sq, 0, 2 * up)
            if sq // 8 == home and self.board[t2] is None:
                moves.append((sq, t2, ""))
        for df in (-1, 1):
            t = offset(sq, df, up)
            if t is None:
                continue
            victim = self.board[t]
            if (victim is not None and colour(victim) != self.side) or t == self.ep:
                add(t)

    def _castlings(self, moves):
        them = "b" if self.side == "w" else "w"
        rank = 0 if self.side == "w" else 56
        wings = (("K", 6, 7, (5, 6)), ("Q", 2, 0, (1, 2, 3)))
        king = "K" if self.side == "w" else "k"
        for letter, king_to, rook_from, between in wings:
            right = letter if self.side == "w" else letter.lower()
            if right not in self.castling or self.board[rank + 4] != king:
                continue
            if self.board[rank + rook_from] != ("R" if self.side == "w" else "r"):
                continue
            if any(self.board[rank + f] is not None for f in between):
                continue
            passed = (4, 5, 6) if king_to == 6 else (4, 3, 2)
            if any(self.attacked(rank + f, them) for f in passed):
                continue
            moves.append((rank + 4, rank + king_to, ""))

    def play(self, move):
        """The position after a (pseudo-legal) move."""
        frm, to, promo = move
        p = self.copy()
        piece = p.board[frm]
        if piece.upper() == "P" and to == self.ep:
            p.board[to + (-8 if self.side == "w" else 8)] = None
        if piece.upper() == "K" and abs(to - frm) == 2:
            rook_from, rook_to = (frm + 3, frm + 1) if to > frm else (frm - 4, frm - 1)
            p.board[rook_to], p.board[rook_from] = p.board[rook_from], None
        p.board[to], p.board[frm] = piece, None
        if promo:
            p.board[to] = promo.upper() if self.side == "w" else promo
        p.ep = (frm + to) // 2 if piece.upper() == "P" and abs(to - frm) == 16 else None
        lost = {0: "Q", 4: "KQ", 7: "K", 56: "q", 60: "kq", 63: "k"}
        for sq in (frm, to):
            p.castling = "".join(c for c in p.castling if c not in lost.get(sq, ""))
        p.side = "b" if self.side == "w" else "w"
        return p

    def fen(self):
        """Board, side, castling and en-passant fields of the FEN record."""
        rows = []
        for rank in range(7, -1, -1):
            row, empty = "", 0
            for file in range(8):
                piece = self.board[file + 8 * rank]
                if piece is None:
                    empty += 1
                    continue
                row += (str(empty) if empty else "") + piece
                empty = 0
            rows.append(row + (str(empty) if empty else ""))
        castling = "".join(c for c in "KQkq" if c in self.castling) or "-"
        ep = name(self.ep) if self.ep is not None else "-"
        return "%s %s %s %s" % ("/".join(rows), self.side, castling, ep)

    def legal_moves(self):
        legal = []
        for m in self.pseudo_moves():
            after = self.play(m)
            if not after.attacked(after.king(self.side), after.side):
                legal.append(m)
        return legal

    def perft(self, depth):
        if depth == 0:
            return 1
        return sum(self.play(m).perft(depth - 1) for m in self.legal_moves())


def san(position, move):
    """The move in SAN, without check marks."""
    frm, to, promo = move
    piece = position.board[frm].upper()
    if piece == "K" and abs(to - frm) == 2:
        return "O-O" if to > frm else "O-O-O"
    takes = position.board[to] is not None or (piece == "P" and to == position.ep)
    if piece == "P":
        return (name(frm)[0] + "x" if takes else "") + name(to) + ("=" + promo.upper() if promo else "")
    rivals = [m[0] for m in position.legal_moves()
              if m[1] == to and m[0] != frm and position.board[m[0]].upper() == piece]
    tell = ""
    if rivals:
        if all(r % 8 != frm % 8 for r in rivals):
            tell = name(frm)[0]
        elif all(r // 8 != frm // 8 for r in rivals):
            tell = name(frm)[1]
        else:
            tell = name(frm)
    return piece + tell + ("x" if takes else "") + name(to)


def from_san(position, text):
    """The legal move that the SAN text names (check marks allowed)."""
    text = text.rstrip("+#")
    found = [m for m in position.legal_moves() if san(position, m) == text]
    if len(found) != 1:
        raise AssertionError("%r names %d moves in %s" % (text, len(found), position.fen()))
    return found[0]


# Spanish console letters of the promotion pieces.
SPANISH_PROMOTION = {"D": "q", "T": "r", "A": "b", "C": "n"}
SPANISH_PIECE = {"P": "P", "C": "N", "A": "B", "T": "R", "D": "Q", "R": "K"}


def parse_console_move(text):
    """'Pe7-e8D' -> (piece letter in English, move, capture flag)."""
    piece = SPANISH_PIECE[text[0]]
    frm, sep, to = square(text[1:3]), text[3], square(text[4:6])
    promo = SPANISH_PROMOTION[text[6]] if len(text) > 6 else ""
    return piece, (frm, to, promo), sep == "x"
