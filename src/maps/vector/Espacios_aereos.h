#pragma once
// OpenAir airspace files: the records of the text read into one polyline an airspace,
// its outline from points, arcs and circles, its class as the layer, its floor and
// ceiling in metres in its style (`nivel`, `altura`) and its fill colour. The zone
// that holds them is read in TZonaMapa::Lee_Espacios_Aereos.

#include "base/Dstring.h"
#include "data/Polilinea_coords.h"

#include <memory>
#include <string_view>
#include <vector>

class TPuntoGrados;

// Layers of the airspace classes; low class A to D airspaces move to the last one.
constexpr int32_t Capa_Restringido = 10020;
constexpr int32_t Capa_CTR = 10010;
constexpr int32_t Capa_Clase_A = 10031;
constexpr int32_t Capa_Clase_D = 10034;
constexpr int32_t Capa_Peligro = 10050;
constexpr int32_t Capa_Prohibido = 10060;
constexpr int32_t Capa_Baja = 10040;
// A floor below this many feet moves a class A to D airspace to Capa_Baja.
constexpr double Pies_Capa_Baja = 555;
// The ceiling kept for "UNL" (unlimited): flight level 999.
constexpr double Metros_Ilimitado = 999 * 100 * 0.3048;

struct TEspacioAereo {
    // The AC and AN texts as the file gives them.
    DString clase;
    DString nombre;
    // Named by the class, the AN text and the whole AL and AH lines.
    std::unique_ptr<TPolilineaCoords> polilinea;
};

// "45:30:00 N 006:15:30 E", degrees, minutes and optional seconds (below 60); the
// blank before each hemisphere letter may be missing. False when it does not read or
// lies off the globe.
bool Lee_Coordenada_OpenAir(std::string_view texto, TPuntoGrados& punto);
// A floor or ceiling in metres: feet unless "m" follows the number, "FL" flight
// levels, "GND" and "SFC" 0, "UNL" Metros_Ilimitado; a reference after the value
// ("MSL", "AMSL", "AGL") is passed over. False when it does not read or lies beyond
// the altitudes a file can carry.
bool Lee_Altitud_OpenAir(std::string_view texto, double& metros);
// Every airspace of the file in order. Records that do not read are named by their
// line in the warning (the error text of a read that succeeds), and airspaces left
// without an outline by the line of their AC record; false with the error when the
// file cannot be opened, holds no airspace or none is left.
bool Lee_Fichero_OpenAir(const DString& nombre, std::vector<TEspacioAereo>& espacios, DString& error);
