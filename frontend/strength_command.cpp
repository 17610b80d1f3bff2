#include "frontend/strength_command.h"

#include <cstdio>
#include <cstring>

#include "search/strength.h"

namespace {

constexpr char COMMAND_WORD[] = "ELO";
constexpr int FIGURE_DIGITS = 6;   // more than any Elo: the figure cannot overflow

int is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) ++p;
    return p;
}

// The text without trailing blanks matches `word` (upper case) in any case.
int is_word(const char* text, const char* word) {
    size_t i = 0;
    for (; word[i]; ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != word[i]) return 0;
    }
    return *skip_blanks(text + i) == '\0';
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
    int value = 0, digits = 0;
    for (; *text >= '0' && *text <= '9'; ++text, ++digits)
        if (digits < FIGURE_DIGITS) value = value * 10 + (*text - '0');
    if (digits == 0 || *skip_blanks(text) != '\0') return -1;
    return digits > FIGURE_DIGITS ? STRENGTH_FULL_ELO : value;
}

int console_strength_command(const char* line) {
    const size_t length = std::strlen(COMMAND_WORD);
    if (std::strncmp(line, COMMAND_WORD, length) != 0 || (line[length] && !is_blank(line[length]))) return 0;
    const char* argument = skip_blanks(line + length);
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
