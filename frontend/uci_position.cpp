#include "frontend/uci_position.h"

#include <cstring>
#include <vector>

#include "board/board.h"
#include "board/keys.h"
#include "board/makemove.h"
#include "board/movegen.h"
#include "board/tables.h"
#include "frontend/movetext.h"
#include "frontend/setup.h"
#include "search/ordering.h"
#include "search/strength.h"

namespace {

constexpr char STARTPOS[] = "startpos";

// What the last good "position" command set up.
std::string base = STARTPOS;   // "startpos", or the FEN's fields joined by blanks
// Holds only moves that were accepted after base, so the list can be replayed from it.
std::vector<std::string> played;

// Squares are numbered ten to a rank, with a1 at 21: e4 gives 5 + 10 * (3 + 2) = 55 and h8 gives
// 98. 0 stands for text that is no square.
int parse_square(const char* text) {
    if (text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return 0;
    return (text[0] - 'a' + 1) + 10 * (text[1] - '1' + 2);
}

// UCI's promotion letters: n, b, r, q in lower case only; -1 for any other.
int uci_promotion(char c) {
    const int piece = promotion_of_letter(c, 1);
    return piece != 0 && c == PROTOCOL_PIECE_LETTERS[piece] ? piece : -1;
}

// Plays a legal move given in UCI notation; 0 when it is none.
int play_uci_move(const std::string& text) {
    if (pos.history_count >= MAX_GAME_PLIES) return 0;
    const int index = find_uci_move(text);
    if (index < 0) return 0;
    play_move(index);
    return 1;
}

// The base on the board, every move of the list played; 0 when the base is refused.
int set_up(const std::string& fen_or_start, const std::vector<std::string>& moves) {
    if (fen_or_start == STARTPOS)
        set_initial_position();
    else if (!place_fen_position(fen_or_start.c_str()))
        return 0;
    // The result can be ignored: the list is either empty or played, whose moves were accepted
    // before.
    for (const std::string& m : moves) play_uci_move(m);
    return 1;
}

// A new base is a new game as far as the tables go: nothing learned in
// another position guides the search of this one.
void forget_search() {
    clear_tables();
    std::memset(tree.pv_table, 0, sizeof tree.pv_table);
}

}   // namespace

void uci_new_game() {
    restart_random();   // the same keys as at start-up
    new_game();
    strength_new_game();
    clear_tables(TableClear::EVERY_PAGE);
    std::memset(tree.pv_table, 0, sizeof tree.pv_table);
    base = STARTPOS;
    played.clear();
}

int find_uci_move(const std::string& text) {
    if (text.size() != 4 && text.size() != 5) return -1;
    const int from = parse_square(text.c_str());
    const int to = parse_square(text.c_str() + 2);
    const int promotion = text.size() == 5 ? uci_promotion(text[4]) : 0;
    if (from == 0 || to == 0 || promotion < 0) return -1;
    generate_moves();
    const int index = find_generated_move(from, to, promotion);
    if (index < 0 || (tree.move_stack[index].promotion != 0) != (promotion != 0)) return -1;
    const int legal = move_is_legal(index);
    return legal ? index : -1;
}

void uci_position(const Words& words, size_t first) {
    size_t i = first;
    while (i < words.size() && words[i] != STARTPOS && words[i] != "fen") ++i;
    if (i == words.size()) {
        info_string("position needs startpos or fen; the position stays as it was");
        return;
    }
    if (i > first) info_string("ignored: %s", shown(join_words(words, first, i)).c_str());
    std::string new_base = STARTPOS;
    if (words[i++] == "fen") {
        size_t end = i;
        while (end < words.size() && words[end] != "moves") ++end;
        new_base = join_words(words, i, end);
        if (const char* fault = fen_fault(new_base)) {
            info_string("malformed FEN (%s): %s; the position stays as it was", fault, shown(new_base).c_str());
            return;
        }
        i = end;
    }
    const size_t junk = i;
    while (i < words.size() && words[i] != "moves") ++i;
    if (i > junk) info_string("ignored: %s", shown(join_words(words, junk, i)).c_str());
    if (!set_up(new_base, {})) {
        info_string(
            "illegal position (a king missing or too many, more than 16 men a side, a pawn on rank 1 "
            "or 8, or the side not to move in check): %s; the position stays as it was",
            shown(new_base).c_str());
        set_up(base, played);
        return;
    }
    if (new_base != base) forget_search();
    base = new_base;
    played.clear();
    for (++i; i < words.size(); ++i) {
        if (pos.history_count >= MAX_GAME_PLIES) {
            info_string("the game record is full after %zu moves; the position keeps them", played.size());
            return;
        }
        if (!play_uci_move(words[i])) {
            info_string("illegal move %s after %zu moves; the position keeps the moves before it",
                        shown(words[i]).c_str(), played.size());
            return;
        }
        played.push_back(words[i]);
    }
}
