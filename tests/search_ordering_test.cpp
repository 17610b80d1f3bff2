// The move picker: whatever the number of scans before the rest is sorted,
// the moves come by falling ordering score, in list order on a tie, each
// with its score, and moves already marked as tried never come.
#include <gtest/gtest.h>

#include <vector>

#include "search/ordering.h"

namespace {

struct Pick {
    int slot, score;
    bool operator==(const Pick& o) const { return slot == o.slot && score == o.score; }
};

// The expected sequence: repeated scans for the highest score.
std::vector<Pick> scanned_order(std::vector<int> scores) {
    std::vector<Pick> order;
    for (;;) {
        int best = -1;
        for (int i = 0; i < static_cast<int>(scores.size()); ++i)
            if (scores[i] > PICKED_SCORE && (best < 0 || scores[i] > scores[best])) best = i;
        if (best < 0) return order;
        order.push_back(Pick{best, scores[best]});
        scores[best] = PICKED_SCORE;
    }
}

template <int Scanned> std::vector<Pick> picked_order(const std::vector<int>& scores, int first) {
    const int entry_ply = tree.ply;
    tree.ply = 3;
    tree.ply_start[tree.ply] = first;
    tree.ply_start[tree.ply + 1] = first + static_cast<int>(scores.size());
    for (int i = 0; i < static_cast<int>(scores.size()); ++i)
        tree.move_stack[first + i] = Move{0, 0, 0, 0, 0, 0, scores[i]};
    MovePicker picker = begin_picking();
    tree.ply = entry_ply;
    std::vector<Pick> order;
    int score;
    for (int i; (i = pick_move<Scanned>(picker, score)) >= 0;) order.push_back(Pick{i - first, score});
    return order;
}

// Mostly quiet moves without history, as at most nodes.
std::vector<int> long_list(int size) {
    std::vector<int> scores(size, 0);
    for (int i = 0; i < size; i += 7) scores[i] = (i * 37) % 50 - 5;
    scores[size / 2] = 900000;
    scores[size / 3] = PICKED_SCORE;
    return scores;
}

TEST(MovePicker, SameSequenceAsRepeatedScans) {
    const std::vector<std::vector<int>> lists = {
        {},
        {PICKED_SCORE},
        {5},
        {0, 0, 0},
        {3, 0, 7, 0, 7, 0, 3},
        {0, -4, 12, 0, -4, 0, 900000, 0, -31999, 12},
        {-2, -1, -3, PICKED_SCORE, 0, 0, 1, 0},
        {520000, 0, 300000, 200000, 0, 0, 17, 0, 0, 17, 1120000, 0, -30, 0, PICKED_SCORE, 0},
        long_list(60),
        long_list(300),   // longer than any position's list
    };
    for (const std::vector<int>& scores : lists) {
        const std::vector<Pick> expected = scanned_order(scores);
        EXPECT_EQ(picked_order<1>(scores, 40), expected) << scores.size();
        EXPECT_EQ(picked_order<2>(scores, 40), expected) << scores.size();
        EXPECT_EQ(picked_order<3>(scores, 0), expected) << scores.size();
        EXPECT_EQ(picked_order<8>(scores, 7), expected) << scores.size();
    }
}

}   // namespace
