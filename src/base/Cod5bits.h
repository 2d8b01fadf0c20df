#pragma once
// Reversible text code of letters and digits, five bits per symbol, for passing
// bytes as one URL parameter.

class DString;

// length -1: bytes is a NUL-terminated text. An empty input leaves code unchanged.
bool Codifica_Cod5bits(const void* bytes, DString& code, int length = -1);
// The bytes of a code, followed by a zero byte; returns their number, 0 when the
// code is not valid.
int Decodifica_Cod5bits(const char* code, DString& bytes);

// The two halves: upper-case hexadecimal digits to symbols and back.
bool Hex_A_Cod5bits(const char* hex, DString& code);
bool Cod5bits_A_Hex(const char* code, DString& hex);
