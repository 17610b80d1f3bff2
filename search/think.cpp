#include "search/think.h"

#include <algorithm>
#include <cstring>

#include "board/attacks.h"
#include "board/board.h"
#include "board/book.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/settings.h"
#include "eval/evaluate.h"
#include "search/limits.h"
#include "search/multipv.h"
#include "search/ordering.h"
#include "search/report.h"
#include "search/search.h"
#include "search/search_state.h"
#include "search/strength.h"
#include "search/tablebase.h"
#include "search/threads.h"
#include "search/timing.h"
#include "search/tt.h"

int think_score;
Move think_move;
int think_from_book;

namespace {

constexpr int ASPIRATION_WIDTH = 100;
constexpr int SINGLE_REPLY_DEPTH = 5;
constexpr int MATED_SCORE = -(MATE - 1);   // the no-move rule's bound

int root_begin() { return tree.ply_start[0]; }
int root_count() { return tree.ply_start[1] - tree.ply_start[0]; }
Move& root_move(int j) { return tree.move_stack[tree.ply_start[0] + j]; }

// The killers and the history grow during one search only.
void clear_ordering_tables() {
    std::memset(tree.mate_killer, 0, sizeof tree.mate_killer);
    std::memset(tree.killer1, 0, sizeof tree.killer1);
    std::memset(tree.killer2, 0, sizeof tree.killer2);
    std::memset(tree.history_table, 0, sizeof tree.history_table);
    tree.history_max = 0;
}

// The state of a search that starts at ply 0, on any thread.
void prepare_thread_search() {
    search_state.search_aborted = 0;
    search_state.poll_count = POLL_MASK;   // the first node looks at the clock and the input
    search_state.in_null_search = 0;
    tree.ply = 0;
    clear_ordering_tables();
}

void prepare_search(const SearchLimits& limits) {
    active_limits = strength_limits(limits);
    stop_request = input_request = SEARCH_GOES_ON;
    start_search_clock();
    prepare_thread_search();
}

void clear_counters() {
    search_state.nodes = search_state.qnodes = 0;
    search_state.seldepth = 0;
    search_state.null_cutoffs = search_state.null_tries = 0;
    search_state.tt_hits = search_state.tt_probes = 0;
    eval_state.lazy_evals = eval_state.full_evals = 0;
}

// An exchange sort, highest ordering score first: slot i is compared with
// every slot before it, and two equal scores are never exchanged.
void sort_root() {
    const int n = root_count();
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (root_move(i).score > root_move(j).score) {
                const Move t = root_move(i);
                root_move(i) = root_move(j);
                root_move(j) = t;
            }
}

int is_legal_root_move(int j) { return move_is_legal(root_begin() + j); }

// The move in slot j goes to slot `first`; the moves between move down one slot.
void bring_to_front(int j, int first = 0) {
    const Move chosen = root_move(j);
    for (int k = j; k > first; --k) root_move(k) = root_move(k - 1);
    root_move(first) = chosen;
}

int search_root_move(int j, int alpha, int beta) {
    make_move(root_begin() + j);
    const int score = -search(-beta, -alpha, search_state.iteration_depth - 1, 1, IN_CHECK_UNKNOWN);
    unmake_move();
    return score;
}

// A new best line at the root, led by slot j and scored `score` (`bound`
// says whether the score is exact): the main thread keeps it and reports the
// first line's, a helper keeps it for the result of its iteration.
void new_root_line(int j, int score, int bound, int first) {
    if (search_state.thread_index != 0) {
        save_root_line(search_state.helper_line);
        return;
    }
    note_root_line(root_move(j), search_state.iteration_depth, score, bound);
    if (first == 0 && search_state.iteration_depth >= search_output.thinking_from_depth)
        search_output.thinking_line(search_state.iteration_depth, score);
}

// What a re-search with the window (low, high) says of its result.
int bound_of(int score, int low, int high) {
    return score <= low ? BOUND_UPPER : score >= high ? BOUND_LOWER : BOUND_EXACT;
}

struct RootState {
    int legal_count;
    int recapture_flag;
    int best_score;      // alpha of the iterations so far
    int settled;         // a root move's search has completed without an abort
    int settled_score;   // the score that search gave
    int unscored;        // no earlier iteration has scored this line: a full window
};

void settle_done(RootState& st, int score) {
    st.settled = 1;
    st.settled_score = score;
}

void settle(RootState& st, int score) {
    if (!search_state.search_aborted) settle_done(st, score);
}

// One iteration over the root list from slot `first` on (the slots before
// it hold the lines already chosen); 1 when iterating is to stop.
int run_iteration(RootState& st, int first = 0) {
    int alpha, beta;
    if (search_state.iteration_depth == 1 || st.unscored) {
        alpha = -MATE;
        beta = MATE;
    } else {
        alpha = st.best_score - ASPIRATION_WIDTH;
        beta = st.best_score;
    }
    const int n = root_count();
    for (int j = first; j < n; ++j) {
        st.best_score = alpha;
        if (search_state.search_aborted) return 1;
        tree.pv_table[0][0].from = 0;
        if (search_state.thread_index == 0) search_output.progress_line(j);
        if (alpha >= MATE_BOUND) return 1;
        if (!is_legal_root_move(j)) continue;

        search_state.first_root_move = j == first;
        int score = search_root_move(j, alpha, beta);
        if (j == first) {
            int bound = bound_of(score, alpha, MATE);
            if (score < alpha) {
                const int fail_low = score;
                score = search_root_move(j, -MATE, score);
                bound = score > fail_low ? BOUND_LOWER : BOUND_EXACT;
            } else if (score >= beta) {
                const int fail_high = score;
                score = search_root_move(j, score, MATE);
                bound = score < fail_high ? BOUND_UPPER : BOUND_EXACT;
            }
            settle(st, score);
            alpha = score;
            beta = score + 1;
            update_pv(root_begin() + j);
            new_root_line(j, score, bound, first);
            st.best_score = alpha;
            if (score > MATE_BOUND) return 1;
            if (search_state.iteration_depth >= SINGLE_REPLY_DEPTH && st.legal_count == 1) return 1;
            continue;
        }
        if (score <= alpha) {
            settle(st, alpha);
            continue;
        }
        const int old_alpha = alpha;
        alpha = score;
        const int result = search_root_move(j, score, MATE);
        if (result <= old_alpha) {
            beta = MATE;
        } else {
            alpha = result;
            beta = result + 1;
            settle(st, result);
            update_pv(root_begin() + j);
            new_root_line(j, result, result < score ? BOUND_UPPER : BOUND_EXACT, first);
            bring_to_front(j, first);
            if (search_state.iteration_depth >= 3) st.recapture_flag = 0;
        }
    }
    st.best_score = alpha;
    return 0;
}

// The lines an iteration of the main thread searches for: those wanted, as
// far as the legal moves go.
int lines_to_search(const RootState& st) {
    return search_state.thread_index == 0 ? std::min(active_limits.lines, st.legal_count) : 1;
}

// Lines 2 .. `lines` of an iteration, each over the slots after the lines
// before it, in a window around its score of the iteration before; then the
// lines stand in order of score (a stable sort: equal scores keep their order).
void run_further_lines(RootState& st, int lines) {
    for (int k = 1; k < lines && !search_state.search_aborted; ++k) {
        RootState line = st;
        line.unscored = !root_line_score(root_move(k), line.best_score);
        run_iteration(line, k);
    }
    if (search_state.search_aborted) return;
    for (int k = 1; k < lines; ++k) {
        int score = 0, above = 0;
        root_line_score(root_move(k), score);
        int i = k;
        while (i > 0 && root_line_score(root_move(i - 1), above) && above < score) --i;
        if (i < k) bring_to_front(k, i);
    }
    root_line_score(root_move(0), st.best_score);
    st.settled_score = st.best_score;
}

// One iteration: the best line, then the further lines wanted; the lines
// of a completed iteration become the search's.
int run_lines(RootState& st) {
    const int ends = run_iteration(st);
    const int lines = lines_to_search(st);
    if (lines > 1 && !search_state.search_aborted) run_further_lines(st, lines);
    if (!search_state.search_aborted) publish_root_lines(&root_move(0), lines);
    return ends;
}

// The move in slot 0 is the search's choice.
void choose_root_move(int score) {
    think_score = score;
    think_move = root_move(0);
    search_output.reply_line(root_begin());
    search_output.statistics();
}

// Each helper searches only some iterations: helper k skips blocks of
// iterations, the block length and its offset chosen by k, so that at any
// time the helpers work on several depths, mostly ahead of the main thread.
int helper_skips(int helper, int depth) {
    constexpr int PATTERNS = 20;
    int phase = helper % PATTERNS;
    int block = 1;
    while (phase >= 2 * block) {
        phase -= 2 * block;
        ++block;
    }
    return ((depth + phase) / block) % 2;
}

// Several lines start each search of theirs on a legal move: the legal
// moves stand before the others, in their order.
void put_legal_moves_first() {
    Move illegal[ROOT_MOVES_LIMIT];
    int kept = 0, set_aside = 0;
    for (int j = 0; j < root_count(); ++j) {
        if (is_legal_root_move(j))
            root_move(kept++) = root_move(j);
        else if (set_aside < ROOT_MOVES_LIMIT)
            illegal[set_aside++] = root_move(j);
    }
    for (int i = 0; i < set_aside; ++i) root_move(kept + i) = illegal[i];
}

// With a restriction in force, the root list keeps only its moves, in
// the order of generation.
void keep_allowed_root_moves() {
    if (active_limits.root_move_count == 0) return;
    int kept = 0;
    for (int j = 0; j < root_count(); ++j)
        if (root_move_allowed(active_limits, root_move(j))) root_move(kept++) = root_move(j);
    tree.move_stack_top = tree.ply_start[1] = root_begin() + kept;
}

// With the endgame tables holding the root, the root list keeps only the
// moves that hold its best result (the main thread probes, for all).
void keep_tablebase_moves() {
    if (search_state.thread_index == 0) rank_root_moves();
    if (!root_is_ranked()) return;
    int kept = 0;
    for (int j = 0; j < root_count(); ++j) kept += root_move_kept(root_move(j));
    if (kept == 0) return;   // none of them is in the list (a front end's restriction)
    kept = 0;
    for (int j = 0; j < root_count(); ++j)
        if (root_move_kept(root_move(j))) root_move(kept++) = root_move(j);
    tree.move_stack_top = tree.ply_start[1] = root_begin() + kept;
}

// The root list of the thread's position, sorted, with its legal moves counted.
RootState prepare_root() {
    tree.hash_move = MovePair{0, 0};
    generate_moves();
    keep_allowed_root_moves();
    keep_tablebase_moves();
    RootState st = {0, 1, 0, 0, 0, 0};
    const int n = root_count();
    sort_root();
    for (int j = 0; j < n; ++j) st.legal_count += is_legal_root_move(j);
    if (lines_to_search(st) > 1) put_legal_moves_first();
    return st;
}

// The root move with the from, to and promotion of m, or -1.
int root_slot_of(const Move& m) {
    for (int j = 0; j < root_count(); ++j)
        if (same_move(root_move(j), m)) return j;
    return -1;
}

// A helper that has completed a deeper iteration than the main thread's
// last one decides the move: its move goes to the front of the list, its
// line becomes the main thread's and is reported as the search's.
void adopt_deeper_helper_result(RootState& st, int completed_depth) {
    if (search_threads() == 1 || active_limits.lines > 1) return;
    const IterationResult r = deepest_helper_iteration();
    if (r.depth <= completed_depth) return;
    const int j = root_slot_of(r.move);
    if (j < 0 || !is_legal_root_move(j)) return;
    bring_to_front(j);
    st.best_score = r.score;
    settle_done(st, r.score);
    search_state.search_aborted = 0;   // the search is over; the line reported is a completed one
    load_root_line(r.line);
    note_root_line(root_move(0), r.depth, r.score, BOUND_EXACT);
    publish_root_lines(&root_move(0), 1);
    if (r.depth >= search_output.thinking_from_depth) search_output.thinking_line(r.depth, r.score);
    search_output.iteration_done(r.depth, r.score);
}

// A weakened search plays one of its lines, not always the best: the
// chosen line moves to the front, of the root list and of the lines.
void take_weakened_choice(RootState& st) {
    StrengthLine lines[MULTIPV_LIMIT];
    int n = 0;
    for (int k = 0; k < root_line_count; ++k) {
        const int j = root_slot_of(root_line(k).move);
        if (j >= 0 && is_legal_root_move(j)) lines[n++] = StrengthLine{root_begin() + j, root_line(k).score};
    }
    if (n < 2) return;
    const int pick = strength_pick(lines, n);
    if (pick == 0) return;
    bring_to_front(lines[pick].index - root_begin());
    publish_root_lines(&root_move(0), lines_to_search(st));
    st.best_score = lines[pick].score;
}

// After the last iteration: the move to play, or none when the side to move
// is mated or the search is to be discarded.
void conclude(RootState& st, int completed_depth) {
    if (stop_request == SEARCH_STOP_AND_DISCARD) return;
    adopt_deeper_helper_result(st, completed_depth);
    if (!st.settled) {
        // nothing was searched to the end: the first legal move of the list
        int j = 0;
        while (!is_legal_root_move(j)) ++j;
        bring_to_front(j);
        st.best_score = 0;
    } else if (active_limits.depth >= 1 && st.settled_score <= MATED_SCORE) {
        return;
    }
    // a search cut short keeps the lines it has found, the first one's move first
    if (search_state.search_aborted) publish_root_lines(&root_move(0), lines_to_search(st));
    if (strength_weakened()) take_weakened_choice(st);
    choose_root_move(st.best_score);
}

// A move from the opening book, chosen at once; 1 when there was one. An
// analysis (infinite) and the test suite search.
int choose_book_root_move() {
    if (!book_enabled || active_limits.infinite || test_suite_active) return 0;
    const int slot = choose_book_move(root_begin(), root_begin() + root_count());
    if (slot < 0) return 0;
    bring_to_front(slot - root_begin());
    think_from_book = 1;
    choose_root_move(0);
    return 1;
}

}   // namespace

