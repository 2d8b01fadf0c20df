#pragma once
// Delimited text files read into a track or a waypoint set: one point per line,
// values in columns cut at separator characters and mapped to fields, coordinates
// in a chosen projection and datum.

#include "base/Dstring.h"

#include <string>
#include <vector>

class TAvisosLectura;
class TBalizas;
class TCampos;
class TProyeccion;
class TVolGPS;

// The field ids of the two coordinate columns.
constexpr int Campo_Importa_X = 2502;
constexpr int Campo_Importa_Y = 2503;

// Cuts the line at any of the separators, keeping empty values so that columns
// keep their places; with secondary separators each non-empty value is cut again
// and its empty parts dropped.
void Separa_Campos_Linea(const char* linea, std::vector<std::string>& valores, const char* separadores,
                         const char* secundarios = nullptr);

// The whole file as text; false when it cannot be opened.
bool Lee_Texto_Importa(const char* fichero, std::string& texto);

// What the column dialog chose and in which system the coordinates are written.
struct TOpcionesImportaTexto {
    const TCampos* campos = nullptr; // one field id per column (-1: not imported)
    std::string separadores, secundarios;
    // Track only: a line without usable coordinates starts a new segment.
    bool corta_tramos = true;
    const TProyeccion* proyeccion = nullptr;
    int datum = 0;
};

// Each line with both coordinates further than 1e-8 from 0 becomes a point of the
// track, which gets the file's name with the extension "trk". A line whose
// coordinates do not read is left out and warned of by its number.
void Importa_Track_Texto(const char* fichero, const std::string& texto, const TOpcionesImportaTexto& o,
                         TVolGPS& track, TAvisosLectura& avisos);
// Each line with both coordinates becomes a waypoint of the set; quotes around a
// value are dropped and the altitude (707) and coordinates accept a decimal comma.
// Blank lines are passed over; a line whose coordinates do not read, or lie off the
// globe, is left out and warned of by its number.
void Importa_Balizas_Texto(const std::string& texto, const TOpcionesImportaTexto& o, TBalizas& balizas,
                           TAvisosLectura& avisos);
