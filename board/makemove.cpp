#include "board/makemove.h"

#include "board/attacks.h"
#include "board/board.h"
#include "board/keys.h"

namespace {

constexpr int DOUBLE_STEP = 20;
constexpr uint32_t NULL_MOVE_KEY_MASK = 0xDEADBEEF;

// First cell of the mover's home rank, less one: a1 - 1 for white, a8 - 1 for black.
template <int S> constexpr int home_rank_base() { return S == WHITE ? A1 - 1 : A8 - 1; }

template <int S> void take_off_victim(const Move& m, HashKey& key) {
    constexpr int THEM = -S;
    if (m.ep_victim > 0) {
        toggle_key(key, psq_key(THEM * PAWN, m.ep_victim));
        board[m.ep_victim] = EMPTY;
        men_mask_of<THEM>() ^= SQUARE_MASKS.bit[m.ep_victim];
        pawn_count_of<THEM>() -= 1;
        material_of<THEM>() -= piece_value[PAWN];
    } else if (m.captured != 0) {
        toggle_key(key, psq_key(THEM * m.captured, m.to));
        material_of<THEM>() -= piece_value[m.captured];
        men_mask_of<THEM>() ^= SQUARE_MASKS.bit[m.to];
        if (m.captured == PAWN)
            pawn_count_of<THEM>() -= 1;
        else
            piece_count_of<THEM>() -= 1;
    }
}

// Rook of a castling: from the corner to the square the king passed.
template <int S> void move_castling_rook(int castling, HashKey& key) {
    constexpr int BASE = home_rank_base<S>();
    const int rook_from = castling == 1 ? BASE + 8 : BASE + 1;
    const int rook_to = castling == 1 ? BASE + 6 : BASE + 4;
    board[rook_from] = EMPTY;
    board[rook_to] = S * ROOK;
    men_mask_of<S>() ^= SQUARE_MASKS.bit[rook_from] | SQUARE_MASKS.bit[rook_to];
    castled_of<S>() = 1;
    toggle_key(key, psq_key(S * ROOK, rook_from));
    toggle_key(key, psq_key(S * ROOK, rook_to));
}

template <int S> void make_move_of(const Move& m) {
    const int from = m.from;
    const int to = m.to;
    const int mover = board[from];
    HashKey key = position_key;

    ++ply;
    game_history[history_count++] = HistoryRecord{from,
                                                  to,
                                                  m.captured,
                                                  m.promotion,
                                                  m.castling,
                                                  m.ep_victim,
                                                  static_cast<int32_t>(key.low),
                                                  static_cast<int32_t>(key.high),
                                                  fifty_move_counter,
                                                  ep_square};

    if (ep_square > 0) toggle_key(key, ep_keys[ep_square]);
    ++square_move_count[from];
    ++square_move_count[to];
    const bool pawn_moves = mover == S * PAWN;
    fifty_move_counter = (pawn_moves || m.captured != 0) ? 0 : fifty_move_counter + 1;
    toggle_key(key, psq_key(mover, from));

    ep_square = (pawn_moves && (to - from) * S == DOUBLE_STEP) ? from + 10 * S : 0;
    if (ep_square != 0) toggle_key(key, ep_keys[ep_square]);

    // The man that stands on the target square once the move is made. Most
    // moves take nothing, castle not and promote not (an en passant capture
    // has a captured pawn): one test passes them all by.
    int placed = mover;
    if ((m.captured | m.promotion | m.castling) != 0) {
        take_off_victim<S>(m, key);
        if (m.promotion != 0) {
            placed = S * m.promotion;
            piece_count_of<S>() += 1;
            pawn_count_of<S>() -= 1;
            material_of<S>() += piece_value[m.promotion] - piece_value[PAWN];
        } else if (m.castling != 0) {
            move_castling_rook<S>(m.castling, key);
        }
    }
    board[to] = placed;
    board[from] = EMPTY;
    men_mask_of<S>() ^= SQUARE_MASKS.bit[from] | SQUARE_MASKS.bit[to];

    toggle_key(key, psq_key(placed, to));
    if (mover == S * KING) king_square_of<S>() = to;

    side_to_move = -S;
    toggle_key(key, side_change_key);
    position_key = key;
}

template <int S> void put_back_victim(const HistoryRecord& r) {
    constexpr int THEM = -S;
    if (r.ep_victim > 0 && r.captured == PAWN) {
        board[r.to] = EMPTY;
        board[r.ep_victim] = THEM * PAWN;
        men_mask_of<THEM>() ^= SQUARE_MASKS.bit[r.ep_victim];
        pawn_count_of<THEM>() += 1;
        material_of<THEM>() += piece_value[PAWN];
    } else if (r.captured != 0) {
        board[r.to] = THEM * r.captured;
        material_of<THEM>() += piece_value[r.captured];
        men_mask_of<THEM>() ^= SQUARE_MASKS.bit[r.to];
        if (r.captured == PAWN)
            pawn_count_of<THEM>() += 1;
        else
            piece_count_of<THEM>() += 1;
    } else {
        board[r.to] = EMPTY;
    }
}

template <int S> void unmake_move_of(const HistoryRecord& r) {
    constexpr int BASE = home_rank_base<S>();
    const int mover = board[r.to];
    board[r.from] = mover;
    side_to_move = S;
    men_mask_of<S>() ^= SQUARE_MASKS.bit[r.from] | SQUARE_MASKS.bit[r.to];
    --square_move_count[r.to];
    --square_move_count[r.from];
    // As in make_move, one test for the moves that take, castle and promote not.
    if ((r.captured | r.castling | r.promotion) == 0) {
        board[r.to] = EMPTY;
        if (mover == S * KING) king_square_of<S>() = r.from;
        return;
    }
    put_back_victim<S>(r);

    if (r.castling == 1) {
        board[BASE + 8] = S * ROOK;
        board[BASE + 6] = EMPTY;
        men_mask_of<S>() ^= SQUARE_MASKS.bit[BASE + 8] | SQUARE_MASKS.bit[BASE + 6];
        castled_of<S>() = 0;
    } else if (r.castling == 2) {
        board[BASE + 1] = S * ROOK;
        board[BASE + 4] = EMPTY;
        men_mask_of<S>() ^= SQUARE_MASKS.bit[BASE + 1] | SQUARE_MASKS.bit[BASE + 4];
        castled_of<S>() = 0;
    }

    if (r.promotion != 0) {
        board[r.from] = S * PAWN;
        material_of<S>() += piece_value[PAWN] - piece_value[r.promotion];
        pawn_count_of<S>() += 1;
        piece_count_of<S>() -= 1;
    } else if (mover == S * KING) {
        king_square_of<S>() = r.from;
    }
}

}   // namespace

