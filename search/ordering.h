// Picking the moves of a node in ordering-score order. The ordering inputs
// the generators score by (hash move, principal variation, killers,
// history) are fields of the tree record, board/tree.h; the score
// constants are board/move_scores.h.
#pragma once
#include "board/board.h"
#include "board/move_scores.h"
#include "board/tree.h"
#include "board/types.h"
#include "search/search_state.h"

// The picking of one node's moves: the first picks scan the list; a node
// that wants more moves than that usually wants them all, so the rest are
// then put in order once: a stable sort by falling score gives the same
// sequence as repeated scans.
struct MovePicker {
    int first, end;   // this ply's slots of move_stack
    int scans;        // picks made by a scan so far, one more once the rest is sorted
    int next, last;   // the sorted rest: entries next .. last - 1 of pick_keys
};
// Picks made by a scan before the rest is sorted: in the search, and in
// quiescence with its short capture lists.
constexpr int SCANNED_PICKS = 2;
constexpr int QUIESCE_SCANNED_PICKS = 3;

// The sorted rest as keys: the score (made unsigned, order kept) above the
// complement of the move's slot, so that one comparison of keys orders by
// falling score and, on a tie, by list order.
// (search_state.pick_keys, search/search_state.h)
constexpr uint32_t SCORE_SIGN = 0x80000000u;
inline uint64_t pick_key(int score, int slot) {
    return uint64_t{static_cast<uint32_t>(score) ^ SCORE_SIGN} << 32 | static_cast<uint32_t>(~slot);
}
inline int slot_of(uint64_t key) { return static_cast<int>(~static_cast<uint32_t>(key)); }
inline int score_of(uint64_t key) { return static_cast<int>(static_cast<uint32_t>(key >> 32) ^ SCORE_SIGN); }

// Puts the untried moves after the scanned picks in order.
void sort_remaining(MovePicker& p);

// Picking starts over for the moves just generated at this ply.
inline MovePicker begin_picking() {
    return MovePicker{tree.ply_start[tree.ply], tree.ply_start[tree.ply + 1], 0, 0, 0};
}

// The move the next pick will give, without picking it, once the rest is
// sorted; -1 before that and when none is left.
template <int Scanned = SCANNED_PICKS> inline int coming_pick(const MovePicker& p) {
    return p.scans > Scanned && p.next < p.last ? slot_of(search_state.pick_keys[p.next]) : -1;
}

// The untried move with the highest ordering score (the first in list order
// on a tie), marked as tried; -1 when none is left.
template <int Scanned = SCANNED_PICKS> INLINED_AT_LINK inline int pick_move(MovePicker& p, int& order_score) {
    if (p.scans < Scanned) {
        ++p.scans;
        const Move* const list = tree.move_stack;
        const Move* best = nullptr;
        int best_score = PICKED_SCORE;
        // the comparison picks without a branch: the winner changes
        // unpredictably; a pointer for the winner leaves one counter
        for (const Move *m = list + p.first, *end = list + p.end; m < end; ++m) {
            const int score = m->score;
            const bool better = score > best_score;
            best = better ? m : best;
            best_score = better ? score : best_score;
        }
        if (best == nullptr) return -1;
        order_score = best_score;
        tree.move_stack[best - list].score = PICKED_SCORE;
        return static_cast<int>(best - list);
    }
    if (p.scans == Scanned) {
        ++p.scans;
        // a list no longer than the scans has no move left
        if (p.end - p.first > Scanned) sort_remaining(p);
    }
    if (p.next >= p.last) return -1;
    const uint64_t key = search_state.pick_keys[p.next];
    const int best = slot_of(key);
    order_score = score_of(key);
    ++p.next;
    tree.move_stack[best].score = PICKED_SCORE;
    return best;
}
