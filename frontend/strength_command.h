// The strength setting at the console ("ELO", "ELO 1400", "ELO MAX") and
// on the command line (--elo N); the protocols set it through their options.
#pragma once

// The figure of an ELO argument in any case: an Elo (0 for full
// strength, as "MAX" is), or -1 when the text is no figure.
int read_strength_figure(const char* text);

// The console line, upper-cased: 1 when it is the ELO command, which it
// carries out (sets the setting and shows it, or shows it alone).
int console_strength_command(const char* line);
