#pragma once
// What the readers of a zone's text formats share, and the pieces of them that stand
// alone: German text maps (Zonas_mapa_dbx.cpp), GML (Zonas_mapa_gml.cpp) and OpenAir
// airspaces (Espacios_aereos.cpp).

#include "base/Dstring.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class TCapasPolilineas;
class TFicheroULX;
class TPolilineaCoords;
class TPuntoGrados;

// One line of a text map as UTF-8 (a line that is not valid UTF-8 was written in
// Windows-1252), blank lines and ";" comments passed over; its number from 1, 0 at
// the end of the file.
int Lee_Linea_Mapa_Texto(TFicheroULX& f, DString& linea);

// The text without the blanks and tabs at either end.
std::string_view Recorta(std::string_view t);
// The text cut at every separator, empty pieces kept; at most `maximo` pieces (the
// last one holds the rest), 0 for no limit.
std::vector<std::string_view> Corta(std::string_view t, char separador, size_t maximo = 0);
// The number at the start of the text (after blanks), false when there is none.
bool Lee_Numero_Inicio(std::string_view t, double& valor);

// A colour in its stored form, 0x00BBGGRR.
constexpr uint32_t Color_RGB(int r, int g, int b)
{
    return uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}

// A layer a text format gives its zone: line and fill in that colour (an unset
// colour leaves both unset), hidden beyond that scale (0: no limit).
struct TCapaFijaTexto {
    int32_t id;
    uint32_t color;
    double escala_max;
};
// The layers appended in order to the tree, each visible, with that opacity.
void Anyade_Capas_Fijas(TCapasPolilineas& capas, std::initializer_list<TCapaFijaTexto> lista, float opacidad);

// --- German text maps ---
// Coordinate units a degree (not the exact 2^32/360 that the format suggests).
constexpr double Divisor_DBX = 11930464.71;
// Latitude and longitude from two coordinate fields, and the altitude when one is
// given (read, not kept by the maps).
bool Lee_Punto_DBX(std::string_view latitud, std::string_view longitud, const std::string_view* altitud,
                   TPuntoGrados& punto);
// The point moved by two coordinate differences.
bool Lee_Delta_DBX(std::string_view latitud, std::string_view longitud, TPuntoGrados& punto);
// The layer of a line or an area by its type code; other codes leave it as it is.
void Capa_Linea_DBX(TPolilineaCoords& p, int codigo);
void Capa_Area_DBX(TPolilineaCoords& p, int codigo);
