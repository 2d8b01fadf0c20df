#pragma once
// The route search over one road network: TDadesCamiCurt is the request, TArbolCamino2
// one pass of a label-setting shortest-path search (cost from the start, no estimate
// of the rest), pruned by a corridor of boxes around a guide route or, on long trips,
// by an ellipse around both ends and a bound on the distance still to go. A pass with
// the start heading and the road options is tried first, then one without either.

#include "base/Dstring.h"
#include "coords/Punt_coords.h"
#include "data/Polilinea_coords.h"
#include "routing/Candidatos_camino.h"
#include "routing/Pseudo_red.h"

#include <cstdint>
#include <vector>

class TCjtoPolilineasCoords;
class TInterfazAlternativasRuta;
class TMonitorProc;
class TRedMapa;
class TRuta;

// What the user chose for road routes: "Rutas"/"Algorithm_Shortest_Route" (1 time,
// other distance), "Rutas"/"Params_Shortest_Route" (allowed roads) and
// "TiempoReal"/"Vehicle_Type" (the speed cap).
struct TOpcionesRuta {
    int algoritmo = 1;
    int parametros = 31;
    int vehiculo = 2;

    static TOpcionesRuta De_Config();
    bool Por_Tiempo() const { return algoritmo == 1; }
    // Metres a second of the vehicle.
    double Velocidad_Maxima() const;
};

// Bits of the allowed roads.
enum : int {
    Via_Peaje = 1,
    Via_Autopista = 2,
    Via_Ferry = 4,
    Via_Peatonal = 8,
    Via_Sin_Asfaltar = 16,
    Via_Cerrada = 32,
    Via_Camiones = 64,
};

struct TDadesCamiCurt {
    TPuntoCoord inicio;
    double rumbo_inicio = -1;
    double distancia_referencia = -1;
    TPuntoCoord fin;
    double umbral_carretera = 40.0;
    int32_t anticipacion = 20;
    TPuntoCoord inicio_trabajo, fin_trabajo;
    TMonitorProc* monitor = nullptr;
    TCjtoPolilineasCoords* mapa_debug = nullptr;
    TPuntoCoord inicio_red, fin_red;
    TRuta* ruta = nullptr;
    TInterfazAlternativasRuta* alternativas = nullptr;
    DString error;
    uint8_t fuera_inicio = 0, construida = 0, fuera_fin = 0;

    TOpcionesRuta opciones = TOpcionesRuta::De_Config();
    // What the last search did: the pass that found the path (0 none), the cost of
    // the path, the nodes settled and the most candidates held at once.
    int pasada = 0;
    float coste = 0;
    int64_t asentados = 0;
    int max_candidatos = 0;
};

// A route's geometry with one box per segment.
class TPolilineaCoordsCajas {
public:
    // From the route's waypoints, no segment longer than 40 km; false under 2 points.
    bool Crea(TRuta& ruta, double margen);
    void Calcula_Cajas(double margen);
    // The box that strictly holds the point: the hint, else the first of at most 101
    // from just before it; -1 when none.
    int Busca_Caja(const TPuntoCoord& c, int pista) const;

    TPolilineaCoords polilinea;
    std::vector<TRectCoordf> cajas;
};

namespace camino {

// Whether a link may be used with the allowed roads (all but bits 5 and 6 ignored
// when `ignora`).
bool Via_Permitida(int velocidad, int categoria, bool camiones, bool ignora, int parametros);

} // namespace camino
