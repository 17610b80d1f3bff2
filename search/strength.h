// Playing strength for people: a setting on an Elo scale below the
// engine's own, and the weakening that plays it. A weakened search is a
// shallower, node-limited search for several lines; the move is chosen
// among them with a bounded amount of noise drawn from a generator seeded
// once a game, which grows as the setting falls; from the middle settings
// up a move that leaves a man en prise for nothing gives way to a safe one
// of near score; the engine thinks for a share of its time, as a person
// would, not for the few milliseconds the small search takes. Against a
// lone king it plays at full strength, so that it mates.
#pragma once
#include <cstdint>

#include "search/limits.h"

constexpr int STRENGTH_LOWEST_ELO = 1000;
constexpr int STRENGTH_FULL_ELO = 1950;   // the engine's own strength, single thread, at 10 s + 0.1 s

// The setting, as UCI's two options hold it (the xboard options and the
// console's ELO command write the same two): whether a limit is in force
// (0 by default) and its figure, STRENGTH_LOWEST_ELO to STRENGTH_FULL_ELO
// (the default, full strength).
extern int strength_limit;
extern int strength_setting;
// The figure in force: 0 for full strength, else the setting.
inline int strength_elo() { return strength_limit && strength_setting < STRENGTH_FULL_ELO ? strength_setting : 0; }
// A limit of `elo`, held to the scale; 0, or any figure from
// STRENGTH_FULL_ELO up, lifts the limit.
void set_strength(int elo);

// How a setting weakens the search.
struct StrengthPlan {
    int depth;       // the deepest iteration
    int64_t nodes;   // nodes and quiescence nodes of the search
    int lines;       // the lines the move is chosen from
    int noise_cp;    // each line's score gains a random 0 .. noise_cp - 1
    int guard;       // 1: no man left en prise for nothing when a safe line is near
};
StrengthPlan strength_plan(int elo);

// A new game: the noise of its moves comes from a new seed. strength_seed
// sets the seed itself (tests).
void strength_new_game();
void strength_seed(uint64_t seed);

// For the think driver. The limits of a search: those asked for, or with
// the setting in force (and the opponent not down to a lone king) the
// setting's shallower ones; strength_weakened() tells which until the
// next search.
SearchLimits strength_limits(const SearchLimits& asked);
int strength_weakened();
// The lines a front end reports: those asked for. A weakened search finds
// more, to choose among them; the one it plays comes first.
int strength_reported_lines();

// A line the weakened search found: the root move in move_stack slot
// `index` scored `score`.
struct StrengthLine {
    int index;
    int score;
};
// The line to play among `count` (best first): the highest score plus
// noise, a safe line of near score instead of one that leaves a man en
// prise. Reads the board at the root; leaves it as it was.
int strength_pick(const StrengthLine* lines, int count);

// 1 when the root move in move_stack slot `index` leaves a man en prise
// for nothing: after it the opponent wins more by exchange on some square
// than the move took.
int leaves_man_en_prise(int index);

// After a weakened search: the rest of the thought time, `legal_moves`
// being the root's count (a forced move is played at once, an obvious one
// sooner). Polls the input as the search does, and ends early on a stop.
void strength_pause(int legal_moves);
