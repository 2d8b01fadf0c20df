#pragma once
// Interface texts of the coordinate subsystem, by section and line number of the
// language file. Until the language file is loaded here, the English texts answer.

// A line of the general section ("Pentaloc", `TIdiomaGPS`).
const char* Texto_IdiomaGPS(int numero);
