// The selectivity rules of a full-width node: razoring, static null-move
// pruning, the null move with its verification, extensions, futility
// pruning and late-move reductions. Each works on the node's own values.
#pragma once
#include "board/types.h"

constexpr int NO_REDUCTION = -1;   // late_move_depth: the move is not reduced

// What the rules know of a full-width node, once the table has been probed
// and the static evaluation taken.
struct NodeFacts {
    int alpha, beta;   // the window after the table's bounds
    int depth;
    int static_eval;    // 0 in check
    int null_allowed;   // a null move may be tried here
    int in_check;
    int pv_node;       // the window is wider than a null window
    int mate_threat;   // set by null_move: passing loses to a mate
};

// Node rules, before the moves: 1 when the node returns `score` at once.
int razoring(const NodeFacts& node, int& score);
int static_null_pruning(const NodeFacts& node, int& score);
int null_move(NodeFacts& node, int& score);   // also sets node.mate_threat
int null_move_reduction(int depth);           // R of the null move at this depth

// Move rules, called with the move just made (ply is one past the node's);
// e is the move's extension, legal_count counts it among the node's moves.
int extension(int pv_node, int gives_check);
int futility_prunes(const NodeFacts& node, const Move& m, int e, int best_score, int legal_count);
// In a node where futility has pruned a move: 1 when the move m, not yet
// made, would be pruned as well if it is legal (quiet, no check, no
// extension). Pruning it then changes nothing in the node, so it need not
// be made at all.
int futility_prunes_unmade(const Move& m);
int futility_estimate(int estimate, int depth);   // the pruned move's share of the best score
// The depth of the first, reduced search of a late move, or NO_REDUCTION.
int late_move_depth(const NodeFacts& node, const Move& m, int e, int order_score, int legal_count);
