#include "search/multipv.h"

#include "search/ordering.h"

int root_line_count;

namespace {

// Every root move that has led a line in this search, the latest line of
// each; a root list holds fewer moves than this.
constexpr int RECORD_LIMIT = 256;
ScoredLine records[RECORD_LIMIT];
int record_count;
int latest;   // the record noted last

ScoredLine lines[MULTIPV_LIMIT];

int record_of(const Move& m) {
    for (int i = 0; i < record_count; ++i)
        if (same_move(records[i].move, m)) return i;
    return -1;
}

}   // namespace

const ScoredLine& root_line(int k) { return lines[k]; }

const ScoredLine& latest_root_line() { return records[latest]; }

void forget_root_lines() {
    record_count = 0;
    root_line_count = 0;
    latest = 0;
    records[0] = ScoredLine{};
}

void note_root_line(const Move& m, int depth, int score, int bound) {
    int i = record_of(m);
    if (i < 0) {
        if (record_count == RECORD_LIMIT) return;
        i = record_count++;
    }
    ScoredLine& r = records[i];
    r.move = m;
    r.depth = depth;
    r.score = score;
    r.bound = bound;
    save_root_line(r.line);
    latest = i;
}

int root_line_score(const Move& m, int& score) {
    const int i = record_of(m);
    if (i < 0) return 0;
    score = records[i].score;
    return 1;
}

void publish_root_lines(const Move* slots, int count) {
    root_line_count = 0;
    for (int k = 0; k < count && root_line_count < MULTIPV_LIMIT; ++k) {
        const int i = record_of(slots[k]);
        if (i >= 0) lines[root_line_count++] = records[i];
    }
}
