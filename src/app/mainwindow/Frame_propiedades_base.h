#pragma once
// TFramePropiedadesBase: what the main window asks of the element property grid,
// which the data forms build and install (Instala_Frame_Propiedades). The docked
// properties panel and the modal element-properties window make it through
// Crea_Frame_Propiedades.
#include "app/mainwindow/Frame_alojado.h"

class DString;
class TElementoGPS;
class TVisor_ZarvoGPS;

class TFramePropiedadesBase : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;

    // Shows the element (null: none) with the viewer to report to; externo: the
    // element does not belong to the document (the modal window).
    virtual void Pon_Elemento(TElementoGPS* elemento, TVisor_ZarvoGPS* visor, bool externo) = 0;
    // Follows the viewer's selection: another non-null element once one was shown.
    virtual void Cambia_Elemento(TElementoGPS* elemento) = 0;
    // Refills the rows after a data change.
    virtual void Actualiza() = 0;
    // Opens the editor of the first row of that field, when there is one.
    virtual void Edita_Campo_Id(int id, bool foco) = 0;
    // The element shown, null when none.
    virtual TElementoGPS* Elemento() const = 0;
    // Forgets the element shown (it is about to be deleted).
    virtual void Olvida_Elemento() = 0;
};

using TCreaFramePropiedades = TFramePropiedadesBase* (*)();
// Installs the maker (null: no property grid, the modal window answers false).
void Instala_Frame_Propiedades(TCreaFramePropiedades crea);
// A new property grid, null when none is installed.
TFramePropiedadesBase* Crea_Frame_Propiedades();
