// The selectivity rules of a full-width node: razoring, static null-move
// pruning, the null move with its verification, extensions, futility
// pruning and late-move reductions. Each works on the node's own values.
#pragma once
#include "board/types.h"

constexpr int NO_REDUCTION = -1;   // late_move_depth: the move is not reduced

// Node rules, before the moves: 1 when the node returns `score` at once.
int razoring(int alpha, int beta, int depth, int static_eval, int in_check, int pv_node, int& score);
int static_null_pruning(int beta, int depth, int static_eval, int null_allowed, int in_check,
                        int pv_node, int& score);
int null_move(int alpha, int beta, int depth, int static_eval, int null_allowed, int in_check,
              int pv_node, int& score, int& mate_threat);
int null_move_reduction(int depth);   // R of the null move at this depth

// Move rules, called with the move just made (ply is one past the node's).
int extension(int pv_node, int gives_check);
int futility_prunes(const Move& m, int depth, int beta, int estimate, int best_score, int in_check,
                    int pv_node, int e, int mate_threat, int legal_count);
int futility_estimate(int estimate, int depth);   // the pruned move's share of the best score
// The depth of the first, reduced search of a late move, or NO_REDUCTION.
int late_move_depth(const Move& m, int depth, int order_score, int in_check, int pv_node, int e,
                    int mate_threat, int legal_count);
