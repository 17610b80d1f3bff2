#include "frontend/strength_command.h"

#include <cstdio>

#include "board/text.h"
#include "search/strength.h"

namespace {

constexpr char COMMAND_WORD[] = "ELO";
constexpr long long FIGURE_LIMIT = 1000000;   // far above any Elo: a longer figure is read as full strength

// The text without trailing blanks matches `word` (upper case) in any case.
int is_word(const char* text, const char* word) {
    const char* after = after_word(text, word);
    return after != nullptr && *skip_blanks(after) == '\0';
}

void show_strength() {
    if (strength_elo())
        std::printf("Fuerza= %d Elo\n", strength_elo());
    else
        std::printf("Fuerza= completa (%d Elo)\n", STRENGTH_FULL_ELO);
}

}   // namespace

int read_strength_figure(const char* text) {
    text = skip_blanks(text);
    if (is_word(text, "MAX")) return 0;
    long long value = 0;
    // digits alone: no sign
    if (*text < '0' || *text > '9' || !read_decimal(text, FIGURE_LIMIT, value) || *skip_blanks(text) != '\0') return -1;
    return value > STRENGTH_FULL_ELO ? STRENGTH_FULL_ELO : static_cast<int>(value);
}

int console_strength_command(const char* line) {
    const char* after = after_word(line, COMMAND_WORD);
    if (after == nullptr) return 0;
    const char* argument = skip_blanks(after);
    if (*argument) {
        const int figure = read_strength_figure(argument);
        if (figure < 0) {
            std::printf("Uso: ELO N (de %d a %d), ELO 0 o ELO MAX = fuerza completa\n", STRENGTH_LOWEST_ELO,
                        STRENGTH_FULL_ELO);
            return 1;
        }
        set_strength(figure);
    }
    show_strength();
    return 1;
}
