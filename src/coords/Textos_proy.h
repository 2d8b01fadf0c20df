#pragma once
// Interface texts of the projections, by line number of the language sections. Until
// the language file is loaded here, the English texts answer.

// A line of the maps section (`TIdiomaMapas`).
const char* Texto_IdiomaMapas(int numero);
// The lines of the general section (`TIdiomaGPS`) that the projections show.
const char* Texto_IdiomaGPS_Proy(int numero);
