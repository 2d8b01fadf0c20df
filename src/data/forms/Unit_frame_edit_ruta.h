#pragma once
// TFrame_Edit_Ruta: the docked panel in which the user edits the viewer's edited
// route: the leg table, buttons to add waypoints from the active waypoint file or a
// new one, edit, remove and move points, the route's colour and line width, and
// saving. The main window activates it again after every change made on the map and
// whenever the selection changes, so that the table follows.
#include "app/mainwindow/Editor_ruta.h"

class QBoxLayout;
class QPushButton;
class QWidget;
class TFrame_Boton_Color;
class TFrame_Tabla_Rutas;
class TRuta;
class TVisor_ZarvoGPS;

class TGraficaRutaBase;
class TFrame_Edit_Ruta : public TEditorRuta {
public:
    explicit TFrame_Edit_Ruta(QWidget* padre = nullptr);

    void Activa(TRuta* ruta, TVisor_ZarvoGPS* visor, int indice) override;
    void Ejecuta_Comanda(int id) override;
    bool Tecla(int codigo) override;
    int Ancho_Preferido() override { return 300; }
    int Alto_Preferido() override { return 150; }

    void BotonBalizaListaClick();
    void BotonBalizaNuevaClick();
    void BotonModificarClick();
    void BotonSacarBalizaClick();
    void BotGuardarClick();
    void BotGuardarComoClick();
    void BotEspesorClick();
    // Closes the editor: an empty route leaves the document; the main window is told.
    void BotCerrarClick();
    void Frame_Boton_Color1BotColorClick();
    void Frame_Tabla_Rutas1StringGridRutaSelectCell(int fila);
    void Frame_Tabla_Rutas1BotSubirClick();
    void Frame_Tabla_Rutas1BotBajarClick();
    // Vertical when the frame is taller than wide; the panels move only on a change.
    void Coloca_Paneles();
    // The profile graph shows the edited route as it now is.
    void Actualiza_Grafica();

    TFrame_Tabla_Rutas* Frame_Tabla_Rutas1() const { return tabla_; }
    QWidget* PanelDerecho() const { return derecho_; }
    TFrame_Boton_Color* Frame_Boton_Color1() const { return color_; }

    TVisor_ZarvoGPS* Visor = nullptr;
    bool Vertical = false;
    // The route's profile graph, null when the graphs are not installed.
    TGraficaRutaBase* Grafica_Ruta = nullptr;
    // Program-wide: an activation runs; the table's selection handler runs.
    static inline bool Activando = false;
    static inline bool Seleccionando = false;

protected:
    void resizeEvent(QResizeEvent* evento) override;
    // Backspace in the table removes the selected point.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TRuta* Ruta() const;
    // The route changed: modified, table refilled, map repainted, point i selected.
    void Refresca_Ruta(int i);
    void Repinta();
    // The insert position: the selected point, else the end.
    int Posicion_Insercion() const;

    TFrame_Tabla_Rutas* tabla_;
    QWidget* izquierdo_;
    QWidget* derecho_;
    QBoxLayout* disposicion_;
    QPushButton* lista_;
    QPushButton* nueva_;
    QPushButton* modificar_;
    QPushButton* sacar_;
    QPushButton* guardar_;
    QPushButton* guardar_como_;
    QPushButton* espesor_;
    TFrame_Boton_Color* color_;
};
