// Special endgame evaluators.
#include "eval/endgames.h"

#include "board/attacks.h"
#include "board/board.h"
#include "board/men_scan.h"
#include "eval/cell_tables.h"
#include "eval/evaluate.h"
#include "eval/scratch.h"

namespace {

// Centre table: how far a king is from the edges and corners.
// clang-format off
constexpr BoardDrawing CENTRE_DRAWING = {
    //  a   b   c   d   e   f   g   h
     0,  4,  8, 16, 16,  8,  4,  0,   // 8
     8, 32, 40, 48, 48, 40, 32,  4,   // 7
     8, 40, 56, 64, 64, 56, 40,  8,   // 6
    16, 48, 64, 99, 99, 64, 48, 16,   // 5
    16, 48, 64, 99, 99, 64, 48, 16,   // 4
     8, 40, 56, 64, 64, 56, 40,  8,   // 3
     4, 32, 40, 48, 48, 40, 32,  4,   // 2
     0,  4,  8, 16, 16,  8,  4,  0,   // 1
};
// clang-format on
constexpr CellTable CENTRE = cells_as_drawn(CENTRE_DRAWING);

// Mating corners of bishop and knight, read at the defending king: K1 when
// the bishop stands on a colour-1 square (a1's colour), K0 otherwise.
// clang-format off
constexpr BoardDrawing CORNER_1_DRAWING = {
    //   a    b    c    d    e    f    g    h
    200, 150, 100,  60,  30,  20,  10,   0,   // 8
    150, 200, 150, 100,  60,  30,  20,  10,   // 7
    100, 150, 200, 150, 100,  60,  30,  20,   // 6
     60, 100, 150, 200, 150, 100,  60,  30,   // 5
     30,  60, 100, 150, 200, 150, 100,  60,   // 4
     20,  30,  60, 100, 150, 200, 150, 100,   // 3
     10,  20,  30,  60, 100, 150, 200, 150,   // 2
      0,  10,  20,  30,  60, 100, 150, 200,   // 1
};
// clang-format on
// clang-format off
constexpr BoardDrawing CORNER_0_DRAWING = {
    //   a    b    c    d    e    f    g    h
      0,  10,  20,  30,  60, 100, 150, 200,   // 8
     10,  20,  30,  60, 100, 150, 200, 150,   // 7
     20,  60,  60, 100, 150, 200, 150, 100,   // 6
     60,  40, 100, 150, 200, 150, 100,  60,   // 5
     40, 100, 150, 200, 150, 100,  60,  30,   // 4
    100, 150, 200, 150, 100,  60,  30,  20,   // 3
    150, 200, 150, 100,  60,  30,  20,  10,   // 2
    200, 150, 100,  60,  30,  20,  10,   0,   // 1
};
// clang-format on
constexpr CellTable CORNER_1 = cells_as_drawn(CORNER_1_DRAWING);
constexpr CellTable CORNER_0 = cells_as_drawn(CORNER_0_DRAWING);

// Equal totals give BLACK, so a caller whose material may be level must deal with that case first,
// as one_piece_each_eval does.
int stronger() { return pos.white_material > pos.black_material ? WHITE : BLACK; }
int material_total(int c) { return c == WHITE ? pos.white_material : pos.black_material; }

// The square of bit i of a men mask, 0 for an empty mask.
Square lowest_square(uint64_t men) { return men == 0 ? 0 : square_of_bit(__builtin_ctzll(men)); }

// The first man with the given signed code, 0 if none.
Square find_man(int code) {
    // The sign of the code picks the colour's lists and its size the type, which is why callers
    // can pass S * PAWN or D * BISHOP.
    return lowest_square(code > 0 ? eval_state.white_men_of_type[code] : eval_state.black_men_of_type[-code]);
}

// The first man of colour c that is neither king nor pawn.
Square find_piece(int c) {
    const uint64_t* of_type = c == WHITE ? eval_state.white_men_of_type : eval_state.black_men_of_type;
    // Masking out pawns and king leaves the pieces. With several, the one on the lowest bit is
    // returned, so the result is only unambiguous when the colour has one.
    return lowest_square((c == WHITE ? eval_state.white_men : eval_state.black_men) & ~(of_type[PAWN] | of_type[KING]));
}

// For a colour known only at run time; a black pawn on rank 2 gives 9 - 2 = 7.
int relative_rank_of(int c, Square s) { return c == WHITE ? rank_of(s) : 9 - rank_of(s); }
Square promotion_square(int c, Square pawn) { return c == WHITE ? A8 + file_of(pawn) - 1 : A1 + file_of(pawn) - 1; }
int kings_apart() { return distance(pos.white_king_square, pos.black_king_square); }

// value is S's; the side's view of it, stored in the cache.
int for_side(int value, int S, int side) {
    // The sign is turned before storing, because a cache entry holds the score from the view of
    // the side it is stored under.
    int score = side == S ? value : -value;
    eval_cache_store(score, side);
    return score;
}

// Rule 3 of king and pawn, the pawn not on an edge file; P its square,
// q its relative rank, V the winning value.
int king_pawn_centre_files(int S, Square P, int q, int V, bool s_to_move) {
    const int up = S == WHITE ? 10 : -10;
    const Square SK = king_square(S), DK = king_square(-S);
    const Square Z = promotion_square(S, P);
    const int k = relative_rank_of(S, SK);
    // The defending king stands on the same file exactly two ranks ahead, 20 cells for White and
    // -20 for Black.
    const bool opposition = DK == SK + 2 * up;
    if (k == q + 2) return V;
    // King one rank ahead of the pawn: on rank 6 it wins outright. Up to rank 5 only facing the
    // defender's opposition while having to move draws; with the defender to move the same
    // position wins.
    if (k == q + 1) {
        if (k == 6) return V;
        if (k <= 5) return opposition && s_to_move ? 0 : V;
        return 0;
    }
    if (k == q) {
        // e counts the ranks by which the defending king is ahead of the pawn. Having the move, S
        // wins unless e is 2 to 4; without it the holding range widens to 1 to 5. With q = 3 and
        // the defender on rank 8, e is 5: V if S moves, otherwise 0.
        int e = relative_rank_of(S, DK) - q;
        if (s_to_move && (e < 2 || e > 4)) return V;
        if (!s_to_move && (e < 1 || e > 5)) return V;
        if (q == 6) {
            if (opposition) return 0;
            return s_to_move ? V : 0;
        }
        return 0;
    }
    if (q == 7 && k == 6) {
        if (DK != Z) return s_to_move ? V : 0;
        if (S == WHITE) return 0;
        return s_to_move && SK == P - up ? V : 0;
    }
    // Whatever no case above has claimed counts as a draw, such as a king that is still behind its
    // pawn on rank 4.
    return 0;
}

}   // namespace

