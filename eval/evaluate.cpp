// The evaluation driver: lazy exit, evaluation cache, the choice of regime
// and of the special endgame evaluators, the men loops and the material
// adjustments that close both regimes.
#include "eval/evaluate.h"

#include <cstdlib>

#include "board/board.h"
#include "board/keys.h"
#include "board/men_scan.h"
#include "board/tables.h"
#include "eval/endgames.h"
#include "eval/king.h"
#include "eval/pawns.h"
#include "eval/pieces.h"
#include "eval/scratch.h"

namespace {

constexpr int ENDGAME_PIECE_MATERIAL = 1700;   // both at most this: endgame regime
constexpr int OPENING_PIECE_MATERIAL = 2170;   // most pieces still on the board
// Margins of the lazy exit: material alone is returned when it misses the window by more than
// this. The smaller one applies only when both colours reach OPENING_PIECE_MATERIAL.
constexpr int LAZY_MARGIN = 320;
constexpr int LAZY_MARGIN_OPENING = 150;
constexpr int NO_PASSER_DISTANCE = 8;

// The sums W and B of White's and Black's terms.
struct Sums {
    // A penalty goes as a negative value into the sum of the colour it concerns; only signed_total
    // takes the difference of the two.
    int white, black;
};

EvalCacheEntry* cache_slot() {
    if (eval_cache == nullptr) return nullptr;
    // The low key bits choose the slot, which needs a power of two as entry count. Positions that
    // share those bits share the slot, so the full key must be compared before use.
    return &eval_cache[pos.position_key.low & (EVAL_CACHE_ENTRY_COUNT - 1)];
}

// eval_cache_probe, inline in the evaluation.
inline int probe(int side) {
    const EvalCacheEntry* e = cache_slot();
    if (e == nullptr) return EVAL_CACHE_MISS;
    // Both key halves and the side must match. A cleared entry has side 0, which is neither
    // colour, so it misses even for a key of zero.
    if (e->key_low == pos.position_key.low && e->key_high == pos.position_key.high && e->side == side) return e->score;
    return EVAL_CACHE_MISS;
}

// With TRACE false the body vanishes at compile time, so a null trace is fine. Once the 96 items
// are full, further terms go unrecorded, though they still count in the sums.
template <bool TRACE> void note(EvalTrace* trace, int side, const char* name, Square s, int value) {
    if constexpr (TRACE) {
        if (trace->count < EVAL_TRACE_ITEMS) trace->items[trace->count++] = EvalTraceItem{side, name, s, value};
    }
}

// Adds one term to a colour's sum and records it under square 0, the mark of a term that belongs
// to no single man.
template <bool TRACE> void adjust(Sums& sums, EvalTrace* trace, int side, const char* name, int value) {
    (side == WHITE ? sums.white : sums.black) += value;
    note<TRACE>(trace, side, name, 0, value);
}

// Each way out of the evaluation passes here with its path name. The final material is read at
// this point, so it shows any halving or quartering done on the way; the score passes through
// unchanged.
template <bool TRACE> int finish_path(EvalTrace* trace, const char* path, int score) {
    if constexpr (TRACE) {
        trace->path = path;
        trace->score = score;
        trace->material_final = eval_state.material_score;
    }
    return score;
}

// The terms of one group of C's men, in ascending square order.
template <int C, Regime R, bool TRACE, int TYPE> int men_of_type(EvalTrace* trace, const char* name) {
    // Untraced, the pawns are summed in a single call. Traced, they go through the loop below one
    // by one, so that each gets its own item.
    if constexpr (TYPE == PAWN && !TRACE) return pawn_terms<C, R>();
    uint64_t men = type_men_of<C>(TYPE);
    int sum = 0;
    // unrolled, each man's test is a branch of its own, which the
    // processor foresees better than the one test of a loop
#pragma GCC unroll 4
    while (men != 0) {
        // Counting trailing zeros is undefined for 0; the loop condition guarantees a set bit.
        const int b = __builtin_ctzll(men);
        const Square s = square_of_bit(b);
        // Clears the lowest set bit, the man just taken: binary 10100 becomes 10000. This both
        // advances the loop and ends it.
        men &= men - 1;
        int v;
        if constexpr (TYPE == PAWN)
            v = R == MIDDLEGAME ? pawn_term_middlegame<C>(s) : pawn_term_endgame<C>(s);
        else if constexpr (TYPE == KNIGHT)
            v = knight_term<C, R>(s, b);
        else if constexpr (TYPE == BISHOP)
            v = bishop_term<C, R>(s, b);
        else if constexpr (TYPE == ROOK)
            v = rook_term<C, R>(s, b);
        else if constexpr (TYPE == QUEEN)
            v = queen_term<C, R>(s, b);
        else
            v = R == MIDDLEGAME ? king_term_middlegame<C>(s) : king_term_endgame<C>(s);
        sum += v;
        note<TRACE>(trace, C, name, s, v);
    }
    return sum;
}

// The men loop of one colour: the sum of the terms of all its men. The
// men are taken type by type, each type in square order, which is the
// order in which the records (first knights, first rooks, last bishop
// and queen) are kept; the sum does not depend on it.
template <int C, Regime R, bool TRACE> int men_loop(EvalTrace* trace) {
    int sum = men_of_type<C, R, TRACE, PAWN>(trace, "pawn");
    sum += men_of_type<C, R, TRACE, KNIGHT>(trace, "knight");
    sum += men_of_type<C, R, TRACE, BISHOP>(trace, "bishop");
    sum += men_of_type<C, R, TRACE, ROOK>(trace, "rook");
    sum += men_of_type<C, R, TRACE, QUEEN>(trace, "queen");
    return sum + men_of_type<C, R, TRACE, KING>(trace, "king");
}

// Knights plus bishops, White's minus Black's: 3 against 1 gives 2, the least lead that piece_lead
// rewards.
int minors_lead() {
    return (eval_state.white_record.knights + eval_state.white_record.bishops) -
           (eval_state.black_record.knights + eval_state.black_record.bishops);
}

// The piece-material lead: the first step that D or M reaches gives its
// bonus to the leading colour.
struct LeadStep {
    // Steps must be listed from the highest threshold down, because the first one reached ends the
    // search.
    int threshold, bonus;
};

// At most one bonus is given. In the middlegame a lead of 330 passes the 520 step and earns 80 at
// the 320 step, and then returns without looking at the minor pieces.
template <bool TRACE, int N>
void piece_lead(Sums& sums, EvalTrace* trace, const LeadStep (&steps)[N], int minor_bonus) {
    const int D = eval_state.white_piece_material - eval_state.black_piece_material;
    for (const LeadStep& step : steps) {
        if (D >= step.threshold) return adjust<TRACE>(sums, trace, WHITE, "piece lead", step.bonus);
        if (D <= -step.threshold) return adjust<TRACE>(sums, trace, BLACK, "piece lead", step.bonus);
    }
    // Reached only when the lead is below the smallest threshold. Bishop and knight against a rook
    // lead by 650 - 520 = 130, under 190, yet M is 2, so the minor bonus applies.
    const int M = minors_lead();
    if (M >= 2)
        adjust<TRACE>(sums, trace, WHITE, "minor pieces lead", minor_bonus);
    else if (M <= -2)
        adjust<TRACE>(sums, trace, BLACK, "minor pieces lead", minor_bonus);
}

// A colour at least 200 ahead, pawns included, pays 8 for each piece of either colour still on the
// board. Ten pieces cost it 80 and eight cost 64, so every exchanged pair gains it 16. Kings are
// not in the piece counts.
template <bool TRACE> void trading_down(Sums& sums, EvalTrace* trace) {
    const int pieces = pos.white_piece_count + pos.black_piece_count;
    if (pos.white_material - pos.black_material >= 200)
        adjust<TRACE>(sums, trace, WHITE, "trading down", -8 * pieces);
    else if (pos.black_material - pos.white_material >= 200)
        adjust<TRACE>(sums, trace, BLACK, "trading down", -8 * pieces);
}

// A term of each colour, White's first.
template <bool TRACE>
void both_sides(Sums& sums, EvalTrace* trace, const char* name, int (*white_term)(), int (*black_term)()) {
    // Two separate statements fix the order: White's term is computed and noted before Black's is
    // called.
    adjust<TRACE>(sums, trace, WHITE, name, white_term());
    adjust<TRACE>(sums, trace, BLACK, name, black_term());
}

// Both bounds belong to the range.
bool in_range(int x, int low, int high) { return x >= low && x <= high; }

// Pawnless endings that are hard to win: rook and minor against rook,
// two bishops or bishop and knight against a minor, and the like.
bool pawnless_drawish() {
    // These totals include pawns, so they stand for pieces only because the caller checks the
    // pawnless flag first.
    const int w = pos.white_material, b = pos.black_material;
    // Both colours own at least a rook's worth and at most a rook and a bishop: 850 against 520
    // qualifies.
    if (in_range(w, 520, 850) && in_range(b, 520, 850)) return true;
    // Two bishops, 660. The lower bound of 321 keeps out a lone knight at 320, so two bishops
    // against a knight keep their full material score.
    if ((w == 660 && in_range(b, 321, 660)) || (b == 660 && in_range(w, 321, 660))) return true;
    // Bishop and knight, 650. Here the range starts at 320, so a lone knight does count as a
    // defence.
    if ((w == 650 && in_range(b, 320, 660)) || (b == 650 && in_range(w, 320, 660))) return true;
    return false;
}

int signed_total(const Sums& sums) {
    // material_score is already from the side to move's view while the sums are by colour, so only
    // their difference is turned. Black to move with material 100, White's sum 40 and Black's 60
    // gives 100 + 20 = 120.
    const int diff = sums.white - sums.black;
    return eval_state.material_score + (pos.side_to_move == WHITE ? diff : -diff);
}

// Must come after the last adjustment, since it fixes both the sums and the changed material score
// in the cache entry.
template <bool TRACE> int store_and_return(Sums& sums, EvalTrace* trace, const char* path) {
    const int score = signed_total(sums);
    eval_cache_store(score, pos.side_to_move);
    if constexpr (TRACE) {
        trace->white_sum = sums.white;
        trace->black_sum = sums.black;
    }
    return finish_path<TRACE>(trace, path, score);
}

bool outside_window(int alpha, int beta, int margin) {
    // With material 500, beta 100 and margin 320, 500 - 320 = 180 is still above beta and the exit
    // is taken. A difference of exactly the margin does not exit.
    return eval_state.material_score + margin < alpha || eval_state.material_score - margin > beta;
}

// Material totals that pick a special endgame evaluator.
constexpr int BISHOP_AND_KNIGHT = piece_value[BISHOP] + piece_value[KNIGHT];
constexpr int BISHOP_AND_PAWN = piece_value[BISHOP] + piece_value[PAWN];
constexpr int LONE_BISHOP = piece_value[BISHOP];
constexpr int LONE_QUEEN = piece_value[QUEEN];
constexpr int LONE_PAWN = piece_value[PAWN];

// Set by special_endgame when no evaluator fits: pawnless for no pawns at all, pawn_ending for
// pawns only, at least two in total. They are never both set.
struct EndgameFlags {
    bool pawnless, pawn_ending;
};

bool totals_are(int a, int b) {
    return (pos.white_material == a && pos.black_material == b) || (pos.black_material == a && pos.white_material == b);
}

// The special evaluator that the material calls for: true with its score,
// or false with the flags of the full endgame evaluation set.
template <bool TRACE> bool special_endgame(EvalTrace* trace, EndgameFlags& flags, int& score) {
    // A null path means that no evaluator has been chosen; it guards the later tests and decides
    // the return value. score is written only together with a path.
    const char* path = nullptr;
    if (pos.white_pawn_count == 0 && pos.black_pawn_count == 0) {
        // The difference equals the sum only when one total is 0. Two bare kings would pass as
        // well, but endgame_regime has already returned for them.
        if (std::abs(eval_state.material_score) == pos.white_material + pos.black_material) {   // one colour bare
            // The total of 650 identifies the pair, and it may belong to either colour.
            if (pos.white_material + pos.black_material == BISHOP_AND_KNIGHT) {
                path = "bishop and knight mate";
                score = bishop_knight_mate_eval(pos.side_to_move);
            } else {
                path = "general mating";
                score = general_mating_eval(pos.side_to_move);
            }
        } else if (pos.white_piece_count == 1 && pos.black_piece_count == 1) {
            path = "one piece each";
            score = one_piece_each_eval(pos.side_to_move);
        } else {
            flags.pawnless = true;
        }
    } else if (pos.white_piece_count == 0 && pos.black_piece_count == 0) {
        if ((pos.white_pawn_count == 1 && pos.black_pawn_count == 0) ||
            (pos.white_pawn_count == 0 && pos.black_pawn_count == 1)) {
            path = "king and pawn";
            score = king_pawn_eval(pos.side_to_move);
        } else {
            flags.pawn_ending = true;
        }
    }
    // The remaining cases have both pieces and pawns, so they are told apart by totals. With
    // pieces of 320, 330, 520 and 990, a total of 430 can only be a bishop and a pawn.
    if (path == nullptr && totals_are(BISHOP_AND_PAWN, 0)) {
        path = "bishop and pawn";
        score = bishop_pawn_eval(pos.side_to_move);
    } else if (path == nullptr && totals_are(BISHOP_AND_PAWN, LONE_BISHOP)) {
        path = "bishop and pawn against bishop";
        score = bishop_pawn_bishop_eval(pos.side_to_move);
    } else if (path == nullptr && totals_are(LONE_QUEEN, LONE_PAWN)) {
        path = "queen against pawn";
        score = queen_pawn_eval(pos.side_to_move);
    }
    if (path == nullptr) return false;
    // Called for its effect on the trace; the score already sits in the caller's variable.
    finish_path<TRACE>(trace, path, score);
    return true;
}

// No pawn costs 100, a single pawn 50, two or more nothing.
int few_pawns(int count) { return count == 1 ? -50 : count == 0 ? -100 : 0; }

// What closes the endgame sums, in order; some steps change material_score.
template <bool TRACE> void endgame_adjustments(Sums& sums, EvalTrace* trace, const EndgameFlags& flags) {
    // Scales the material itself, not a sum, so signed_total must run later. evaluate_with sets
    // material_score afresh for each evaluation, so the division does not build up. It truncates:
    // 330 becomes 82.
    if (flags.pawnless && pawnless_drawish()) eval_state.material_score /= 4;
    adjust<TRACE>(sums, trace, WHITE, "pawns", 10 * pos.white_pawn_count);
    adjust<TRACE>(sums, trace, BLACK, "pawns", 10 * pos.black_pawn_count);
    // The 190 step is exactly a rook against a bishop, 520 - 330, which earns 20; a whole knight
    // more, 320, earns 50.
    static constexpr LeadStep ENDGAME_LEAD[2] = {{320, 50}, {190, 20}};
    piece_lead<TRACE>(sums, trace, ENDGAME_LEAD, 30);
    if (eval_state.white_record.queens > 0 && eval_state.black_record.queens == 0)
        adjust<TRACE>(sums, trace, WHITE, "only queen", 30);
    if (eval_state.black_record.queens > 0 && eval_state.white_record.queens == 0)
        adjust<TRACE>(sums, trace, BLACK, "only queen", 30);
    both_sides<TRACE>(sums, trace, "passer race", passer_race_bonus<WHITE>, passer_race_bonus<BLACK>);
    // One colour with four pawns is enough for the outposts of both to count.
    if (pos.white_pawn_count >= 4 || pos.black_pawn_count >= 4)
        both_sides<TRACE>(sums, trace, "knight outposts", outpost_term<WHITE>, outpost_term<BLACK>);
    // one bishop each, on squares of different colour
    if (eval_state.white_piece_material == LONE_BISHOP && eval_state.black_piece_material == LONE_BISHOP &&
        eval_state.white_record.bishop_colour != eval_state.black_record.bishop_colour)
        eval_state.material_score /= 2;
    both_sides<TRACE>(sums, trace, "pawn corrections", pawn_count_correction<WHITE>, pawn_count_correction<BLACK>);
    // A pure pawn ending rewards the colour with more pawns instead of punishing few pawns. In a
    // pawnless ending both colours lose 100 below and the two cancel out.
    if (flags.pawn_ending) {
        if (pos.white_pawn_count > pos.black_pawn_count)
            adjust<TRACE>(sums, trace, WHITE, "more pawns", 90);
        else if (pos.black_pawn_count > pos.white_pawn_count)
            adjust<TRACE>(sums, trace, BLACK, "more pawns", 90);
    } else {
        adjust<TRACE>(sums, trace, WHITE, "few pawns", few_pawns(pos.white_pawn_count));
        adjust<TRACE>(sums, trace, BLACK, "few pawns", few_pawns(pos.black_pawn_count));
    }
    both_sides<TRACE>(sums, trace, "bishop pair", bishop_pair<WHITE>, bishop_pair<BLACK>);
    trading_down<TRACE>(sums, trace);
}

// The endgame evaluation past the lazy exit and the cache.
template <bool TRACE> int endgame_terms(EvalTrace* trace, bool white_sufficient, bool black_sufficient) {
    build_scratch();   // the special evaluators find their men in the lists
    EndgameFlags flags{false, false};
    // Holds a value only if special_endgame returns true, so it must not be read otherwise.
    int special_score;
    if (special_endgame<TRACE>(trace, flags, special_score)) return special_score;

    // Counted after the special evaluators have declined, so their positions do not show up in
    // full_evals.
    ++eval_state.full_evals;
    // Reset before any pawn is looked at; values left from the previous evaluation would otherwise
    // enter this one.
    eval_state.white_passer_distance = eval_state.black_passer_distance =
        NO_PASSER_DISTANCE;   // the race values, for the pawn terms
    eval_state.white_passer_count = eval_state.black_passer_count = 0;
    // Prepared only for the untraced build, matching men_of_type, where the traced pawns take
    // their own route.
    if constexpr (!TRACE) find_pawn_shapes<ENDGAME>();
    Sums sums{0, 0};
    sums.white = men_loop<WHITE, ENDGAME, TRACE>(trace);
    sums.black = men_loop<BLACK, ENDGAME, TRACE>(trace);
    endgame_adjustments<TRACE>(sums, trace, flags);
    // Matters only when one colour alone can win: the difference is then 100 - (-50) = 150. When
    // both can, the two bonuses cancel.
    adjust<TRACE>(sums, trace, WHITE, "sufficient material", white_sufficient ? 100 : -50);
    adjust<TRACE>(sums, trace, BLACK, "sufficient material", black_sufficient ? 100 : -50);
    return store_and_return<TRACE>(sums, trace, "full endgame");
}

// The untraced full evaluations, each built (with all it calls) once with
// the popcount instruction and once without: the loader's pick is paid
// once an evaluation, not once a piece's mobility.
#ifdef POPCOUNT_BY_HAND
int endgame_terms_untraced(bool white_sufficient, bool black_sufficient) {
    return with_popcount_build([=] { return endgame_terms<false>(nullptr, white_sufficient, black_sufficient); });
}
#else
// flatten draws the callees into this function so that they are compiled with its instruction set
// too; noinline keeps it a separate function that can be picked as a whole.
WITH_POPCOUNT_BUILD __attribute__((flatten, noinline)) int endgame_terms_untraced(bool white_sufficient,
                                                                                  bool black_sufficient) {
    return endgame_terms<false>(nullptr, white_sufficient, black_sufficient);
}
#endif

template <bool TRACE> int endgame_regime(int alpha, int beta, EvalTrace* trace) {
    const int white_sufficient = sufficient_material(WHITE), black_sufficient = sufficient_material(BLACK);
    // Tested before the window, so such a position scores 0 whatever the material says: two
    // knights against a bare king have 640 but give a draw.
    if (!white_sufficient && !black_sufficient) return finish_path<TRACE>(trace, "insufficient material", 0);
    // The lazy score depends on the window, so it is returned without being stored. Nothing from
    // build_scratch is needed up to here, which keeps the early exits cheap.
    if (outside_window(alpha, beta, LAZY_MARGIN)) {
        ++eval_state.lazy_evals;
        return finish_path<TRACE>(trace, "lazy", eval_state.material_score);
    }
    const int cached = probe(pos.side_to_move);
    if (cached != EVAL_CACHE_MISS) return finish_path<TRACE>(trace, "cache", cached);
    // The traced build calls the terms directly, without the popcount variants.
    if constexpr (TRACE) return endgame_terms<TRACE>(trace, white_sufficient, black_sufficient);
    return endgame_terms_untraced(white_sufficient, black_sufficient);
}

template <bool TRACE> void middlegame_adjustments(Sums& sums, EvalTrace* trace) {
    // Descending thresholds, as piece_lead needs. A lead of 200 earns 50 here, against 20 in the
    // endgame.
    static constexpr LeadStep MIDDLEGAME_LEAD[3] = {{520, 160}, {320, 80}, {190, 50}};
    piece_lead<TRACE>(sums, trace, MIDDLEGAME_LEAD, 50);
    both_sides<TRACE>(sums, trace, "knight outposts", outpost_term<WHITE>, outpost_term<BLACK>);
    both_sides<TRACE>(sums, trace, "pawn corrections", pawn_count_correction<WHITE>, pawn_count_correction<BLACK>);
    both_sides<TRACE>(sums, trace, "knight pair", knight_pair<WHITE>, knight_pair<BLACK>);
    both_sides<TRACE>(sums, trace, "rook pair", rook_pair<WHITE>, rook_pair<BLACK>);
    both_sides<TRACE>(sums, trace, "rooks and queen", rook_cooperation<WHITE>, rook_cooperation<BLACK>);
    trading_down<TRACE>(sums, trace);
}

// The middlegame evaluation past the lazy exit and the cache.
template <bool TRACE> int middlegame_terms(EvalTrace* trace, bool development) {
    build_scratch();
    ++eval_state.full_evals;
    if constexpr (!TRACE) find_pawn_shapes<MIDDLEGAME>();
    Sums sums{0, 0};
    // Scored as long as at least one colour still has its opening material.
    if (development) both_sides<TRACE>(sums, trace, "development", development_term<WHITE>, development_term<BLACK>);
    both_sides<TRACE>(sums, trace, "shelter", shelter_term<WHITE>, shelter_term<BLACK>);
    // Added with +=, since development and shelter are already in the sums; a plain assignment
    // would lose them.
    sums.white += men_loop<WHITE, MIDDLEGAME, TRACE>(trace);
    sums.black += men_loop<BLACK, MIDDLEGAME, TRACE>(trace);
    middlegame_adjustments<TRACE>(sums, trace);
    return store_and_return<TRACE>(sums, trace, "full middlegame");
}

#ifdef POPCOUNT_BY_HAND
int middlegame_terms_untraced(bool development) {
    return with_popcount_build([=] { return middlegame_terms<false>(nullptr, development); });
}
#else
WITH_POPCOUNT_BUILD __attribute__((flatten, noinline)) int middlegame_terms_untraced(bool development) {
    return middlegame_terms<false>(nullptr, development);
}
#endif

template <bool TRACE> int middlegame_regime(int alpha, int beta, EvalTrace* trace) {
    const bool white_full = eval_state.white_piece_material >= OPENING_PIECE_MATERIAL;
    const bool black_full = eval_state.black_piece_material >= OPENING_PIECE_MATERIAL;
    // The narrow margin asks for both colours at 2170 or more, while the development flag passed
    // on below asks for either. With 2500 against 2000 the margin is 320 and development still
    // counts.
    if (outside_window(alpha, beta, white_full && black_full ? LAZY_MARGIN_OPENING : LAZY_MARGIN)) {
        ++eval_state.lazy_evals;
        return finish_path<TRACE>(trace, "lazy", eval_state.material_score);
    }
    const int cached = probe(pos.side_to_move);
    if (cached != EVAL_CACHE_MISS) return finish_path<TRACE>(trace, "cache", cached);
    if constexpr (TRACE) return middlegame_terms<TRACE>(trace, white_full || black_full);
    return middlegame_terms_untraced(white_full || black_full);
}

template <bool TRACE> int evaluate_with(int alpha, int beta, EvalTrace* trace) {
    // Takes the pawns out at 100 each, the value they have in the material totals: 2230 with 6
    // pawns leaves 1630. Both regimes and piece_lead read these fields, so they are set first.
    eval_state.white_piece_material = pos.white_material - 100 * pos.white_pawn_count;
    eval_state.black_piece_material = pos.black_material - 100 * pos.black_pawn_count;
    eval_state.material_score =
        pos.side_to_move == WHITE ? pos.white_material - pos.black_material : pos.black_material - pos.white_material;
    if constexpr (TRACE) {
        // The caller's record may be reused, so count and sums are cleared here. The early exits
        // never write the sums and would otherwise show old ones.
        trace->count = 0;
        trace->white_sum = trace->black_sum = 0;
        trace->material_start = eval_state.material_score;
    }
    // Both colours must be at or below 1700; with 1700 against 1800 the middlegame regime is used.
    if (eval_state.white_piece_material <= ENDGAME_PIECE_MATERIAL &&
        eval_state.black_piece_material <= ENDGAME_PIECE_MATERIAL)
        return endgame_regime<TRACE>(alpha, beta, trace);
    return middlegame_regime<TRACE>(alpha, beta, trace);
}

}   // namespace

