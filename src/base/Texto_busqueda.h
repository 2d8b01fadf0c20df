#pragma once
// The form in which the case- and accent-blind searches compare texts.

#include <string>
#include <string_view>
#include <vector>

// Accented vowels and Ñ plain, the apostrophe, hyphen and underscore blanks, ASCII
// upper case. `mapa` receives for each byte of the result the index of the byte it
// comes from, then the text's length.
std::string Texto_Busqueda(std::string_view t, std::vector<int>* mapa);
