#pragma once
// TMapaVectorialBase: the abstract vector map through which a chart opens, draws and
// queries its vector part, whatever the file. TPolylineInterator: the cursor of a
// walk over the polylines of one layer.

#include "app/view/Servicio_mapas_vectoriales.h"
#include "base/Temps.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/raster/Parte_vectorial.h"

#include <cstdint>
#include <memory>

class IDC3D;
class TCapaPolilineas;
class TCapasPolilineas;
class TCjtoPolilineasCoords;
class TFicheroULX;
class TPolilineaCoords;
class TProyeccion;

// A walk over the polylines of one layer.
class TPolylineInterator {
public:
    TPolylineInterator() = default;
    ~TPolylineInterator();
    TPolylineInterator(const TPolylineInterator&) = delete;
    TPolylineInterator& operator=(const TPolylineInterator&) = delete;

    TPolilineaCoords* actual = nullptr;
    int64_t posicion = 0;
    TCapaPolilineas* capa = nullptr;
    int32_t flag = 0;
    uint8_t propia = 0;
};

class TMapaVectorialBase : public TParteVectorial {
public:
    TMapaVectorialBase(uint8_t tipo, TElementoGPS* padre) : TParteVectorial(tipo, padre) {}

    // --- Element operations every vector map shares ---
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;

    // --- The vector map's own operations ---
    virtual TCapasPolilineas& Capas() = 0;
    virtual TCapasPolilineas* Capas_Secundarias() { return nullptr; }
    virtual double Escala() = 0;
    virtual TProyeccion& Proyeccion() = 0;
    virtual bool Vacio() = 0;
    virtual void Pon_Escala(double escala) = 0;
    virtual TCjtoPolilineasCoords* Polilineas() { return nullptr; }
    // The polylines held in memory move; a map without them cannot be moved.
    bool Desplaza_Metros(double este, double norte) override;
    virtual bool Tiene_Escala() { return false; }
    // With an address index, the index answers.
    int Busca_GeoCode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int a, int b, DString& error) override;
    virtual void Recalcula_Extremos(TMonitorProc* monitor) { (void)monitor; }
    virtual bool Abre_Con_Proyeccion(const char* fichero, TProyeccion& proyeccion, int datum, DString& error,
                                     TMonitorProc* monitor, int opcion);
    virtual bool Contiene_Punto(const TPuntoCoord& c, TProyeccion* proyeccion);
    virtual bool Acepta_Datum() { return true; }
    virtual bool Permite_Borrar_Capa() { return true; }
    // The layer out of its tree; with `con_polilineas` its polylines go too.
    virtual void Borra_Capa(TElementoGPS* capa, bool con_polilineas) { (void)capa, (void)con_polilineas; }
    virtual bool Primera_Polilinea_Capa(int id, TRectCoord& rect, TPolilineaCoords*& polilinea,
                                        TMonitorProc* monitor);
    // A walk over the layer's polylines: the first, then each next; false when none.
    virtual bool Polilineas_Capa(TCapaPolilineas* capa, int flag, TPolylineInterator& it);
    virtual bool Siguiente_Polilinea_Capa(TPolylineInterator& it);
    virtual bool Visible_En_3D() { return false; }
    // The map in the 3-D view; only maps shown in 3-D draw anything.
    virtual void Pinta_3D(IDC3D& dc) { (void)dc; }
    // Named point features of the layer (or under it) near the point, nearest first.
    virtual void Puntos_Cercanos(const TPuntoCoord& c, int id_capa, VectorP<TGeoCode>& resultado)
    {
        (void)c, (void)id_capa, (void)resultado;
    }

    // The datum named in the file at its position becomes the map's; false with
    // the language's unknown-datum line and the name.
    bool Lee_Datum(TFicheroULX& f, DString& error);

    // Datum index of the map's own coordinates; bit 0 of the flags: a road network.
    int32_t datum = -1;
    int32_t flags_mapa = 0;
    TTempsUTC fecha_creacion;
    double periodo = 0;
    DString nota;
    // An import that yields no elements is an error for the owning chart.
    uint8_t requiere_elementos = 1;
    // The address index of the file, when it has one.
    std::unique_ptr<TIndiceGeoCodesMPVF> indice_geocodes;
};
