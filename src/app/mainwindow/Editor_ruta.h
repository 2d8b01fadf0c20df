#pragma once
// The route editor and the waypoint projection form as the main window reaches them:
// the data forms install them at start. Until then no route can be edited in a panel.
#include "app/mainwindow/Frame_alojado.h"

class TRuta;
class TVisor_ZarvoGPS;

class TEditorRuta : public TFrameAlojado {
public:
    explicit TEditorRuta(QWidget* padre = nullptr) : TFrameAlojado(padre) {}
    // Binds the editor to the route (it becomes the viewer's edited route) and
    // refreshes it with that point selected (-1: none).
    virtual void Activa(TRuta* ruta, TVisor_ZarvoGPS* visor, int indice) = 0;
    // The editor's commands (1701 removes the selected point).
    virtual void Ejecuta_Comanda(int id) = 0;
    // A key with its modifier bits; true when the editor used it.
    virtual bool Tecla(int codigo) = 0;
};

// Makes a new route editor owned by the parent (null: none can be made).
using TCreaEditorRuta = TEditorRuta* (*)(QWidget* padre);
// Installs the maker (null: no editor again).
void Instala_Editor_Ruta(TCreaEditorRuta crea);
TEditorRuta* Crea_Editor_Ruta(QWidget* padre);

// The waypoint projection form as the main window reaches it (command 457): starts
// a projection from the waypoint into its waypoint file. Installed by the data forms.
class TBaliza;
class TBalizas;
using TMuestraProyeccion = void (*)(TBaliza* baliza, TBalizas* balizas, TVisor_ZarvoGPS* visor);
void Instala_Proyeccion_Baliza(TMuestraProyeccion muestra);
// False when no form is installed.
bool Muestra_Proyeccion_Baliza(TBaliza* baliza, TBalizas* balizas, TVisor_ZarvoGPS* visor);
