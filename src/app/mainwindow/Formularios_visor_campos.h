#pragma once
// The live data-field panel as the main form reaches it: its command docks the
// panel (or closes it when it is open). The real-time forms install the maker at
// start; with none installed the command does nothing.

#include "app/mainwindow/Frame_alojado.h"

#include <functional>

class TAForm_Pentaloc;
class TDatos_ZarvoGPS;

class TFrameVisorCamposBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Fills the panel with the tiles of the settings' field list.
    virtual void Inicializa(TDatos_ZarvoGPS* visor) = 0;
    // Refreshes every tile.
    virtual void Actualiza() = 0;
};

using TCreaFrameVisorCampos = std::function<TFrameVisorCamposBase*(QWidget* padre)>;
void Instala_Frame_Visor_Campos(TCreaFrameVisorCampos crea);
// Null when none is installed.
TFrameVisorCamposBase* Crea_Frame_Visor_Campos(QWidget* padre);

// The live data-field panel opens, and the grid of mobiles too with con_lista; each
// only when not open.
void Abre_Marcos_Tiempo_Real(TAForm_Pentaloc& f, bool con_lista);
// The panel and the grid close.
void Cierra_Marcos_Tiempo_Real(TAForm_Pentaloc& f);
