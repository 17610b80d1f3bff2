// Text shared by the front ends and the tools: case folding and square
// names both ways.
#pragma once
#include "board/types.h"

void upper_case(char* text);
void lower_case(char* text);
char* square_name(int square, char* buffer);   // "e2"; "--" off the board; buffer of 3 chars
Square square_from_text(const char* text);     // upper-case "E2" -> 35, else 0
