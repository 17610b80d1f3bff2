#include "search/tablebase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/board.h"
#include "board/makemove.h"
#include "board/position_bits.h"
#include "search/search_state.h"
#include "search/tt.h"

#ifdef VELMIRA_SYZYGY
#include <dirent.h>
#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/stat.h>
#include <tbprobe.h>
#include <unistd.h>
#endif

int syzygy_probe_depth = DEFAULT_SYZYGY_PROBE_DEPTH;
int syzygy_50_move_rule = 1;
int syzygy_probe_limit = DEFAULT_SYZYGY_PROBE_LIMIT;
void (*tablebase_note)(TablebaseNote kind, const char* text) = nullptr;
std::atomic<long long> tablebase_hits{0};
int search_probe_men = 0;

namespace {

std::string open_path;
std::string asked_path;   // the path of the last opening, whatever it found
int largest = 0;

// The root's moves that hold its best result: from, to and promotion.
constexpr int KEPT_LIMIT = 256;
Move kept[KEPT_LIMIT];
int kept_count = 0;
int ranked = 0;

}   // namespace

#ifdef VELMIRA_SYZYGY

#if defined(__SANITIZE_ADDRESS__)
// The library keeps its memory to the end of the process (its tb_free
// complains of tables it never mapped): the leak checker of a sanitizer
// build is told.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfathom.so"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace {

// The notes said since the path was set, one flag each.
std::atomic<bool> noted[NOTE_COUNT];

void note_once(TablebaseNote n, const char* text) {
    if (noted[n].exchange(true) || !tablebase_note) return;
    tablebase_note(n, text);
}

void forget_notes() {
    for (auto& n : noted) n = false;
}

int men_on_board() { return __builtin_popcountll(pos.men_masks.white_men | pos.men_masks.black_men); }

// Men up to which a position may be probed: the largest table, the limit.
int probe_men() { return largest < syzygy_probe_limit ? largest : syzygy_probe_limit; }

// A win, a loss: scores in a band below the mate scores, nearer to zero the
// farther from the root, so that the search prefers the shortest way into a
// won table position and the longest into a lost one.
constexpr int TABLE_WIN = 31000;

constexpr unsigned char WDL_MAGIC[4] = {0x71, 0xE8, 0x23, 0x5D};
constexpr unsigned char DTZ_MAGIC[4] = {0xD7, 0x66, 0x0C, 0xA5};
constexpr long long TABLE_SIZE_MODULUS = 64;   // a table file is 16 bytes more than a multiple of 64
constexpr long long TABLE_SIZE_REST = 16;

// The library may read past a damaged file's data and fault. A fault inside
// a call of it ends that call (and every later one: its state is unknown);
// any other fault goes to the handler that was there before.
std::atomic<bool> broken{false};
PER_THREAD sigjmp_buf* fault_exit = nullptr;
struct sigaction previous_segv, previous_bus;
bool handler_installed = false;

void on_fault(int signal, siginfo_t*, void*) {
    if (fault_exit) siglongjmp(*fault_exit, 1);
    sigaction(signal, signal == SIGSEGV ? &previous_segv : &previous_bus, nullptr);
}

// A fault may come from a stack that the library's recursion has
// exhausted: the handler runs on a stack of its own, one per thread, set up
// at the thread's first call.
constexpr size_t FAULT_STACK_BYTES = 256 * 1024;
PER_THREAD void* fault_stack = nullptr;   // the thread's, kept for its life

void prepare_fault_stack() {
    if (fault_stack) return;
    stack_t st;
    // a stack set up before (a sanitizer's) serves: the handler needs little
    if (sigaltstack(nullptr, &st) == 0 && !(st.ss_flags & SS_DISABLE)) {
        fault_stack = st.ss_sp;
        return;
    }
    st.ss_sp = std::malloc(FAULT_STACK_BYTES);
    st.ss_size = FAULT_STACK_BYTES;
    st.ss_flags = 0;
    if (st.ss_sp && sigaltstack(&st, nullptr) != 0)
        std::free(st.ss_sp);
    else
        fault_stack = st.ss_sp;
}

void install_fault_handler() {
    if (handler_installed) return;
    struct sigaction a;
    std::memset(&a, 0, sizeof a);
    a.sa_sigaction = on_fault;
    a.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&a.sa_mask);
    sigaction(SIGSEGV, &a, &previous_segv);
    sigaction(SIGBUS, &a, &previous_bus);
    handler_installed = true;
}

// Runs one call of the library; false when it faulted.
template <class Call> bool guarded(Call call) {
    if (broken) return false;
    prepare_fault_stack();
    sigjmp_buf here;
    if (sigsetjmp(here, 0) != 0) {
        fault_exit = nullptr;
        broken = true;
        note_once(NOTE_DAMAGED, "tablebases: a damaged table file; no more probes until the engine starts again");
        return false;
    }
    fault_exit = &here;
    call();
    fault_exit = nullptr;
    return true;
}

