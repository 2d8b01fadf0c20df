#pragma once
// TFrame_Graficas_Old: a self-painted graph of one track, route or polyline
// profile, or a bar chart, in a scroll box. The mouse moves the map's track cursor
// to the time under it, a drag selects that time interval of the tracks, and the
// context menu zooms the map to the selection, closes the graphed track, switches
// the horizontal axis and copies the graph to the clipboard.

#include "app/mainwindow/Formularios_graficas.h"
#include "base/Temps.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <utility>

class QAction;
class QMenu;
class QPainter;
class QPrinter;
class QScrollArea;
class QWidget;
class TGraficasBarras;
class TGraficasGPS2;
class TPolilineaCoords;
class TRuta;
class TTrackRutaBase;
class TVisor_ZarvoGPS;

// The scale of texts, ticks and margins on a printed page of that width in printer
// pixels: one unit per 800 pixels, at least 1.
int Factor_Impresion(int ancho_pagina);

class TFrame_Graficas_Old : public TGraficaRutaBase {
public:
    explicit TFrame_Graficas_Old(QWidget* padre = nullptr);
    ~TFrame_Graficas_Old() override;

    int Ancho_Preferido() override { return 300; }
    int Alto_Preferido() override { return 100; }

    void Muestra_Elemento(TTrackRutaBase* elemento, TVisor_ZarvoGPS* visor, bool compacto);
    // The route editor's graph: compact, without its menu.
    void Pon_Ruta(TRuta* ruta, TVisor_ZarvoGPS* visor) override;
    void Muestra_Perfil_Polilinea(const TPolilineaCoords& polilinea);
    // A chart kept by its owner; the frame deletes it only when it switches to a graph.
    void Muestra_Barras(TGraficasBarras* barras);

    // The mouse actions in paint-box pixels.
    void Raton_Pulsa(int x);
    void Raton_Mueve(int x, int y, bool arrastrando);
    void Raton_Suelta(int x);
    void Doble_Click();
    void Cierra_Track();
    void Zoom(double factor);
    // The context menu as it opens at that point; false when it may not open.
    bool Prepara_Popup(const QPoint& p);
    // SVG and PNG of the graph into the clipboard.
    bool Copia_Portapapeles();
    // The graph on the printer's page, landscape, its texts scaled by the page width.
    bool Imprime(QPrinter& impresora);

    TGraficasBarras* Barras = nullptr;
    std::unique_ptr<TGraficasGPS2> Grafica;
    TVisor_ZarvoGPS* Visor = nullptr;
    bool Modo_Compacto = false;
    int X_Pulsado = 0, X_Arrastre = 0;
    QPoint Punto_Raton;
    TTempsUTC Tiempo_Cursor;
    // Called instead of moving the map's cursor (time and row under the mouse).
    std::function<void(const TTemps&, int)> Al_Mover;
    std::function<void()> Al_Doble_Click;
    bool Con_Menu = true;

    QScrollArea* ScrollBoxGraficas = nullptr;
    QWidget* PaintBoxGraficas = nullptr;
    QMenu* PopupMenuGraficas = nullptr;
    QAction *PlayAqui = nullptr, *AnalisisTramo = nullptr, *EliminarSubtrack = nullptr,
            *GuardarSubtrackComo = nullptr, *SacarVuelo = nullptr, *MenuGraficasZoomAqui = nullptr,
            *MenuPintaGraficaSuelo = nullptr, *MenuGraficasPorTiempo = nullptr,
            *MenuGraficasPorDistancia = nullptr, *CopiarMetafile = nullptr;

    // Paints what the frame shows at the paint box's size (also for tests).
    void Pinta_En(QPainter& p, int ancho, int alto);

private:
    void Crea_Popup();
    void Borra_Grafica();
    bool Hay_Seleccion() const;
    // The index in the document's tracks of the graphed track, -1 when it is none.
    int Indice_Track() const;
    void Pon_Seleccion_Grafica();
    std::pair<TTemps, TTemps> seleccion_;
    bool arrastre_xor_ = false;
};
