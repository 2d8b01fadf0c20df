#pragma once
// TRelieve: one relief layer of the document, the element through which an
// elevation grid is opened, shown, saved and asked for ground altitudes. It holds
// its grid and the grid's display chart (a raster chart calibrated on the grid whose
// image is the coloured elevation picture).

#include "app/view/Servicio_relieves.h"

#include "drawing/Objetos_idc.h"
#include "maps/raster/Undo_raster.h"

#include <memory>
#include <vector>

class TMapa;
class TPartePared;
class TPropietarioUndo;
class TQuadProy;
class Tdem;
class Ttin;

class TRelieve : public TInterfazRelieve {
public:
    explicit TRelieve(TElementoGPS* padre);
    ~TRelieve() override;

    // --- Element operations
    void Pinta(IDC& dc, int modo, int64_t sub1, int64_t sub2, void* opciones) override;
    // The layer's name.
    void Texto_Info(DString& texto, int sub1, int sub2, int reservado) override;
    // The text after a "|" that follows the first character, else the whole name.
    void Retorna_Nombre(DString& texto) override;
    void Vacia() override;
    bool Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    bool Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) override;
    // Opens by extension; the options are those of the grid ("/nobits", "/nofilter").
    bool Abre_Ex(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                 const char* parametro) override;
    // Not new with a grid; with a landscape, new while it holds nothing.
    bool Es_Vacio() override;
    void Cambia_Datum(int datum_anterior, int datum_nuevo) override;
    // The layer's context menu as the 2-D view shows it.
    bool Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado) override;
    bool Retorna_Val_Campo_Global(int id, TValCampo& valor, bool unidades_base, bool con_unidad) override;
    bool Calcula_Extension(TRectCoord& rect) override;
    bool Calcula_Extension_Proyectada(TExtensionProyectada& extension) override;
    void Retorna_Campos(TCampos& campos) override;
    bool Admite_Visible() override { return true; }
    bool Esta_Modificado() override;
    // The lines of the landscape changed as well.
    void Marca_Modificado() override;
    bool Carga(TMonitorProc* monitor) override;
    bool Retorna_Proyeccion(TProyeccion& proyeccion) override;
    // Into a vector map (type 10 or 20): the grid's contour lines every 100 m, as
    // level lines on the working datum; false without a grid or for another type.
    bool Copia_En(int tipo, TElementoGPS* destino) override;
    // The same lines at any step into an editable vector map.
    bool Curvas_Nivel(TElementoGPS& destino, double intervalo, TMonitorProc* monitor, DString& error) override;

    // --- The document's relief interface
    bool Contiene_Coord(const TPuntoCoord& c) override { return Contiene_Coord(c, false, false); }
    bool Es_Rejilla() override { return dem_ != nullptr; }
    void Pon_Carga_En_Hilo(bool en_hilo) override { carga_en_hilo_ = en_hilo; }
    void Perfil_Linea(const TPuntoCoord& a, double altitud_a, const TPuntoCoord& b, double altitud_b,
                      TPolilineaCoords& perfil, bool no_inferior) override;
    void Altitudes_Polilinea(TPolilineaCoords& polilinea) override { Pon_Alturas_Polilinea(polilinea); }
    TElementoGPS* Chart() override;
    void Pinta_Fondo(IDC_ZarvoGPS& dc, int num_capas) override { Pinta_Sombreado(dc, num_capas); }
    void Pinta_Lineas(IDC_ZarvoGPS& dc) override { Pinta_Recuadro(dc); }
    int64_t Memoria_Usada() override { return Memoria_Dem(); }
    bool Arregla_Agujeros(const TRectCoord* zona, TMonitorProc* monitor, DString& error) override;
    // The whole part under the zone, without a sample budget.
    TElementoGPS* Crea_SubDem(const TRectCoord& zona, int64_t maximo, TMonitorProc* monitor, DString& error) override;
    TElementoGPS* Crea_Mapa_Imagen(TMonitorProc* monitor) override;
    bool Guarda_Mapa_BMP(TElementoGPS& mapa, DString& error) override;
    void Desplaza(double dx, double dy, double dz) override;
    // The grid's nodes inside the polygon become 0, under the layer's writer hold.
    bool Pon_Cero_en_Poligono(const TPolilineaCoords& poligono, TMonitorProc* monitor) override;
    bool Regenerable() override { return Es_Paisaje(); }
    int Linea_Seleccionada() override;
    TCjtoPolilineasCoords* Lineas_Edicion() override;
    void Regenera(TProyeccion& proyeccion, bool parcial) override;
    std::atomic<bool>* Parada_Regeneracion() override;

    // --- Relief operations
    double Altura(const TPuntoCoord& c, double defecto) const;
    // A grid's coverage; con_margen widens it by a cell, varios leaves out no-data nodes.
    bool Contiene_Coord(const TPuntoCoord& c, bool con_margen, bool varios) const;
    bool Abre_Dem(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor, int opcion,
                  const char* parametro);
    void Pinta_Sombreado(IDC_ZarvoGPS& dc, int num_capas);
    void Pinta_Recuadro(IDC_ZarvoGPS& dc);
    // The mesh of a zone in the projection: the zone is cut into the sub-grid within
    // the sample budget, and the sub-grid meshed whole.
    bool Crea_Malla_Zona(std::vector<std::unique_ptr<TQuadProy>>& quads, const TRectCoord& zona,
                         std::vector<TPartePared>& paredes, const TProyeccion& proyeccion, TColorIG color,
                         Tdem& sub, int64_t muestras);
    void Perfil(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& linea, double paso_minimo,
                bool suelo_linea) const;
    void Pon_Alturas_Polilinea(TPolilineaCoords& linea) const;
    int64_t Memoria_Dem() const;
    // Appends a copy of the selected level line to the other layer's landscape.
    bool Copia_Linea_Seleccionada(TRelieve& destino) const;
    // No grid and a landscape that can be regenerated.
    bool Es_Paisaje() const;
    bool Paisaje_Pendiente() const;
    // A grid of cell c in the projection from the points of the landscape's lines
    // (altitude above 0.5, or above -0.5 keeping zeros), each node weighted by
    // inverse distance from its three nearest points within 10 cells, holes filled.
    // Under the layer's writer hold; false on cancel (error untouched) or failure.
    bool Crea_Dem_de_Lineas(double celda, const TProyeccion& proyeccion, TMonitorProc* monitor, DString& error,
                            bool mantiene_cero);
    Tdem* Dem() const { return dem_.get(); }
    // Always present.
    Ttin& Paisaje() const { return *tin_; }
    // The cell size of the grid in metres; 0 without a grid (sorting and ranking).
    double Tamano_Celda() const;
    // Takes a grid made elsewhere (a merge, a sub-grid) as the layer's own.
    void Pon_Dem(std::unique_ptr<Tdem> dem);

private:
    std::unique_ptr<TMapa> chart_;
    std::unique_ptr<Tdem> dem_;
    std::unique_ptr<Ttin> tin_;
    bool carga_en_hilo_ = true;
};

// The old values of the grid nodes that brush strokes changed in one layer, one
// slot a node. Undoing writes them back while the holder still holds the layer.
class TRasterUndoDem : public TRasterUndo {
public:
    // Without a holder the layer is taken as held.
    TRasterUndoDem(TRelieve& relieve, TPropietarioUndo* propietario);
    bool Deshaz() override;

private:
    TPropietarioUndo* propietario_;
};