// The library writes its complaints itself, to standard output and error:
// its tb_free, which tb_init calls, fails to unmap the tables it has used
// and says so with perror. While it opens tables both go to /dev/null.
template <class Call> void quietly(Call call) {
    std::fflush(stdout);
    const int out = dup(STDOUT_FILENO), err = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    call();
    std::fflush(stdout);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        close(out);
    }
    if (err >= 0) {
        dup2(err, STDERR_FILENO);
        close(err);
    }
}

bool has_suffix(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
}

// What is wrong with a table file, or "" when it looks whole: its size and
// its first four bytes.
std::string fault_of(const std::string& file, const unsigned char* magic) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "not a readable file";
    if (st.st_size % TABLE_SIZE_MODULUS != TABLE_SIZE_REST) return "truncated (its size is no table's)";
    unsigned char head[4] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    const size_t got = f ? std::fread(head, 1, sizeof head, f) : 0;
    if (f) std::fclose(f);
    if (got != sizeof head) return "unreadable";
    if (std::memcmp(head, magic, sizeof head) != 0) return "not a Syzygy table (its first bytes are wrong)";
    return "";
}

// The first damaged table file in the path's directories ("" for none),
// with what is wrong with it; how many table files there are.
std::string damaged_file(const std::string& path, int& files) {
    files = 0;
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find(':', begin);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(begin, end - begin);
        begin = end + 1;
        DIR* d = folder.empty() ? nullptr : opendir(folder.c_str());
        if (!d) continue;
        std::string bad;
        while (const dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            const bool wdl = has_suffix(name, ".rtbw"), dtz = has_suffix(name, ".rtbz");
            if (!wdl && !dtz) continue;
            ++files;
            const std::string fault = fault_of(folder + "/" + name, wdl ? WDL_MAGIC : DTZ_MAGIC);
            if (!fault.empty()) {
                bad = folder + "/" + name + ": " + fault;
                break;
            }
        }
        closedir(d);
        if (!bad.empty()) return bad;
    }
    return "";
}

struct Probed {
    uint64_t white, black, kings, queens, rooks, bishops, knights, pawns;
    unsigned ep;
    bool white_to_move;
};

Probed probed_position() {
    const PositionBits p = position_bits();
    const Square ep = usable_en_passant_square();
    return Probed{p.white,
                  p.black,
                  p.of_type[KING],
                  p.of_type[QUEEN],
                  p.of_type[ROOK],
                  p.of_type[BISHOP],
                  p.of_type[KNIGHT],
                  p.of_type[PAWN],
                  ep != 0 ? static_cast<unsigned>(bit_of_square(ep)) : 0u,
                  pos.side_to_move == WHITE};
}

// The score of a table's result at this ply, and the bound it is.
struct TableScore {
    int score;
    int bound;
};

TableScore table_score(unsigned wdl) {
    const bool rule = syzygy_50_move_rule != 0;
    switch (wdl) {
        case TB_WIN: return {TABLE_WIN - tree.ply, BOUND_LOWER};
        case TB_LOSS: return {-TABLE_WIN + tree.ply, BOUND_UPPER};
        case TB_CURSED_WIN: return rule ? TableScore{1, BOUND_EXACT} : TableScore{TABLE_WIN - tree.ply, BOUND_LOWER};
        case TB_BLESSED_LOSS:
            return rule ? TableScore{-1, BOUND_EXACT} : TableScore{-TABLE_WIN + tree.ply, BOUND_UPPER};
        default: return {0, BOUND_EXACT};
    }
}

// The promotion piece of a move of the library.
int promotion_of(unsigned promotes) {
    switch (promotes) {
        case TB_PROMOTES_QUEEN: return QUEEN;
        case TB_PROMOTES_ROOK: return ROOK;
        case TB_PROMOTES_BISHOP: return BISHOP;
        case TB_PROMOTES_KNIGHT: return KNIGHT;
        default: return 0;
    }
}

TbRootMoves root_results;

// The best-ranked moves of the library's ranking, into `kept`.
void keep_best(const TbRootMoves& r) {
    int best = r.moves[0].tbRank;
    for (unsigned i = 1; i < r.size; ++i) best = r.moves[i].tbRank > best ? r.moves[i].tbRank : best;
    kept_count = 0;
    for (unsigned i = 0; i < r.size && kept_count < KEPT_LIMIT; ++i) {
        if (r.moves[i].tbRank != best) continue;
        const TbMove m = r.moves[i].move;
        Move& k = kept[kept_count++];
        k = Move{};
        k.from = square_of_bit(TB_MOVE_FROM(m));
        k.to = square_of_bit(TB_MOVE_TO(m));
        k.promotion = promotion_of(TB_MOVE_PROMOTES(m));
    }
}

TablebaseOpening last_opening = {TABLES_OPEN, 0, ""};

