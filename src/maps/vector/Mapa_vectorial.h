#pragma once
// TMapaVectorial: the vector map a chart holds for every vector file but fast maps:
// a zone that is also edited and saved, with the shape attributes of a table beside
// the file, a label layer for its named points, its road networks, and files of
// other formats read and written through a loader.

#include "coords/Punt_coords.h"
#include "maps/vector/Zonas_mapa.h"

#include <memory>
#include <optional>

class TCapasPolilineas;
class TFicheroULX;
class TVectorMapLoader;

class TMapaVectorial : public TZonaMapa {
public:
    explicit TMapaVectorial(TElementoGPS* chart);
    ~TMapaVectorial() override;

    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Zone files as a zone; other files read whole with the projection of a ".PRJ"
    // beside them (geographic degrees on the working datum without one).
    bool Abre_Cabecera(const char* fichero, DString& error, TMonitorProc* monitor, TPolilineaCoords* contorno,
                       bool solo_cabecera) override;
    bool Abre_Con_Proyeccion(const char* fichero, TProyeccion& proyeccion, int datum, DString& error,
                             TMonitorProc* monitor, int dato) override;
    // Whether Abre_Cabecera reads the file in a projection of its own: a zone file, or
    // a file with a readable ".PRJ" beside it.
    static bool Nombra_Proyeccion(const char* fichero);
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // The table's records bound to the polylines in order; false without a table.
    bool Lee_DBF(const DString& nombre, TMonitorProc* monitor);
    // The table opened before the file is read: the polyline hook binds each record
    // as its polyline comes (Lee_Registro); those it leaves are bound after the read.
    bool Abre_DBF(const DString& nombre, TMonitorProc* monitor);
    // Record `registro` bound to the polyline, its values applied (layer, name, one
    // way, style) and its layer linked.
    void Lee_Registro(TPolilineaCoords& p, int registro);
    // Binds every polyline (only those without a record with `solo_sin_registro`).
    void Aplica_DBF(TMonitorProc* monitor, bool solo_sin_registro = false);
    // Each polyline's visibility from the condition on its record; a polyline
    // without a record keeps its own.
    void Aplica_Condicion_Visible(const DString& condicion, TMonitorProc* monitor);
    void Crea_Capa_Labels();
    void Calcula_Escala() { escala_inversa = polilineas.Densidad(); }
    void Vacia_Redes();
    // The first polyline, in set order, that holds the position; -1 when none.
    int Poligono_En(const TPuntoCoord& c);
    // The whole file is read (not its header only).
    bool Cargado() const { return cargado_; }

    // The layers and the projection a chart's calibration gives: the layers take the
    // place of the file's own on every read (the polylines linked to them by id), the
    // projection that of a ".PRJ".
    bool Lee_Capas_Calibracion(TFicheroULX& f, DString& error) override;
    void Pon_Proyeccion_Calibracion(const TProyeccion& proyeccion, int datum) override;

    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    int64_t Memoria_Usada(bool recalcula) override;
    TCjtoPolilineasCoords* Polilineas() override { return &polilineas; }
    bool Contiene_Punto(const TPuntoCoord& c, TProyeccion* proyeccion) override;
    bool Tiene_Red() override;
    // Polylines and sets as a zone takes them; a track becomes one polyline per
    // segment and is deleted, a track segment one polyline (the segment stays), a
    // route one polyline and is deleted.
    bool Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error) override;
    // With a plug-in file kept open: a changed polyline is written into it, a
    // deleted one deleted from it, and the chart is marked modified, not the map.
    bool Polilinea_Modificada(TElementoGPS* hijo) override;
    bool Borra_Polilinea(TElementoGPS* hijo) override;
    void Marca_Modificado() override;
    // A shapefile holds one table for all its layers: none is deleted.
    bool Permite_Borrar_Capa() override { return !fichero.Es_Extension("SHP"); }
    void Borra_Capa(TElementoGPS* capa, bool con_polilineas) override;

    std::unique_ptr<TVectorMapLoader> cargador;
    std::unique_ptr<TRedesMapaMPV> redes_mapa;
    // Set before a file read through GDAL is opened: only the shapes whose box
    // holds the position are read, each bound to its own table record (a partial
    // map, not to be saved over its file).
    std::optional<TPuntoCoord> solo_en_punto;

private:
    // A DGN sheet with the code table "default.cod" beside it ("LEVEL CODE" a line):
    // each element's level (its layer's name) becomes the layer code, contour
    // heights the lines' altitude.
    void Aplica_Codigos_DGN(const TStringNomFitx& nombre);
    void Enlaza_Capas_Calibracion();
    // The record bound to the polyline and its values applied.
    void Vincula_Registro(TPolilineaCoords& p, int registro);

    std::unique_ptr<TCapasPolilineas> capas_calibracion_;
    std::unique_ptr<TProyeccion> proyeccion_calibracion_;
    int datum_calibracion_ = -1;

    // The map's table as a new one of that name, one record per polyline in set
    // order, its columns as they were.
    bool Copia_Tabla(const DString& nombre, DString& error);

    bool cargado_ = false;
    // The polylines' `id_externo` are their table records.
    bool registros_propios_ = false;
};
