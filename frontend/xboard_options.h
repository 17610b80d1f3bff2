// The engine-defined options of the xboard protocol (frontend/xboard_options.cpp
// holds their table): protover announces each with a "feature option" line,
// and the interface sets one with "option NAME=VALUE", a button with
// "option NAME".
#pragma once

// "MultiPV": the lines the analysis finds (1 to MULTIPV_LIMIT).
extern int xboard_lines;

// One feature option="..." line per option, with its current value.
void print_xboard_options();

// "option NAME[=VALUE]": `text` is what follows the command word.
void xboard_option(const char* text);
