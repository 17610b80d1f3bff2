#include "search/strength.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "board/attacks.h"
#include "board/board.h"
#include "board/captures.h"
#include "board/makemove.h"
#include "board/random.h"
#include "search/multipv.h"
#include "search/search_state.h"
#include "search/timing.h"

int strength_limit = 0;
int strength_setting = STRENGTH_FULL_ELO;

namespace {

// The plan at a few settings; a setting between two rows takes the
// depth, the lines and the noise on the straight line between them and
// the nodes on the geometric one. Measured against the yardstick's
// settings at 10 s + 0.1 s (the README's table).
struct PlanRow {
    int elo;
    StrengthPlan plan;
};
// clang-format off
constexpr PlanRow PLAN_ROWS[] = {
    // elo                 depth               nodes   lines noise guard
    {STRENGTH_LOWEST_ELO, {2,                  400,    4,    220,  0}},
    {1200,                {3,                  2000,   4,    180,  0}},
    {1400,                {4,                  9700,   4,     95,  1}},
    {1600,                {6,                  39000,  3,     56,  1}},
    {1800,                {25,                 230000, 2,     17,  1}},
    {STRENGTH_FULL_ELO,   {DEFAULT_MAX_DEPTH,  600000, 1,      0,  1}},
};
// clang-format on
constexpr int PLAN_ROW_COUNT = sizeof PLAN_ROWS / sizeof PLAN_ROWS[0];

// A safe line this close below the chosen one replaces it when the chosen
// one leaves a man en prise.
constexpr int NEAR_SCORE_CP = 100;
// What "en prise for nothing" means: the opponent's best exchange after the
// move wins this much more than the move took (exchange classes: a pawn
// is 100, a minor piece 400), so a pawn left hanging does not count.
constexpr int EN_PRISE_MARGIN = 200;

// The thought time of one move: this share of the budget, times a factor
// drawn from TIME_FACTOR_LOW to TIME_FACTOR_HIGH percent, and never beyond
// the budget.
constexpr int THOUGHT_PERCENT = 60;
constexpr int TIME_FACTOR_LOW = 50;
constexpr int TIME_FACTOR_HIGH = 150;
// A move this much better than the next line (a recapture, say) is seen at
// once: half the time.
constexpr int OBVIOUS_MOVE_GAP_CP = 200;
constexpr int PAUSE_POLL_MS = 2;

SplitMix64 noise{0x9e3779b97f4a7c15u};
int weakened = 0;
int asked_lines = 1;
StrengthPlan current_plan;

int between(int a, int b, int part, int whole) { return a + (b - a) * part / whole; }

int64_t between_geometric(int64_t a, int64_t b, int part, int whole) {
    const double ratio = static_cast<double>(b) / static_cast<double>(a);
    return static_cast<int64_t>(std::llround(static_cast<double>(a) * std::pow(ratio, double(part) / whole)));
}

// The side to move's opponent has nothing but its king.
int opponent_bare() { return (pos.side_to_move == WHITE ? pos.black_material : pos.white_material) == 0; }

}   // namespace

void set_strength(int elo) {
    strength_limit = elo > 0 && elo < STRENGTH_FULL_ELO;
    strength_setting = !strength_limit ? STRENGTH_FULL_ELO : elo < STRENGTH_LOWEST_ELO ? STRENGTH_LOWEST_ELO : elo;
}

StrengthPlan strength_plan(int elo) {
    if (elo <= PLAN_ROWS[0].elo) return PLAN_ROWS[0].plan;
    int r = 1;
    while (r < PLAN_ROW_COUNT - 1 && PLAN_ROWS[r].elo < elo) ++r;
    const PlanRow& low = PLAN_ROWS[r - 1];
    const PlanRow& high = PLAN_ROWS[r];
    if (elo >= high.elo) return high.plan;
    const int part = elo - low.elo, whole = high.elo - low.elo;
    StrengthPlan p;
    p.depth = between(low.plan.depth, high.plan.depth, part, whole);
    p.nodes = between_geometric(low.plan.nodes, high.plan.nodes, part, whole);
    p.lines = between(low.plan.lines, high.plan.lines, part, whole);
    p.noise_cp = between(low.plan.noise_cp, high.plan.noise_cp, part, whole);
    p.guard = low.plan.guard;
    return p;
}

