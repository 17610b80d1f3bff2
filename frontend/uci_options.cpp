#include "frontend/uci_options.h"

#include <cstdio>
#include <vector>

#include "board/book.h"
#include "board/tables.h"
#include "frontend/tablebase_text.h"
#include "search/multipv.h"
#include "search/strength.h"
#include "search/threads.h"

int hash_mib = DEFAULT_HASH_MIB;
int ponder_allowed = 0;
int move_overhead_ms = DEFAULT_MOVE_OVERHEAD_MS;
int threads_option = 1;
int multipv_option = 1;

namespace {

constexpr long long MIB = 1 << 20;
// The size of an entry the Hash figure counts in: the table's entries took
// 28 bytes when the 32 MiB default was set, and 32 MiB stays 1,198,372 of them.
constexpr long long HASH_ENTRY_BYTES = 28;

enum class Kind { SPIN, CHECK, BUTTON };

struct Option {
    const char* name;
    Kind kind;
    int default_value;   // a check: 0 false, 1 true
    int min, max;        // a spin's range
    int* value;          // nullptr for a button
    // Takes a new value that is in range; 0 when it could not be taken
    // (it has then said why, and nothing changed).
    int (*apply)(int value);
};

int resize_hash(int mib) {
    if (resize_tt(tt_entries_for(mib))) {
        clear_tables(TableClear::EVERY_PAGE);
        return 1;
    }
    info_string("no memory for a %d MiB hash table; the table stays at %d MiB", mib, hash_mib);
    return 0;
}

int clear_hash(int) {
    clear_tables();
    return 1;
}

int take_value(int) { return 1; }

// Options are set between searches only (lines that come during one wait).
int set_threads(int count) {
    set_search_threads(count);
    return 1;
}

const Option OPTIONS[] = {
    {"Hash", Kind::SPIN, DEFAULT_HASH_MIB, 1, 4096, &hash_mib, resize_hash},
    {"Clear Hash", Kind::BUTTON, 0, 0, 0, nullptr, clear_hash},
    {"Ponder", Kind::CHECK, 0, 0, 1, &ponder_allowed, take_value},
    {"Move Overhead", Kind::SPIN, DEFAULT_MOVE_OVERHEAD_MS, 0, 5000, &move_overhead_ms, take_value},
    {"Threads", Kind::SPIN, 1, 1, hardware_threads(), &threads_option, set_threads},
    {"MultiPV", Kind::SPIN, 1, 1, MULTIPV_LIMIT, &multipv_option, take_value},
    {"OwnBook", Kind::CHECK, 0, 0, 1, &book_enabled, take_value},
    {"Book Best Move", Kind::CHECK, 0, 0, 1, &book_best_move, take_value},
    {"UCI_LimitStrength", Kind::CHECK, 0, 0, 1, &strength_limit, take_value},
    {"UCI_Elo", Kind::SPIN, STRENGTH_FULL_ELO, STRENGTH_LOWEST_ELO, STRENGTH_FULL_ELO, &strength_setting, take_value},
};

// The endgame tables' options, offered when the engine can probe them.
const Option TABLE_OPTIONS[] = {
    {"SyzygyProbeDepth", Kind::SPIN, DEFAULT_SYZYGY_PROBE_DEPTH, 1, 100, &syzygy_probe_depth, take_value},
    {"Syzygy50MoveRule", Kind::CHECK, 1, 0, 1, &syzygy_50_move_rule, take_value},
    {"SyzygyProbeLimit", Kind::SPIN, DEFAULT_SYZYGY_PROBE_LIMIT, 0, 7, &syzygy_probe_limit, take_value},
};

// The numeric options in the order they are announced.
std::vector<const Option*> offered_options() {
    std::vector<const Option*> offered;
    for (const Option& o : OPTIONS) offered.push_back(&o);
    if (tablebases_built_in())
        for (const Option& o : TABLE_OPTIONS) offered.push_back(&o);
    return offered;
}

// The options whose value is a text (a file, a path), announced after the others.
struct TextOption {
    const char* name;
    const std::string& (*current)();   // the value in force, "" for none
    // Takes the new text; 0 when it could not (it has said why).
    int (*apply)(const std::string& text);
    bool tables;   // offered only when the engine can probe the endgame tables
};

int open_book(const std::string& file) {
    const BookLoad result = load_book(file);
    if (result != BOOK_LOADED) {
        info_string("BookFile %s: %s; no book", printable(file).c_str(), book_load_text(result));
        return 0;
    }
    if (!file.empty()) info_string("BookFile %s: %d entries", printable(file).c_str(), book_entry_count());
    return 1;
}

int open_tables(const std::string& path) {
    const TablebaseOpening o = open_tablebases(path);
    const std::string failure = tablebase_failure(o);
    if (!failure.empty()) {
        info_string("SyzygyPath %s: %s; no tables", printable(path).c_str(), printable(failure).c_str());
        return 0;
    }
    if (!path.empty() && o.result == TABLES_OPEN)
        info_string("SyzygyPath %s: tables of up to %d men", printable(path).c_str(), o.largest);
    return 1;
}

const TextOption TEXT_OPTIONS[] = {
    {"BookFile", book_file, open_book, false},
    {"SyzygyPath", tablebase_path, open_tables, true},
};

bool offered(const TextOption& o) { return !o.tables || tablebases_built_in(); }

const TextOption* find_text_option(const std::string& name) {
    for (const TextOption& o : TEXT_OPTIONS)
        if (offered(o) && same_name(name, o.name)) return &o;
    return nullptr;
}

// The text of "value ...": the words as given; UCI's "<empty>" stands for none.
std::string option_text(const std::string& text) { return text == "<empty>" ? "" : text; }

std::string shown_text(const std::string& text) { return text.empty() ? "<empty>" : text; }

const Option* find_option(const std::string& name) {
    for (const Option* o : offered_options())
        if (same_name(name, o->name)) return o;
    return nullptr;
}

// The value text read for the option's kind; 0 (and why, said) when it is none.
int parse_value(const Option& o, const std::string& text, int has_value, int& value) {
    if (o.kind == Kind::BUTTON) return 1;
    if (!has_value || text.empty()) {
        info_string("%s needs a value; nothing changed", o.name);
        return 0;
    }
    if (o.kind == Kind::CHECK) {
        if (same_name(text, "true") || same_name(text, "false")) {
            value = same_name(text, "true");
            return 1;
        }
        info_string("%s takes true or false, not %s; nothing changed", o.name, shown(text).c_str());
        return 0;
    }
    long long n;
    if (!read_number(text, n)) {
        info_string("%s takes a whole number, not %s; nothing changed", o.name, shown(text).c_str());
        return 0;
    }
    if (n < o.min || n > o.max) {
        info_string("%s must lie in %d..%d, not %s; nothing changed", o.name, o.min, o.max, shown(text).c_str());
        return 0;
    }
    value = static_cast<int>(n);
    return 1;
}

}   // namespace

