#pragma once
// What the two network builders share: road records with their geometry, the copy
// of routable polylines into roads, line ends with their road lists, the split of
// the nodes into cells, the writing of nodes, links and unions into the cells
// (Step 9), the packing into compact links, and the turn-word editors.

#include "coords/Punt_coords.h"
#include "coords/Punto_proy.h"
#include "routing/Red_mapa.h"

#include <cstdint>
#include <memory>
#include <vector>

class DString;
class TCjtoPolilineasCoords;
class TMonitorProc;
class TPolilineaCoords;

// A failure of a build step; Crea turns it into its error text.
struct TErrorCreacionRed {
    const char* texto;
};

class TCarretera2 {
public:
    virtual ~TCarretera2() = default;
    virtual void Inicializa(TPolilineaCoords& p);

    int32_t id = -1;
    float longitud = 0;
    int32_t inicio = -1, fin = -1;
    uint8_t sentido_unico = 0;
    uint8_t categoria = 0;
    int8_t velocidad = 0;
    uint8_t peaje = 0, principal = 0, camiones = 1, conector = 0;
    int64_t id_origen = 0;
    std::unique_ptr<TPolilineaCoords> geometria;
};

using TCarreteras = std::vector<std::unique_ptr<TCarretera2>>;

class TCarretera3 : public TCarretera2 {
public:
    void Inicializa(TPolilineaCoords& p) override;
    // Thins the points closer than the squared tolerance; keeps both ends.
    void Simplifica(double t2);
    void Anyade_Corte(int i);
    // Splits the geometry at the marked vertices; the pieces are appended.
    void Aplica_Cortes(TCarreteras& carreteras);

    TPuntoCoord p_inicio, p_fin;
    float rumbo_inicio = 0, rumbo_fin = 0;
    std::vector<int32_t> cortes;
};

class TExtremoLinea {
public:
    virtual ~TExtremoLinea() = default;
    virtual bool Esta_Absorbido() const { return false; }
    int Num_Carreteras() const { return int(carreteras.size()); }

    TPuntoCoord posicion;
    int64_t id_cruce = 0;
    std::vector<int32_t> carreteras;
    uint8_t frontera = 0;
};

using TExtremos = std::vector<std::unique_ptr<TExtremoLinea>>;

// A joint's road count is a signed byte: it refuses a 128th road.
constexpr int Max_Carreteras_Extremo = 127;

// Road lists of line ends.
void Anyade_Carretera(TExtremoLinea& e, int32_t carretera);
void Quita_Carretera_En(TExtremoLinea& e, int posicion);
int Posicion_Carretera(const TExtremoLinea& e, int32_t carretera);
void Cambia_Carretera(TExtremoLinea& e, int32_t vieja, int32_t nueva);

void Asigna_Extremo(TCarretera2& c, int32_t nodo, bool cerca_inicio);
int32_t Otro_Extremo(const TCarretera2& c, int32_t nodo);
bool Transitable_Desde(const TCarretera2& c, int32_t nodo);

// The key line ends are ordered by.
using TClaveExtremo = float (*)(const TExtremoLinea& e);
float Clave_Latitud(const TExtremoLinea& e);
float Clave_Longitud(const TExtremoLinea& e);
void Ordena_Extremos(TExtremos& extremos, int primero, int ultimo, TClaveExtremo clave);

void Recorta_Celdas(TRedMapa& red, TExtremos& extremos, bool partir, TMonitorProc* monitor, int limite);
void Parte_Celda(TCeldaNodos& a, TCeldaNodos& b, TExtremos& extremos, bool fuerza_latitud);

// Step 9: nodes, links and unions into the network's cells; consumes the line ends.
void Graba_Uniones(TRedMapa& red, TExtremos& extremos, const TCarreteras& carreteras, TMonitorProc* monitor, int datum);
// Full links into compact ones where they fit; unions and extra bytes appended.
void Compacta_Red(TRedMapa& red);
int Compacta_Nodo(uint8_t* registro, int32_t nodo);

// Turn editors on a node whose links are still full.
void Prohibe_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida);
void Obliga_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida);
void Restringe_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida);
void Marca_Giro(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida);
// Bifurcations: salida1 the middle element (-1 none), salida2 the exit.
void Marca_Bifurcacion(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida1, int32_t salida2);
void Marca_Salida(TRedMapa& red, int32_t nodo, int32_t llegada, int32_t salida1, int32_t salida2);

class TRedCreatorBase {
public:
    virtual ~TRedCreatorBase() = default;

    // Step 1: one road per routable polyline of the level (-1 all).
    void Copia_Vectores(TCjtoPolilineasCoords& datos, TCarreteras& carreteras, TMonitorProc* monitor, int nivel,
                        double tolerancia2, bool copia_geometria);

    int32_t offset_id = 0;
    TRectCoord filtro;
};
