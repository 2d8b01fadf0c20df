#pragma once
// The program's version in the forms other parts compare and publish, from the
// version text of the build.

#include <cstdint>

// The build's version text (the project version, "major.minor.patch").
const char* Version_Texto();

// The leading number of a version text times 100, rounded ("6.51.i" gives 651).
int32_t Version_Numero(const char* text);
int32_t Version_Numero();

// build = version number × 65536 plus the code of what follows the second ".";
// flags = 0x10000000 plus the two build options of this program (2 and 4).
void Version_Build(const char* text, int32_t& build, int32_t& flags);
void Version_Build(int32_t& build, int32_t& flags);
