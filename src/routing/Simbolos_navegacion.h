#pragma once
// What a manoeuvre code gives the driver: the symbol picture inside
// "navigation.zip", the voice file of its instruction word and the voice files that
// announce a manoeuvre and the distance to it. The files lie below the folder of the
// setting "Directorios"/"IconosBalizas_Tot_2"; voices in its "sounds/current".

#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

class TBaliza;

// The symbol name of the code and its instruction word; null when none.
const char* Nombre_Simbolo_Maniobra(int32_t codigo);
const char* Palabra_Maniobra(int32_t codigo);

// The path ("FOLDER/navigation.zip/NAME.bmp"); false, the path untouched, when the code
// has no symbol.
bool Simbolo_Navegacion(int32_t codigo, DString& ruta);
// The voice file of the code's instruction word; false when none.
bool Texto_Navegacion(int32_t codigo, DString& ruta);
// Appends the voice files of the manoeuvre; false when it has none.
bool Sonidos_Maniobra(int32_t codigo, Vector<DString>& sonidos);
// Appends the voice files that say the distance in metres.
bool Sonidos_Distancia(double metros, Vector<DString>& sonidos);
// The waypoint's symbol file from its manoeuvre code (its symbol number), the icon
// cache cleared; unchanged when the code has no symbol.
void Asigna_Simbolo_Maniobra(TBaliza& baliza);
