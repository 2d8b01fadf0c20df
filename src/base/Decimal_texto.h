#pragma once
// A number of a text that need not end in a zero byte, a point for the decimals, read
// as DString::A_Double() reads it: strtod's value (Dstring.cpp).

#include <string_view>

double Texto_a_Double(std::string_view text);