void search_position(const SearchLimits& limits) {
    think_score = 0;
    think_move = Move{};
    think_from_book = 0;
    // A full game record has no room for another move, nor for the search's lines.
    if (pos.history_count >= MAX_GAME_PLIES) return;
    prepare_search(limits);
    forget_root_lines();
    RootState st = prepare_root();
    if (st.legal_count == 0) {
        search_output.game_end(side_to_move_in_check());
        return;
    }
    clear_counters();
    if (choose_book_root_move()) return;

    start_helpers();
    // Iteration 1 always runs to its end (a discard aside): the move played
    // comes from a completed iteration, or is a better root move of the next.
    const int deepest = std::min(active_limits.depth, deepest_iteration());
    int completed_depth = 0;
    for (search_state.iteration_depth = 1; search_state.iteration_depth == 1 || search_state.iteration_depth <= deepest;
         ++search_state.iteration_depth) {
        if (search_state.iteration_depth > 1 &&
            (stop_request != SEARCH_GOES_ON || iteration_stops(search_elapsed_ms(), st.recapture_flag)))
            break;
        const int ends = run_lines(st);
        if (!search_state.search_aborted) completed_depth = search_state.iteration_depth;
        if (ends) break;
        if (!search_state.search_aborted) search_output.iteration_done(search_state.iteration_depth, st.best_score);
    }
    // the move goes out while the helpers finish their last poll
    signal_helpers_stop();
    if (strength_weakened()) strength_pause(st.legal_count);
    conclude(st, completed_depth);
    wait_for_helpers();
}

void think(const SearchLimits& limits) {
    search_position(limits);
    if (think_move.from == 0) return;
    play_move(tree.ply_start[0]);   // the chosen move is in the root list's slot 0
    search_output.announcements(think_score);
}

void helper_think() {
    prepare_thread_search();
    RootState st = prepare_root();
    clear_counters();
    if (st.legal_count == 0) return;
    const int deepest = std::min(active_limits.depth, deepest_iteration());
    for (search_state.iteration_depth = 1; search_state.iteration_depth <= deepest; ++search_state.iteration_depth) {
        if (helper_told_to_stop()) break;
        // the deepest iteration is everybody's: a helper that skipped it would idle
        if (search_state.iteration_depth < deepest &&
            helper_skips(search_state.thread_index, search_state.iteration_depth))
            continue;
        const int ends = run_iteration(st);
        if (search_state.search_aborted) break;
        const IterationResult r{search_state.iteration_depth, st.best_score, root_move(0), search_state.helper_line};
        publish_iteration(r, ends || search_state.iteration_depth == deepest);
        if (ends) break;
    }
}
