// The static evaluation: lazy exit, cache, endgame and middlegame regimes.
#pragma once
#include <cstdint>

constexpr int EVAL_CACHE_MISS = -32000;

extern int64_t lazy_evals;
extern int64_t full_evals;
extern int white_piece_material, black_piece_material;

int evaluate(int alpha, int beta);
int eval_cache_probe(int side);
void eval_cache_store(int score, int side);
