// King safety and development.
#include "eval/king.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/board.h"
#include "eval/cell_tables.h"
#include "eval/evaluate.h"
#include "eval/scratch.h"

namespace {

// Development value by the number of developed men 0..7.
constexpr int DEVELOPMENT_VALUE[8] = {-100, -80, -65, -50, -35, -20, -5, 0};
// Cost of an unmoved d or e pawn with a man of either colour right in front of it.
constexpr int BLOCKED_CENTRE_PAWN = 20;
constexpr int CASTLED_BONUS = 20;
constexpr int CENTRE_PAWN_BONUS = 10;
constexpr int PAWN_MINORITY = 40;
constexpr int FULL_PIECE_MATERIAL = 3330;   // piece material of a full set
constexpr int UNCASTLED_MOVED = 20;
constexpr int OPPOSITION = 20;

// clang-format off
constexpr BoardDrawing KING_MIDDLEGAME_DRAWING = {
    //  a    b    c    d    e    f    g    h
    -80, -80, -80, -80, -80, -80, -80, -80,   // 8
    -80, -80, -80, -80, -80, -80, -80, -80,   // 7
    -80, -80, -80, -80, -80, -80, -80, -80,   // 6
    -30, -20, -40, -60, -60, -40, -20, -30,   // 5
    -10,  -5, -20, -40, -40, -20,  -5, -10,   // 4
     10,  10,   0, -20, -20,   0,  10,  10,   // 3
     10,  20,   0,   0,   0,   0,  20,  10,   // 2
     30,  40,   0,   0,  10,   0,  50,  40,   // 1
};
// clang-format on
constexpr ColourTables KING_MIDDLEGAME = mirrored_for_black(KING_MIDDLEGAME_DRAWING);

// clang-format off
constexpr BoardDrawing KING_ENDGAME_DRAWING = {
    //  a    b    c    d    e    f    g    h
    -30, -20, -10,  -5,  -5, -10, -20, -30,   // 8
    -20, -10,   0,  10,  10,   0, -10, -20,   // 7
    -10,   0,  10,  20,  20,  10,   0, -10,   // 6
      0,  10,  20,  30,  30,  20,  10,   0,   // 5
      0,  10,  20,  30,  30,  20,  10,   0,   // 4
    -10,   0,  10,  20,  20,  10,   0, -10,   // 3
    -20, -10,   0,  10,  10,   0, -10, -20,   // 2
    -30, -20, -10,  -5,  -5, -10, -20, -30,   // 1
};
// clang-format on
constexpr CellTable KING_ENDGAME = cells_as_drawn(KING_ENDGAME_DRAWING);

// Board codes carry the colour in their sign, so a black man is the negative of the white one.
constexpr int WP = PAWN, BP = -PAWN;

// first_value when code stands on first, else second_value when it stands
// on second, else otherwise.
int first_of(int code, Square first, int first_value, Square second, int second_value, int otherwise) {
    if (pos.board[first] == code) return first_value;
    if (pos.board[second] == code) return second_value;
    return otherwise;
}

// An enemy pawn storm on one file: the nearest of three squares counts.
int storm(int code, Square near, int v1, Square mid, int v2, Square far, int v3) {
    return pos.board[near] == code ? v1 : pos.board[mid] == code ? v2 : pos.board[far] == code ? v3 : 0;
}

// A file without enemy pawns at C's king: bare when it has no own pawn either.
// Without a branch: the tests are added as 0 or 1 (the border files 0 and 9
// read as without pawns and are left out by their factor).
template <int C> int open_file(int f, int bare, int half_open) {
    const int no_enemy_pawn = file_without_pawn<-C>(f), no_own_pawn = file_without_pawn<C>(f);
    return no_enemy_pawn * (half_open + no_own_pawn * (bare - half_open));
}

template <int C> int open_files(int L) {
    return open_file<C>(L, -24, -12) + int(L > 1) * open_file<C>(L - 1, -16, -8) +
           int(L < 8) * open_file<C>(L + 1, -16, -8);
}

// What the four wing functions need to know of the kings. The two flags exclude each other, as one
// needs a file gap of at most 1 and the other a gap above 2.
struct KingNeighbourhood {
    int L;
    bool enemy_king_near;
    bool opposite_castling;
};

int white_kingside(const KingNeighbourhood& k) {
    int s = first_of(WP, F2, 8, F3, 4, 0);
    s += pos.board[G2] == WP ? 12 : pos.board[G3] == WP ? (pos.board[G2] == WHITE * BISHOP ? 12 : 4) : -12;
    s += first_of(WP, H2, 8, H3, 8, -8);
    if (k.enemy_king_near) {
        s += first_of(BP, H3, -8, H4, -4, 0);
        s += first_of(BP, G3, -8, G4, -4, 0);
    }
    if (k.opposite_castling) {
        s += storm(BP, F3, -18, F4, -12, F5, -8);
        s += storm(BP, G3, -24, G4, -18, G5, -12);
        s += storm(BP, H3, -24, H4, -18, H5, -12);
    }
    return s + open_files<WHITE>(k.L);
}

int white_queenside(const KingNeighbourhood& k) {
    int s = first_of(WP, C2, 8, C3, 4, -4);
    s += pos.board[B2] == WP ? 16 : pos.board[B3] == WP ? (pos.board[B2] == WHITE * BISHOP ? 16 : 8) : -8;
    s += first_of(WP, A2, 16, A3, 8, -8);
    if (k.enemy_king_near) {
        s += first_of(BP, A3, -16, A4, -8, 0);
        s += first_of(BP, B3, -16, B4, -8, 0);
    }
    if (k.opposite_castling) {
        s += storm(BP, C3, -18, C4, -12, C5, -8);
        s += storm(BP, B3, -24, B4, -18, B5, -12);
        s += storm(BP, A3, -24, A4, -18, A5, -12);
    }
    return s + open_files<WHITE>(k.L);
}

int black_kingside(const KingNeighbourhood& k) {
    int s = first_of(BP, F7, 8, F6, 4, -4);
    s += pos.board[G7] == BP ? 16 : pos.board[G6] == BP ? (pos.board[G7] == BLACK * BISHOP ? 16 : 8) : -8;
    s += first_of(BP, H7, 8, H6, 8, -8);
    if (k.enemy_king_near) {
        // each square on its own: white pawns on g6 and g5 cost 12
        if (pos.board[G6] == WP) s -= 8;
        if (pos.board[G5] == WP) s -= 4;
        if (pos.board[H6] == WP) s -= 8;
        if (pos.board[H5] == WP) s -= 4;
    }
    if (k.opposite_castling) {
        s += storm(WP, F6, -18, F5, -12, F4, -8);
        s += storm(WP, G6, -24, G5, -18, G4, -12);
        s += storm(WP, H6, -24, H5, -18, H4, -12);
    }
    return s + open_files<BLACK>(k.L);
}

int black_queenside(const KingNeighbourhood& k) {
    int s = first_of(BP, C7, 8, C6, 4, -4);
    s += pos.board[B7] == BP ? 16 : pos.board[B6] == BP ? (pos.board[B7] == BLACK * BISHOP ? 16 : 8) : -8;
    s += first_of(BP, A7, 16, A6, 8, -8);
    if (k.enemy_king_near) {
        s += first_of(WP, A6, -8, A5, -4, 0);
        s += first_of(WP, B6, -8, B5, -4, 0);
    }
    if (k.opposite_castling) {
        s += storm(WP, C6, -18, C5, -12, C4, -8);
        s += storm(WP, B6, -24, B5, -18, B4, -12);
        s += storm(WP, A6, -24, A5, -18, A4, -12);
    }
    return s + open_files<BLACK>(k.L);
}

}   // namespace

