#include "search/ordering.h"

#include <cstring>

#include "board/board.h"

namespace {

// Lists longer than this take the plain insertion sort.
constexpr int ZERO_BUFFER = 256;

// Puts `key` into the sorted keys start .. n - 1 (falling), n the slot past
// them.
inline void insert_key(int start, int n, uint64_t key) {
    int k = n;
    while (k > start && search_state.pick_keys[k - 1] < key) {
        search_state.pick_keys[k] = search_state.pick_keys[k - 1];
        --k;
    }
    search_state.pick_keys[k] = key;
}

void insertion_sort_remaining(MovePicker& p) {
    const int start = p.first;
    int n = start;
    for (int i = start; i < p.end; ++i) {
        const int score = tree.move_stack[i].score;
        if (score <= PICKED_SCORE) continue;
        insert_key(start, n++, pick_key(score, i));
    }
    p.next = start;
    p.last = n;
}

}   // namespace

// Most of the moves left are quiet moves without history, of score 0: they
// keep list order among themselves and go between the moves of positive
// and those of negative score, so only the others are sorted by insertion.
// The two kinds are told apart without a branch: they come mixed.
void sort_remaining(MovePicker& p) {
    const int start = p.first;
    if (p.end - start > ZERO_BUFFER) {
        insertion_sort_remaining(p);
        return;
    }
    uint64_t zero_keys[ZERO_BUFFER];
    int other_slots[ZERO_BUFFER];
    int zeros = 0;
    int others = 0;
    for (int i = start; i < p.end; ++i) {
        const int score = tree.move_stack[i].score;
        const int zero = score == 0;
        zero_keys[zeros] = pick_key(0, i);
        zeros += zero;
        other_slots[others] = i;
        others += (score > PICKED_SCORE) - zero;
    }
    int n = start;
    for (int j = 0; j < others; ++j) {
        const int slot = other_slots[j];
        insert_key(start, n++, pick_key(tree.move_stack[slot].score, slot));
    }
    int positive_end = n;
    while (positive_end > start && score_of(search_state.pick_keys[positive_end - 1]) < 0) --positive_end;
    for (int k = n - 1; k >= positive_end; --k) search_state.pick_keys[k + zeros] = search_state.pick_keys[k];
    std::memcpy(search_state.pick_keys + positive_end, zero_keys, sizeof(uint64_t) * zeros);
    p.next = start;
    p.last = n + zeros;
}