// Works from pos alone, so it does not depend on evaluate having filled eval_state. Bishop and
// knight (650) and two bishops (660) pass, two knights (640) do not.
int sufficient_material(int side) {
    const int pawns = side == WHITE ? pos.white_pawn_count : pos.black_pawn_count;
    const int pieces = side == WHITE ? pos.white_material - 100 * pos.white_pawn_count
                                     : pos.black_material - 100 * pos.black_pawn_count;
    return pawns > 0 || (pieces >= 520 && pieces != 640);
}

int eval_cache_probe(int side) { return probe(side); }

// Replaces whatever the slot held, without comparing keys or age. Does nothing when there is no
// cache.
void eval_cache_store(int score, int side) {
    EvalCacheEntry* e = cache_slot();
    if (e == nullptr) return;
    mark_tables_written();
    *e = EvalCacheEntry{pos.position_key.low, pos.position_key.high, score, side};
}

// The null trace is never touched, because each access to it sits in a branch compiled only for
// TRACE.
int evaluate(int alpha, int beta) { return evaluate_with<false>(alpha, beta, nullptr); }

// A position that is already cached comes back with the path "cache" and no items, since its terms
// are not computed again.
int evaluate_traced(int alpha, int beta, EvalTrace& trace) { return evaluate_with<true>(alpha, beta, &trace); }