void make_move(int index) {
    const Move& m = move_stack[index];
    if (side_to_move == WHITE)
        make_move_of<WHITE>(m);
    else
        make_move_of<BLACK>(m);
}

void unmake_move() {
    --ply;
    const HistoryRecord& r = game_history[--history_count];
    ep_square = r.ep_square;
    position_key = HashKey{static_cast<uint32_t>(r.key_low), static_cast<uint32_t>(r.key_high)};
    fifty_move_counter = r.fifty;
    // The mover is the owner of the man on the to-square, whatever side is
    // to move now (a side change may have come between).
    if (board[r.to] > EMPTY)
        unmake_move_of<WHITE>(r);
    else
        unmake_move_of<BLACK>(r);
}

NullMoveUndo make_null_move() {
    NullMoveUndo saved{ep_square, position_key};
    side_to_move = -side_to_move;
    ep_square = 0;
    position_key.low ^= NULL_MOVE_KEY_MASK;
    fifty_move_counter += 1;
    return saved;
}

void unmake_null_move(const NullMoveUndo& saved) {
    position_key = saved.key;
    fifty_move_counter -= 1;
    side_to_move = -side_to_move;
    ep_square = saved.ep_square;
}

void hand_move_to_other_side() {
    side_to_move = -side_to_move;
    toggle_key(position_key, side_change_key);
    if (ep_square != 0) {
        toggle_key(position_key, ep_keys[ep_square]);
        ep_square = 0;
    }
}

int repetition_count() {
    // Inside a null-move line the counter runs ahead of the history; the
    // oldest record there is the first one.
    int first = history_count - fifty_move_counter;
    if (first < 0) first = 0;
    int count = 0;
    const uint32_t low = position_key.low;
    const uint32_t high = position_key.high;
    for (int i = first; i < history_count; ++i)
        if (static_cast<uint32_t>(game_history[i].key_low) == low &&
            static_cast<uint32_t>(game_history[i].key_high) == high)
            ++count;
    return count;
}

int move_is_legal(int index) {
    make_move(index);
    const int legal = mover_king_safe();
    unmake_move();
    return legal;
}
