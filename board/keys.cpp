/*
 * Fills the key tables from a seeded additive generator and builds a position's key by XOR over
 * its parts. The seed is fixed, so after restart_random the same order of draws gives the same
 * tables again. init_keys has to run before key_of_cells or compute_key gives a usable key, and
 * keys made from earlier tables do not fit new ones.
 */
#include "board/keys.h"

#include "board/position.h"

namespace {

constexpr int LAG_WORDS = 55;
constexpr int FIRST_K = 54;
constexpr int FIRST_J = 23;

// clang-format off
constexpr uint32_t random_seed_table[LAG_WORDS] = {
    0x5414D5F4, 0xB3935330, 0xD0773E27, 0xAC62A182, 0x5DB20C92,
    0xC1E618AC, 0xD003926A, 0x171FA3B3, 0x9AD12101, 0x762172C1,
    0xBC5D9DC3, 0x07B72A70, 0x6E5AC890, 0xF7BE54D1, 0x0D6332FA,
    0x56BA8FBE, 0xEBA585EC, 0x571421C5, 0x96B3C079, 0x12EB9B92,
    0xC07C0978, 0x0700C5BD, 0x31A43513, 0x74EBA4AA, 0x4EC55DB5,
    0x2C91C2E9, 0x208771F6, 0x304EE204, 0x1E004673, 0xF3AC22F9,
    0xA8561FEB, 0xDED13435, 0xD03E7513, 0xDAE66BC2, 0x01C20BE1,
    0x46638997, 0xFB26CE62, 0x01F87FC3, 0xC0016099, 0x44429270,
    0xB04F4481, 0xF31B8AD7, 0x86DD7A46, 0x03E72091, 0x96A22589,
    0x74DCB7D4, 0x12D0FC03, 0x474A16E8, 0x2FF5717C, 0x54BDED92,
    0x783A9487, 0xE767978C, 0x3052D5CD, 0x16ECA191, 0x8EAF6D15,
};
// clang-format on

// The generator's state lives for the whole process; it is seeded at the
// first draw only.
uint32_t random_state[LAG_WORDS];
int random_k, random_j;
bool random_first_use = true;

constexpr int KEY_SQUARES = 99;   // squares 0..98 get keys
constexpr int LOWEST_CODE = -7;
constexpr int HIGHEST_CODE = 6;

}   // namespace

alignas(64) HashKey piece_square_keys[99][16];
HashKey white_to_move_key, black_to_move_key;
HashKey side_change_key;
HashKey ep_keys[99];

uint32_t random32() {
    if (random_first_use) {
        random_first_use = false;
        for (int i = 0; i < LAG_WORDS; ++i) random_state[i] = random_seed_table[i];
        random_k = FIRST_K;
        random_j = FIRST_J;
    }
    // Each draw is the sum, modulo 2^32, of the values 55 and 24 draws back. Both indices walk
    // down and wrap from 0 to 54, which keeps them the same distance apart.
    random_state[random_k] += random_state[random_j];
    uint32_t result = random_state[random_k];
    if (--random_k < 0) random_k = LAG_WORDS - 1;
    if (--random_j < 0) random_j = LAG_WORDS - 1;
    return result;
}

void restart_random() { random_first_use = true; }

HashKey random64() {
    HashKey key;
    // Two statements fix which draw becomes the low half.
    key.low = random32();
    key.high = random32();
    return key;
}

void init_keys() {
    // The order of the loops and the range of codes decide which draw each key gets; changing
    // either changes the tables.
    for (int code = LOWEST_CODE; code <= HIGHEST_CODE; ++code)
        for (int s = 0; s < KEY_SQUARES; ++s) psq_key(code, s) = random64();
    white_to_move_key = random64();
    black_to_move_key = random64();
    // Toggling this swaps one side's key for the other's in one step: W ^ (W ^ B) = B.
    side_change_key =
        HashKey{white_to_move_key.low ^ black_to_move_key.low, white_to_move_key.high ^ black_to_move_key.high};
    for (int s = 0; s < KEY_SQUARES; ++s) ep_keys[s] = random64();
    pos.position_key = HashKey{0, 0};
}

HashKey key_of_cells() {
    HashKey key{0, 0};
    for (int s = A1; s <= H8; ++s) {
        int cell = pos.board[s];
        if (cell != EMPTY && cell != OFFBOARD) toggle_key(key, psq_key(cell, s));
    }
    toggle_key(key, pos.side_to_move == WHITE ? white_to_move_key : black_to_move_key);
    // Added whenever the square is set, whether or not a pawn can take there, unlike in
    // polyglot_key.
    if (pos.ep_square != 0) toggle_key(key, ep_keys[pos.ep_square]);
    return key;
}

void compute_key() { pos.position_key = key_of_cells(); }