int general_mating_eval(int side) {
    int S = stronger();
    // Driving the bare king to the edge and bringing the kings together both raise the score. With
    // 520 of material and kings 2 apart, a king on a8 gives 520 - 0 - 24 + 300 = 796, one on d4
    // only 697.
    int value = material_total(S) - CENTRE.v[king_square(-S)] - 12 * kings_apart() + 300;
    return for_side(value, S, side);
}

int bishop_knight_mate_eval(int side) {
    int S = stronger();
    Square bishop = find_man(S * BISHOP);
    // The table is subtracted below, so its zeros mark the goal corners. For a colour-1 bishop
    // with kings 2 apart, a defender on a1 gives 650 - 24 - 0 = 626, on a8 only 426.
    const CellTable& corner = square_colour(bishop) == 1 ? CORNER_1 : CORNER_0;
    int value = 650 - 12 * kings_apart() - corner.v[king_square(-S)];
    return for_side(value, S, side);
}

int one_piece_each_eval(int side) {
    if (pos.white_material == pos.black_material) {
        // Level material leaves only the kings' centralisation. It is computed from side's view
        // already, so it is stored directly and not through for_side, which would need a stronger
        // colour.
        int value = CENTRE.v[king_square(side)] - CENTRE.v[king_square(-side)];
        eval_cache_store(value, side);
        return value;
    }
    int S = stronger(), D = -S;
    Square DK = king_square(D);
    Square piece = find_piece(D);
    int s_material = material_total(S), d_material = material_total(D);
    int value;
    // Exact totals identify the pairing, and unlisted ones fall to the plain material difference.
    // For 990 against 520, a defender on d4, 3 from its piece and 2 from the other king, gives 500
    // + 30 - 99 - 20 = 411.
    if (s_material == 990 && d_material == 520)
        value = 500 + 10 * distance(DK, piece) - CENTRE.v[DK] - 10 * kings_apart();
    else if (s_material == 520 && d_material == 330)
        value = 230 - CENTRE.v[DK] - 10 * kings_apart() - 10 * distance(DK, piece) -
                (square_colour(piece) == square_colour(DK) ? 50 : 0);
    else if (s_material == 520 && d_material == 320)
        value = 250 + 10 * distance(DK, piece) - CENTRE.v[DK] - 10 * kings_apart();
    else
        value = s_material - d_material - CENTRE.v[DK] - 10 * kings_apart();
    return for_side(value, S, side);
}