int tt_entries_for(int mib) { return static_cast<int>(mib * MIB / HASH_ENTRY_BYTES); }

void print_uci_options() {
    for (const Option* option : offered_options()) {
        const Option& o = *option;
        switch (o.kind) {
            case Kind::SPIN:
                std::printf("option name %s type spin default %d min %d max %d\n", o.name, o.default_value, o.min,
                            o.max);
                break;
            case Kind::CHECK:
                std::printf("option name %s type check default %s\n", o.name, o.default_value ? "true" : "false");
                break;
            case Kind::BUTTON: std::printf("option name %s type button\n", o.name); break;
        }
    }
    for (const TextOption& o : TEXT_OPTIONS)
        if (offered(o)) std::printf("option name %s type string default %s\n", o.name, shown_text(o.current()).c_str());
}

void uci_setoption(const Words& words, size_t first) {
    size_t value_at = first;
    while (value_at < words.size() && words[value_at] != "value") ++value_at;
    const std::string name =
        first < words.size() && words[first] == "name" ? join_words(words, first + 1, value_at) : "";
    if (name.empty()) {
        info_string("setoption needs a name; nothing changed");
        return;
    }
    const TextOption* t = find_text_option(name);
    if (t) {
        t->apply(option_text(value_at < words.size() ? join_words(words, value_at + 1, words.size()) : ""));
        return;
    }
    const Option* o = find_option(name);
    if (!o) {
        info_string("unknown option %s; nothing changed", shown(name).c_str());
        return;
    }
    int value = 0;
    if (!parse_value(*o, join_words(words, value_at + 1, words.size()), value_at < words.size(), value)) return;
    if (o->value && *o->value == value && o->kind != Kind::BUTTON) return;
    if (o->apply(value) && o->value) *o->value = value;
}
