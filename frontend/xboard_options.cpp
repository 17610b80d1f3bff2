#include "frontend/xboard_options.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "board/book.h"
#include "board/tables.h"
#include "frontend/uci_text.h"
#include "search/multipv.h"
#include "search/strength.h"
#include "search/tablebase.h"

int xboard_lines = 1;

namespace {

enum class Kind { BUTTON, CHECK, SPIN, STRING, FILE, PATH };

struct Option {
    const char* name;
    Kind kind;
    int min, max;                   // a spin's range
    int* number;                    // a check's value (0 or 1) or a spin's; nullptr for the other kinds
    const std::string& (*text)();   // a string's, file's or path's value; nullptr for the other kinds
    // Takes a new value (a number in range, or the text; a text option
    // keeps it itself); 0 when it refused it (it has said why, and nothing
    // changed).
    int (*apply)(int number, const std::string& text);
};

int clear_hash(int, const std::string&) {
    clear_tables();
    return 1;
}

int take_value(int, const std::string&) { return 1; }

int open_book(int, const std::string& file) {
    const BookLoad result = load_book(file);
    if (result == BOOK_LOADED) return 1;
    std::printf("telluser BookFile %s: %s; no book\n", file.c_str(), book_load_text(result));
    return 0;
}

// One row per option, in the order protover announces them.
const Option OPTIONS[] = {
    {"Clear Hash", Kind::BUTTON, 0, 0, nullptr, nullptr, clear_hash},
    {"MultiPV", Kind::SPIN, 1, MULTIPV_LIMIT, &xboard_lines, nullptr, take_value},
    {"OwnBook", Kind::CHECK, 0, 1, &book_enabled, nullptr, take_value},
    {"BookFile", Kind::FILE, 0, 0, nullptr, book_file, open_book},
    {"Book Best Move", Kind::CHECK, 0, 1, &book_best_move, nullptr, take_value},
    {"UCI_LimitStrength", Kind::CHECK, 0, 1, &strength_limit, nullptr, take_value},
    {"UCI_Elo", Kind::SPIN, STRENGTH_LOWEST_ELO, STRENGTH_FULL_ELO, &strength_setting, nullptr, take_value},
};

// The endgame tables' options (their path comes with egtpath), offered
// when the engine can probe them.
const Option TABLE_OPTIONS[] = {
    {"SyzygyProbeDepth", Kind::SPIN, 1, 100, &syzygy_probe_depth, nullptr, take_value},
    {"Syzygy50MoveRule", Kind::CHECK, 0, 1, &syzygy_50_move_rule, nullptr, take_value},
    {"SyzygyProbeLimit", Kind::SPIN, 0, 7, &syzygy_probe_limit, nullptr, take_value},
};

std::vector<const Option*> offered_options() {
    std::vector<const Option*> offered;
    for (const Option& o : OPTIONS) offered.push_back(&o);
    if (tablebases_built_in())
        for (const Option& o : TABLE_OPTIONS) offered.push_back(&o);
    return offered;
}

const char* kind_word(Kind k) {
    switch (k) {
        case Kind::BUTTON: return "-button";
        case Kind::CHECK: return "-check";
        case Kind::SPIN: return "-spin";
        case Kind::STRING: return "-string";
        case Kind::FILE: return "-file";
        case Kind::PATH: return "-path";
    }
    return "";
}

bool takes_text(Kind k) { return k == Kind::STRING || k == Kind::FILE || k == Kind::PATH; }

std::string trimmed(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && isspace(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && isspace(static_cast<unsigned char>(s[end - 1]))) --end;
    return s.substr(begin, end - begin);
}

const Option* find_option(const std::string& name) {
    for (const Option* o : offered_options())
        if (name == o->name) return o;
    return nullptr;
}

constexpr size_t NUMBER_CHARS_LIMIT = 12;   // sign and digits of an option's figure

// The number a check or spin takes from `value` (a decimal integer with an
// optional sign and nothing after it); false when it is none.
bool number_of(const Option& o, const std::string& value, int& number) {
    long long n;
    if (value.size() > NUMBER_CHARS_LIMIT || !read_number(value, n)) return false;
    const long long low = o.kind == Kind::CHECK ? 0 : o.min, high = o.kind == Kind::CHECK ? 1 : o.max;
    if (n < low || n > high) return false;
    number = static_cast<int>(n);
    return true;
}

}   // namespace

void print_xboard_options() {
    for (const Option* option : offered_options()) {
        const Option& o = *option;
        std::printf("feature option=\"%s %s", o.name, kind_word(o.kind));
        if (o.kind == Kind::CHECK) std::printf(" %d", *o.number);
        if (o.kind == Kind::SPIN) std::printf(" %d %d %d", *o.number, o.min, o.max);
        if (takes_text(o.kind)) std::printf(" %s", o.text().c_str());
        std::printf("\"\n");
    }
}

void xboard_option(const char* text) {
    const std::string words = trimmed(text);
    const size_t equals = words.find('=');
    const std::string name = trimmed(words.substr(0, equals));
    const Option* o = find_option(name);
    if (!o) {
        std::printf("Error (unknown option): %s\n", name.c_str());
        return;
    }
    const std::string value = equals == std::string::npos ? "" : trimmed(words.substr(equals + 1));
    int number = 0;
    if (o->kind == Kind::BUTTON) {
        o->apply(0, value);
        return;
    }
    if (takes_text(o->kind)) {
        o->apply(0, value);
        return;
    }
    if (equals == std::string::npos || !number_of(*o, value, number)) {
        std::printf("Error (bad option value): option %s\n", words.c_str());
        return;
    }
    if (o->apply(number, value)) *o->number = number;
}