// The number of C's home squares (e2, d2, b1, c1, f1, g1 for White) whose
// men have moved: three pairs of neighbour cells, compared at once.
template <int C> int homes_left() {
    const int* moves = pos.square_move_count;
#if defined(__SSE2__)
    auto pair_at = [moves](Square white_square) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(moves + relative_square<C>(white_square)));
    };
    const __m128i zero = _mm_setzero_si128();
    // lanes b1, c1, f1, g1 and d2, e2: -1 where a man has moved
    const __m128i first = _mm_cmpgt_epi32(_mm_unpacklo_epi64(pair_at(B1), pair_at(F1)), zero);
    __m128i sum = _mm_add_epi32(first, _mm_cmpgt_epi32(pair_at(D2), zero));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
    return -_mm_cvtsi128_si32(sum);
#else
    static constexpr Square HOMES[6] = {E2, D2, B1, C1, F1, G1};
    int count = 0;
    for (Square home : HOMES) count += moves[relative_square<C>(home)] > 0;
    return count;
#endif
}

template <int C> int development_term() {
    auto at = [](Square white_square) { return pos.board[relative_square<C>(white_square)]; };
    auto pawn_at = [at](Square white_square) { return int(at(white_square) == C * PAWN); };
    auto man_at = [at](Square white_square) { return int(at(white_square) != EMPTY); };
    // the tests are added as 0 or 1: they are hard to foresee
    const int blocked = (pawn_at(D2) & man_at(D3)) + (pawn_at(E2) & man_at(E3));
    const int castled = castled_of<C>() != 0;
    const int centre = pawn_at(D4) | pawn_at(E4);
    const int minority =
        int(pawn_count_of<C>() < pawn_count_of<-C>()) & int(pos.white_piece_count == pos.black_piece_count);
    const int count = castled + homes_left<C>();
    const int t = -BLOCKED_CENTRE_PAWN * blocked + CASTLED_BONUS * castled + CENTRE_PAWN_BONUS * centre -
                  PAWN_MINORITY * minority + DEVELOPMENT_VALUE[count];
    (C == WHITE ? eval_state.white_development : eval_state.black_development) = count;
    return t;
}

