#pragma once
// Evaluator of arithmetic formulas written as text: each step computes one
// operator or function from the numbers beside it and writes the result back
// into the text ("%f", six decimals) until one number is left.

// Functions cos and sin (radians); then * and / left to right; then + and - left
// to right; then the comparisons ==, <=, >=, <, > (1 or 0). Parentheses group.
// A name counts as 0; an empty text gives 0.
double Evalua_Formula(const char* text);
