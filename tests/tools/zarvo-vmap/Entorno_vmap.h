#pragma once
// What the zarvo-vmap subcommands share: polylines as WKT in longitude and latitude,
// and polyline sets read and written by extension: ".pls" the set's stream, ".csv"
// the columns ID, LAYER, KIND, NAME, WKT with a header line (its layers from a ".vlay"
// file of the same name beside it, when there is one).

#include "Runner.h"
#include "base/Monitor_proc.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Parser_dbf.h"
#include "maps/vector/Polilineas.h"

#include <string>
#include <string_view>

namespace vmap_runner {

// Prints each step's main text as a long operation announces it or goes on with it.
class TMonitorPasos : public TMonitorProc {
public:
    void Pon_Total(int n) override;
    void Avanza(int n = 1) override;

private:
    // The text, when it changed since last shown.
    void Muestra();

    DString ultimo;
};

// The field catalogue, the vector-map library, the datum list, language texts and
// projections of the program folder, WGS 84 as the working datum; false with the
// error.
bool Instala(std::string& error);

// The polyline's points as WKT: POINT for kind 9, POLYGON (one ring a part) for
// kind 3, MULTILINESTRING for a line in parts, else LINESTRING.
std::string Wkt(const TPolilineaCoords& p);
// POINT, LINESTRING, MULTILINESTRING or POLYGON into the points and parts; the kind
// is set from the geometry when `pon_tipo`. False with the error.
bool Lee_Wkt(std::string_view wkt, TPolilineaCoords& p, bool pon_tipo, std::string& error);

bool Lee_Cjto(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error);
bool Graba_Cjto(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error);

// Fast vector maps (Cmd_fast.cpp): ".mpvf" or ".vmap", letter case ignored; the map
// read whole but for its cells; one element of a cell as WKT in longitude and latitude.
bool Es_Mapa_Fast(const std::string& fichero);
bool Abre_Fast(const std::string& fichero, TMapaVectorialFast& mapa, std::string& error);
std::string Wkt_Celda(TMapaVectorialFast& mapa, const TDibVect& g, int i);

// The dBase forms of no value: a number of asterisks, the date 00000000.
bool Es_Nulo(const TCampoDBF& c, const DString& t);

// Editable vector maps (Cmd_zonas.cpp): zone files ".zna" and ".mpv", German text
// maps ".dbx", GML ".gml", OpenAir ".txt" and the files of the built-in loaders
// (".shp", ".dxf", ".dgn", ".tab", ".mif"), read through the editable map.
bool Es_Mapa_Editable(const std::string& fichero);
// The extension in lower case, without its dot.
std::string Extension(const std::string& f);
// As a chart opens it: the header read, then the whole map.
bool Abre_Editable(const std::string& fichero, TMapaVectorial& mapa, std::string& error);
// A layer file of the input's name with the extension "vlay" beside it gives the set
// its layers, their icons found in its folder; nothing without one.
bool Lee_Capas_Vecinas(const std::string& fichero, TCjtoPolilineasCoords& cjto, std::string& error);
// kind, version, datum, extent, layers, polylines, labels and fields lines.
int Info_Editable(const std::string& fichero);
// ID LAYER KIND NAME WKT, then with `con_campos` NAME=VALUE of the record's columns.
int Dump_Editable(const std::string& fichero, bool con_campos);
// Opened, then saved by the output's extension; exports on the datum named.
int Convert_Editable(const std::string& entrada, const std::string& salida, const std::string& datum);

} // namespace vmap_runner
