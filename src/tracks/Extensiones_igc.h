#pragma once
// The three-letter codes of IGC B-record extensions that the program reads with
// their units: the unit each carries in the file, how many of its columns hold
// whole units (a wider field carries the rest as implied decimals) and the factor
// from that unit to the base unit of the track-point field it fills.

#include <string_view>

struct TExtensionIGC {
    char Codigo[4];
    // Whole-unit columns at the code's standard width, a sign column included; the
    // columns beyond them are decimals. -1: an integer of any width, as the program
    // writes its own codes.
    int Enteros;
    // Decimals whatever the width (the tenths of the vertical speeds); -1 none.
    int Decimales_Fijos;
    // From the file unit to the base unit of field values (m/s, radians, metres).
    double Factor;
    // The file unit as the runner prints it.
    const char* Unidad;
};

// The entry of a code, null for a code the table does not hold.
const TExtensionIGC* Busca_Extension_IGC(std::string_view codigo);
// The implied decimals of a field of the code that is `ancho` columns wide; 0 for
// no entry.
int Decimales_Extension_IGC(const TExtensionIGC* extension, int ancho);
