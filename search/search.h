// The full-width alpha-beta node search and the quiescence search.
#pragma once
#include "board/types.h"

constexpr int IN_CHECK_UNKNOWN = 2;   // in_check argument: the node works it out

// Fail-soft node search of `depth` plies (a quiescence node at depth <= 0).
int search(int alpha, int beta, int depth, int null_allowed, int in_check);
// Captures and queen promotions until the position is quiet; in_check as
// for search.
int quiesce(int alpha, int beta, int depth, int in_check = IN_CHECK_UNKNOWN);

// The ordering tables' lessons from a move that raised alpha, and from one
// that cut off; the move has been taken back (its man stands on from).
void reward_history(const Move& m, int depth);
void remember_cutoff(const Move& m, int score);

// The deepest ply a node may have before the depth guard ends it: a user
// depth limit, or one short of the per-ply tables' reach.
int full_width_ply_limit();   // a full-width node at this ply or deeper is not searched
int quiesce_ply_limit();      // likewise for a quiescence node past its seven plies
// The deepest iteration that can search deeper than the one before it:
// past it the depth guard cuts every line at the same ply.
int deepest_iteration();
