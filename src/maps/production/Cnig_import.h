#pragma once
// The CNIG map factory: the DGN sheets of a planimetry and an altimetry folder, a
// base vector map and per-sheet river maps written as one fast vector map in five
// levels, level 0 in strips of latitude. THusoHojasCnig is the sheet list
// ("hojas.txt": the UTM zone and extent of each sheet); Transfiere_Vectores the
// rules every source passes on its way to the writer.

#include "base/Dstring.h"
#include "maps/production/Teleatlas_import.h"

#include <cstdint>
#include <string>
#include <vector>

class TCjtoPolilineasCoords;
class TMapaVectorialFastCreator;
class TMonitorProc;
class TProyeccion;
class TRectCoord;

struct THusoHojaCnig {
    DString nombre;
    int32_t huso_planim = 0, huso_altim = 0;
    bool tiene_extension = false;
    double lat_a = 0, lat_b = 0, lon_a = 0, lon_b = 0;
    bool en_planim = false, en_altim = false;
};

class THusoHojasCnig {
public:
    // "hojas.txt" of the folder: one sheet a line, tab-separated code, zone, two
    // latitudes and two longitudes, and the altimetry zone; the first empty line ends
    // it. False with "Error en hojas.txt" or "Error!!!" (a line of one word).
    bool Lee_Hojas(const std::string& carpeta, DString& error);
    // The sheet of a file named with one leading character and the sheet code; -1.
    int Busca_Hoja(const std::string& fichero) const;
    // The zone of the folder's kind, the sheet marked as met there; -1 when not listed.
    int Marca_Hoja(const std::string& fichero, bool altimetria);
    // The four digits after the leading character, 0 without.
    static int Numero_Hoja(const std::string& fichero);
    bool Tiene_Extension(const std::string& fichero) const;
    // The sheet's overlap with the band: its latitude and longitude ranges meet it.
    bool Dentro(const std::string& fichero, double sur, double norte, double oeste, double este) const;
    void Pon_Extension(const std::string& fichero, const TRectCoord& rect);
    // "Hojas no encontradas PLANIM: ..." and "... ALTIM: ..." lines for the listed
    // sheets with an extent that were not met.
    void Informe_No_Encontradas(std::string& log) const;

    std::vector<THusoHojaCnig> hojas;
};

// DGN sheet names: "dgn", "d01"-"d04", "z01"-"z04".
bool Es_Archivo_DGN(const std::string& fichero);
// The IMP text of a sheet copy in a UTM zone: "European 1950" unless the zone is
// below 29 or the sheet is 1110 or 1111 ("WGS84").
std::string Texto_IMP_Hoja(const std::string& dgn, int zona);

// Polylines of layer 318 with several points get one point polyline per point.
void Separa_Multipuntos(TCjtoPolilineasCoords& cjto);
// Named point labels (kind 9, or a single point; of the label layer, -1 any), from
// the last to the first, give their name to the first other unnamed polyline of the
// layer (-1 any) with a vertex at most `distancia` metres away (0: the same
// position), and go. With `salta_k` names beginning "K." stay labels.
void Asigna_Etiquetas(TCjtoPolilineasCoords& cjto, int capa, int capa_etiquetas, bool salta_k, double distancia);

// The polylines handed to the writer for the levels and rows: thinned to the
// tolerance (too short ones dropped, a 2-point one of no length kept as a point),
// depth lines (278, 279) given negative heights, contours (`curvas`) sorted by height
// into 60/63, 1061 + 1062 and 1051, river layers dropped without `rios`, 280 never,
// labels limited to a scale from their font, 1050 handed as 1051 or 1052.
void Transfiere_Vectores(TMapaVectorialFastCreator& escritor, TCjtoPolilineasCoords& cjto, int primer_nivel,
                         int ultimo_nivel, int primera_fila, int ultima_fila, TMonitorProc* monitor,
                         double tolerancia, TProyeccion* proyeccion, bool curvas, bool rios);

// What a job reads from its parameter file (or the defaults without one).
struct TParametrosCnig {
    std::string planim, levels, rios, temp, aux, output;
    double lat1 = 36.0, lon1 = -10.0, lat2 = 44.0, lon2 = 4.5;
    int pinceladas = 8;
    std::string nom_output = "EspañaCNIG.mpvf", mapa_base = "spain.mpv";
    int ncapas1 = 1;
};
bool Lee_Parametros_CNIG(const char* fichero, TParametrosCnig& p, DString& error);

// The whole job; with `resultado` the output map is listed there. False with the
// error; the log beside the output tells the steps.
bool Crea_Mapa_CNIG(TMonitorProc* monitor, const char* parametros, DString& error,
                    TResultadoFabrica* resultado = nullptr);