int king_pawn_eval(int side) {
    // The pawn's owner is S. Exactly one pawn must be on the board, since any other count would
    // pick the colour wrongly or find no pawn.
    const int S = pos.white_pawn_count == 1 ? WHITE : BLACK;
    const Square P = find_man(S * PAWN);
    const Square SK = king_square(S), DK = king_square(-S);
    const Square Z = promotion_square(S, P);
    const int q = relative_rank_of(S, P);
    const int V = 400 + 20 * q;
    const bool s_to_move = side == S;
    int value;
    // The pawn outruns the king. At 3 steps from Z with the defender 4 away, it wins if S moves (3
    // < 4) but not if the defender does (3 < 3 fails), as the defender gains a step.
    if ((s_to_move && distance(P, Z) < distance(DK, Z)) || (!s_to_move && distance(P, Z) < distance(DK, Z) - 1)) {
        value = V;
    } else if (file_of(P) == 1 || file_of(P) == 8) {
        if ((s_to_move && distance(DK, Z) < distance(SK, Z)) || (!s_to_move && distance(DK, Z) < distance(SK, Z) - 1))
            value = 0;
        else if (distance(DK, Z) <= 2 && relative_rank_of(S, DK) >= 7)
            value = 0;
        else
            value = 100 + 20 * q - 5 * distance(SK, Z) + 5 * distance(DK, Z);
    } else {
        value = king_pawn_centre_files(S, P, q, V, s_to_move);
    }
    return side == S ? value : -value;
}

int bishop_pawn_eval(int side) {
    int S = stronger();
    Square P = find_man(S * PAWN), bishop = find_man(S * BISHOP);
    Square Z = promotion_square(S, P);
    bool rook_file = file_of(P) == 1 || file_of(P) == 8;
    // A rook pawn whose promotion corner the bishop cannot cover is drawn once the defending king
    // is in or next to that corner. Otherwise the score grows with the pawn: on relative rank 5 it
    // is 400 + 100 = 500.
    int value = rook_file && square_colour(bishop) != square_colour(Z) && distance(king_square(-S), Z) <= 1
                    ? 0
                    : 400 + 20 * relative_rank_of(S, P);
    return for_side(value, S, side);
}

int bishop_pawn_bishop_eval(int side) {
    const int S = stronger(), D = -S;
    const int up = S == WHITE ? 10 : -10;
    const Square P = find_man(S * PAWN), Z = promotion_square(S, P);
    const Square own_bishop = find_man(S * BISHOP), other_bishop = find_man(D * BISHOP);
    const Square DK = king_square(D);
    const int q = relative_rank_of(S, P);
    int value;
    bool king_in_front = file_of(DK) == file_of(P) && relative_rank_of(S, DK) > q;
    // A king ahead on the pawn's file, standing on a square of the colour the bishop does not
    // travel, cannot be checked away by it, so this test comes before the comparison of the
    // bishops.
    if (king_in_front && square_colour(own_bishop) != square_colour(DK)) {
        value = 0;
    } else if (square_colour(own_bishop) != square_colour(other_bishop)) {
        value = 0;
        // Walks the squares between the pawn and Z, both excluded: for a white pawn on e5 these
        // are e6 and e7.
        for (Square t = P + up; on_board(t) && t != Z; t += up)
            if (bishop_on_diagonal(t, D)) {
                value = q;
                break;
            }
    } else {
        // Bishops of the same colour: with q = 5, the defender 4 from Z and S's king 3 away, this
        // is 100 + 100 + 20 - 15 = 205.
        value = 100 + 20 * q + 5 * distance(DK, Z) - 5 * distance(king_square(S), Z);
        if (bishop_on_diagonal(P + up, D) || bishop_on_diagonal(P + 2 * up, D)) value -= 100;
    }
    return for_side(value, S, side);
}

int queen_pawn_eval(int side) {
    int S = stronger(), D = -S;
    Square P = find_man(D * PAWN);
    int f = file_of(P);
    // On the rook and bishop files a pawn one step from promotion can hold against a queen thanks
    // to stalemate, provided its king is near; the test below also asks for both.
    bool drawish_file = f == 1 || f == 3 || f == 6 || f == 8;
    int value =
        drawish_file && relative_rank_of(D, P) == 7 && distance(king_square(D), P) <= 2 ? 0 : 850 - 20 * kings_apart();
    return for_side(value, S, side);
}