// The tables of the path, freshly opened.
TablebaseOpening reopen(const std::string& path) {
    forget_notes();
    install_fault_handler();
    int files = 0;
    const std::string bad = path.empty() ? "" : damaged_file(path, files);
    // damaged files, or none at all: the library is told of no path
    const std::string given = bad.empty() && files > 0 ? path : "";
    bool opened = false;
    quietly([&] { guarded([&] { opened = tb_init(given.c_str()); }); });
    largest = opened ? static_cast<int>(TB_LARGEST) : 0;
    open_path = largest > 0 ? path : "";
    search_probe_men = 0;
    if (!bad.empty()) return {TABLES_DAMAGED, 0, bad};
    if (broken) return {TABLES_BROKEN, 0, ""};
    if (!path.empty() && largest == 0) return {TABLES_NONE_FOUND, 0, ""};
    return {TABLES_OPEN, largest, ""};
}

}   // namespace

bool tablebases_built_in() { return true; }

TablebaseOpening open_tablebases(const std::string& path) {
    // tables open at this path stay open; a path that had none is looked at
    // again, and says something only when it has changed
    if (path == asked_path && (largest > 0 || broken)) return {TABLES_AS_BEFORE, largest, ""};
    const bool again = path == asked_path;
    asked_path = path;
    if (broken) return {TABLES_BROKEN, 0, ""};
    TablebaseOpening o = reopen(path);
    if (again && o.result == last_opening.result && o.bad_file == last_opening.bad_file)
        o.result = TABLES_AS_BEFORE;
    else
        last_opening = o;
    return o;
}

void rank_root_moves() {
    ranked = 0;
    tablebase_hits = 0;
    search_probe_men = broken ? 0 : probe_men();
    if (search_probe_men == 0) return;
    const int men = men_on_board();
    if (men > search_probe_men) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "tablebases: %d men on the board, the tables go up to %d; they are probed once men come off", men,
                      search_probe_men);
        note_once(NOTE_TOO_MANY_MEN, text);
        return;
    }
    if (castling_rights() != 0) {
        note_once(NOTE_CASTLING, "tablebases: no table holds a position with castling rights; searching without them");
        return;
    }
    const Probed p = probed_position();
    int ok = 0;
    bool by_distance = true;
    guarded([&] {
        ok = tb_probe_root_dtz(p.white, p.black, p.kings, p.queens, p.rooks, p.bishops, p.knights, p.pawns,
                               static_cast<unsigned>(pos.fifty_move_counter), 0, p.ep, p.white_to_move,
                               repetition_count() > 0, syzygy_50_move_rule != 0, &root_results);
        if (ok && root_results.size > 0) return;
        by_distance = false;
        ok = tb_probe_root_wdl(p.white, p.black, p.kings, p.queens, p.rooks, p.bishops, p.knights, p.pawns,
                               static_cast<unsigned>(pos.fifty_move_counter), 0, p.ep, p.white_to_move,
                               syzygy_50_move_rule != 0, &root_results);
    });
    if (ok && root_results.size == 0) return;   // mate or stalemate: no move to rank
    if (!ok) {
        if (!broken) note_once(NOTE_PROBE_FAILED, "tablebases: the root could not be probed; searching without them");
        return;
    }
    tablebase_hits += root_results.size;
    keep_best(root_results);
    ranked = kept_count > 0;
    // A ranking by distance holds the result on its own; by win, draw or
    // loss only, the search goes on probing while the root is won.
    if (ranked && (by_distance || root_results.moves[0].tbScore <= 0)) search_probe_men = 0;
}

int tablebase_cut(int alpha, int beta, int depth, int& score) {
    const int men = men_on_board();
    if (men > search_probe_men || (men == search_probe_men && depth < syzygy_probe_depth)) return 0;
    if (castling_rights() != 0) return 0;
    const Probed p = probed_position();
    unsigned wdl = TB_RESULT_FAILED;
    guarded([&] {
        wdl = tb_probe_wdl(p.white, p.black, p.kings, p.queens, p.rooks, p.bishops, p.knights, p.pawns, 0, 0, p.ep,
                           p.white_to_move);
    });
    if (wdl == TB_RESULT_FAILED) {
        if (!broken)
            note_once(NOTE_PROBE_FAILED, "tablebases: a probe failed (a table missing or damaged?); searching on");
        return 0;
    }
    tablebase_hits.fetch_add(1, std::memory_order_relaxed);
    const TableScore t = table_score(wdl);
    const bool cut = t.bound == BOUND_EXACT || (t.bound == BOUND_LOWER ? t.score >= beta : t.score <= alpha);
    if (!cut) return 0;
    score = t.score;
    tt_store(score, alpha, beta, depth, MovePair{0, 0});
    return 1;
}

#else

bool tablebases_built_in() { return false; }

TablebaseOpening open_tablebases(const std::string& path) {
    if (path == asked_path) return {TABLES_AS_BEFORE, 0, ""};
    asked_path = path;
    return {path.empty() ? TABLES_OPEN : TABLES_NOT_BUILT_IN, 0, ""};
}

void rank_root_moves() {
    ranked = 0;
    tablebase_hits = 0;
    search_probe_men = 0;
}

int tablebase_cut(int, int, int, int&) { return 0; }

#endif

const std::string& tablebase_path() { return open_path; }

int tablebase_largest() { return largest; }

int root_is_ranked() { return ranked; }

int root_move_kept(const Move& m) {
    for (int i = 0; i < kept_count; ++i)
        if (same_move(kept[i], m)) return 1;
    return 0;
}
