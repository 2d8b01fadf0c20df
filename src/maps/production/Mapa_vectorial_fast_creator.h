#pragma once
// TMapaVectorialFastCreator: writes a fast vector map file from polylines held in
// memory: the header with the layer tree, then level after level its header, cell
// offset table and encoded cells. The file is written through a temporary and only
// takes its name when everything was written.

#include "base/Nom_fitx.h"
#include "maps/production/Capa_vectorial_fast_creator.h"
#include "maps/production/Tabla_capas14.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <functional>
#include <memory>
#include <vector>

class TCjtoPolilineasCoords;
class TParamsCreateVect;
class TPolilineaCoords;
struct TDatosExtraPolilinea;

// Whether a level of middle scale s takes the polyline: its class (0 to 9) and its
// layer visible at s, and s below its own maximum scale when that is above 0.01.
bool Visible_En_Nivel(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& p, double s);
// The points of the polylines of the set that a level of middle scale s takes.
int64_t Puntos_Visibles(TCjtoPolilineasCoords& cjto, double s);

class TMapaVectorialFastCreator : public TMapaVectorialFast {
public:
    explicit TMapaVectorialFastCreator(TElementoGPS* padre);
    // A map not finished by Escribe_Mapa leaves no file.
    ~TMapaVectorialFastCreator() override;

    // Opens the file and writes the header and level 0's header; every level is
    // made with its cells. False with the error when the parameters hold no level,
    // the layer ids cannot be renumbered or the file cannot be created.
    bool Crea_Cabecera(const char* fichero, const TRectCoord& extension, const TProyeccion& proyeccion,
                       DString& error, TParamsCreateVect& parametros);
    // Adds the polyline to the levels first..last (negative: 0 and the last) at which
    // its class, its layer and its own scale limit show it; answers how many.
    int Anyade_Polilinea(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& p, int32_t indice, int primer_nivel,
                         int ultimo_nivel, int primera_fila, int ultima_fila, const TDatosExtraPolilinea* extra);
    void Ordena_Nivel(int nivel, TMonitorProc* monitor, int primera_fila, int ultima_fila,
                      const std::vector<int32_t>& orden);
    // Writes (the header of a level above 0 with its first band and) the cells of the
    // rows, then frees them.
    bool Escribe_Nivel(int nivel, TMonitorProc* monitor, int primera_fila, int ultima_fila, DString& error);
    // Writes every level and the ".mpvf_stats" text beside the map, then gives the
    // file its name; after banded writing only the last step. `llena`, when given,
    // fills level i just before it is written. False with the error when any write
    // failed, and then no map file is left.
    bool Escribe_Mapa(TMonitorProc* monitor, DString& error, const std::function<void(int)>& llena = {});
    // Every polyline of the sets into the levels as Anyade_Polilinea over all levels
    // puts them (numbered by its record, else by its place among all), ordered by the
    // layers in `orden`, and the map written. Each form is projected once and kept
    // while a level to come needs it; a level is filled, its cells sized first, and
    // written before the next is filled, which then takes the memory freed.
    bool Escribe_Cjtos(const std::vector<TCjtoPolilineasCoords*>& cjtos, const std::vector<int32_t>& orden,
                       DString& error);
    // The road-network and address-index sections of the statistics text (none kept).
    void Texto_Estadisticas_Redes(DString& texto) const;

    int Num_Niveles() const { return int(niveles_creacion.size()); }
    TNivelFastCreator& Nivel(int i) const { return *niveles_creacion[size_t(i)]; }
    int Modo_Celdas() const { return modo_celdas; }

    // Not owned; set after the header step.
    TParamsCreateVect* parametros = nullptr;
    DString fuente_datos;
    TStringNomFitx fichero_embebido;
    int64_t offset_tabla_niveles = 0;
    bool por_bandas = false;
    TTablaCapas14 tabla_capas;

private:
    // Whether level i takes the polyline (see Anyade_Polilinea), and the form it takes:
    // 0 every point, 1 the thinned ones.
    bool Toma_Nivel(TCjtoPolilineasCoords& cjto, const TPolilineaCoords& p, int i, bool adelgazada,
                    int& forma) const;
    void Escribe_Campos_Cabecera(TFicheroULX& f);
    // Fields 13 to 15: the networks present, the section length, the section.
    void Escribe_Redes(TFicheroULX& f, bool con_red);
    void Escribe_Indice_Geocodes(TFicheroULX& f);
    bool Escribe_Nivel_Entero(int i, TMonitorProc* monitor, DString& error);
    bool Escribe_Cabecera_Nivel(int i);
    bool Falla(DString& error, const DString& motivo);
    bool Cierra_Fichero(DString& error);

    std::vector<std::unique_ptr<TNivelFastCreator>> niveles_creacion;
    bool acabado = false;
};
