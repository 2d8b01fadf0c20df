#pragma once
// The sources a factory feeds into the levels of a fast vector map: a table of the
// work folder opened through its IMP file, or a vector map held by the factory, each
// with the identifier of its first polyline, a layer filter, the highest level it
// goes to and, for the road network, the truck and speed bytes of its records.
// Transfiere_Elemento_Lista hands one source to the writer for some levels and rows.

#include "base/Dstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCapaPolilineas;
class TCjtoPolilineasCoords;
class TMapaVectorialFastCreator;
class TMonitorProc;
class TProyeccion;

struct TMapaListaParaMPVF {
    // The display name: the vector map's name when the item has one, else the file's.
    DString Nombre() const;

    std::string fichero;
    // Not owned; used in place of the file when set.
    TCjtoPolilineasCoords* mapa = nullptr;
    DString nombre_mapa;
    int filtro_capa = -1;
    int nivel_maximo = 10000;
    // Negative: the running identifier at the first transfer.
    int32_t primer_id = -1;
    // Not owned; one byte per table record: 0 a road closed to trucks; the speed.
    const std::vector<uint8_t>* camiones = nullptr;
    const std::vector<uint8_t>* velocidades = nullptr;
};

class TListaMapaListaParaMPVF {
public:
    TMapaListaParaMPVF& Anyade_Archivo(const std::string& fichero, int filtro_capa, int nivel_maximo);
    TMapaListaParaMPVF& Anyade_Mapa(TCjtoPolilineasCoords& mapa, const DString& nombre);

    std::vector<std::unique_ptr<TMapaListaParaMPVF>> items;
};

// Layer ids, each once, in the order they were added.
class TListaCapas {
public:
    void Anyade(int id);
    bool Contiene(int id) const;

    std::vector<int32_t> ids;
};

// How many polylines and points of each layer one level took.
class TStatsCapaLevels {
public:
    void Suma(int id_capa, const TCapaPolilineas* capa, int puntos);
    // "   capa=ID   nv=N  np=P    (NAME)" per layer, in the order first met.
    void Texto(DString& texto) const;

    struct TStatUnaCapa {
        int32_t id;
        DString nombre;
        int32_t polilineas = 0, puntos = 0;
    };
    std::vector<TStatUnaCapa> capas;
};

// What stays the same over one transfer pass.
struct TPasoTransferencia {
    TMapaVectorialFastCreator& escritor;
    int primer_nivel, ultimo_nivel, primera_fila, ultima_fila;
    TMonitorProc* monitor;
    const TListaCapas& excluidas;
    TListaCapas& huerfanas;
    // Metres; 0 or below: no reduction.
    double tolerancia;
    TProyeccion* proyeccion;
    TStatsCapaLevels* estadisticas;
};

// Hands the item's polylines to the writer: identifiers from its first id (set from
// `siguiente_id` the first time), excluded layers skipped, polylines no longer than
// the tolerance dropped and the others reduced, a table's road records given their
// speed, lanes, ferry or parking flag and elevations, chart polylines without names
// from level 2; layers the writer's tree lacks listed as orphans. `siguiente_id` ends
// one past the item's last identifier. False with the error when a table cannot be read.
bool Transfiere_Elemento_Lista(TPasoTransferencia& paso, TMapaListaParaMPVF& item, int32_t& siguiente_id,
                               DString& error);