void strength_seed(uint64_t seed) { noise.state = seed; }

void strength_new_game() {
    // the fine clock differs between processes started together, as the game slots of a match are
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    strength_seed(noise.state ^ static_cast<uint64_t>(now));
    noise.next();
}

SearchLimits strength_limits(const SearchLimits& asked) {
    weakened = strength_elo() != 0 && !opponent_bare();
    asked_lines = asked.lines;
    if (!weakened) return asked;
    current_plan = strength_plan(strength_elo());
    SearchLimits l = asked;
    if (l.depth > current_plan.depth) l.depth = current_plan.depth;
    if (l.nodes > current_plan.nodes) l.nodes = current_plan.nodes;
    if (l.lines < current_plan.lines) l.lines = current_plan.lines;
    return l;
}

int strength_weakened() { return weakened; }

int strength_reported_lines() { return asked_lines; }

int leaves_man_en_prise(int index) {
    const int took = piece_class_value[tree.move_stack[index].captured];
    make_move(index);
    generate_captures();
    int threat = 0;
    for (int i = tree.ply_start[tree.ply]; i < tree.ply_start[tree.ply + 1]; ++i) {
        if (!tree.move_stack[i].captured) continue;   // a promotion that takes nothing
        const int gain = exchange_value(tree.move_stack[i].from, tree.move_stack[i].to);
        if (gain > threat) threat = gain;
    }
    unmake_move();
    return threat - took >= EN_PRISE_MARGIN;
}

int strength_pick(const StrengthLine* lines, int count) {
    constexpr int MAX_LINES = 64;
    if (count > MAX_LINES) count = MAX_LINES;
    int noisy[MAX_LINES];
    int choice = 0;
    for (int i = 0; i < count; ++i) {
        // a mated line stays below every other, whatever the noise
        noisy[i] = lines[i].score + (lines[i].score > -MATE_BOUND ? noise.below(current_plan.noise_cp) : 0);
        if (noisy[i] > noisy[choice]) choice = i;
    }
    if (!current_plan.guard || !leaves_man_en_prise(lines[choice].index)) return choice;
    int safe = -1;
    for (int i = 0; i < count; ++i) {
        if (i == choice || lines[i].score < lines[choice].score - NEAR_SCORE_CP) continue;
        if ((safe < 0 || noisy[i] > noisy[safe]) && !leaves_man_en_prise(lines[i].index)) safe = i;
    }
    return safe >= 0 ? safe : choice;
}

void strength_pause(int legal_moves) {
    const MoveTime& t = active_limits.time;
    if (!weakened || legal_moves <= 1 || active_limits.infinite || active_limits.ponder ||
        t.budget_ms >= UNLIMITED_MOVE_TIME)
        return;
    int factor = TIME_FACTOR_LOW + noise.below(TIME_FACTOR_HIGH - TIME_FACTOR_LOW + 1);
    if (root_line_count >= 2 && root_line(0).score - root_line(1).score >= OBVIOUS_MOVE_GAP_CP) factor /= 2;
    int64_t target = static_cast<int64_t>(t.budget_ms) * THOUGHT_PERCENT / 100 * factor / 100;
    const int64_t room = t.fixed ? t.budget_ms - interface_margin(t.budget_ms) : t.budget_ms;
    if (target > room) target = room;
    while (input_request == SEARCH_GOES_ON && search_elapsed_ms() < target) {
        const int request = input_stops_search(1);
        if (request > input_request) input_request = request;
        if (request > stop_request) stop_request = request;
        std::this_thread::sleep_for(std::chrono::milliseconds(PAUSE_POLL_MS));
    }
}