template <int C> int shelter_sum() {
    KingNeighbourhood k;
    k.L = file_of(king_square_of<C>());
    int gap = std::abs(k.L - file_of(king_square_of<-C>()));
    k.enemy_king_near = gap <= 1;
    k.opposite_castling = pos.white_castled && pos.black_castled && gap > 2;
    if (k.L <= 3) return C == WHITE ? white_queenside(k) : black_queenside(k);
    if (k.L >= (C == WHITE ? 7 : 6)) return C == WHITE ? white_kingside(k) : black_kingside(k);
    return open_files<C>(k.L);   // the centre: only the open files count
}

template <int C> INLINED_AT_LINK int shelter_term() {
    int enemy_material = C == WHITE ? eval_state.black_piece_material : eval_state.white_piece_material;
    return shelter_sum<C>() * enemy_material / FULL_PIECE_MATERIAL;
}

template <int C> int king_term_middlegame(Square s) {
    int v = cell_value<C>(KING_MIDDLEGAME, s);
    if (!castled_of<C>()) {
        bool king_moved = pos.square_move_count[relative_square<C>(E1)] > 0;
        bool both_corners_moved =
            pos.square_move_count[relative_square<C>(A1)] > 0 && pos.square_move_count[relative_square<C>(H1)] > 0;
        if (king_moved || both_corners_moved) v -= UNCASTLED_MOVED;
    }
    return v;
}

template <int C> int king_term_endgame(Square s) {
    int v = KING_ENDGAME.v[s];
    if (pos.white_piece_count <= 1 && pos.black_piece_count <= 1) {
        int apart = std::abs(pos.white_king_square - pos.black_king_square);
        if (apart == 2 || apart == 20) v += pos.side_to_move == C ? -OPPOSITION : OPPOSITION;
    }
    return v;
}

// The template bodies live in this source file, so other sources can link only to the versions
// instantiated here.
template int development_term<WHITE>();
template int development_term<BLACK>();
template int shelter_sum<WHITE>();
template int shelter_sum<BLACK>();
template int shelter_term<WHITE>();
template int shelter_term<BLACK>();
template int king_term_middlegame<WHITE>(Square);
template int king_term_middlegame<BLACK>(Square);
template int king_term_endgame<WHITE>(Square);
template int king_term_endgame<BLACK>(Square);
