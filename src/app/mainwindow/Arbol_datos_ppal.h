#pragma once
// The data tree as the main form sees it: a docked side frame that it opens and
// closes, tells about selection and data changes, and asks for hints. The data
// forms install the maker of the real frame; until then the form has no tree.
#include "app/mainwindow/Frame_alojado.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <functional>

class TAForm_Pentaloc;
class TElementoGPS;
class TPuntoCoord;
class TVisor_ZarvoGPS;

class TInterfazArbolDatos : public TFrameAlojado {
public:
    using TFrameAlojado::TFrameAlojado;
    // Binds the viewer and the main form and builds the tree.
    virtual void Inicia(TVisor_ZarvoGPS* visor, TAForm_Pentaloc* ventana) = 0;
    // Makes the element's node visible and selected.
    virtual void Selecciona_Elemento(TElementoGPS* elemento) = 0;
    // Brings the tree up to date after the document changed (null: no element known).
    virtual void Actualiza(TElementoGPS* elemento) = 0;
    // Run after the tree changed the selection (the main form hands it on to the
    // property grid).
    std::function<void()> Al_Seleccionar;
};

using TCreaArbolDatos = TInterfazArbolDatos* (*)();
// Installs the maker of the data tree (null: none).
void Instala_Arbol_Datos(TCreaArbolDatos crea);
// A new data tree, or null when none is installed.
TInterfazArbolDatos* Crea_Arbol_Datos();

// The proximity search of the main form's search commands: runs the dialog on the
// position; true on OK with the chosen files appended, internet set when the user
// asked to search for maps on the internet instead.
using TBuscaProximidad = bool (*)(TVisor_ZarvoGPS& visor, const TPuntoCoord& posicion, Vector<DString>& ficheros,
                                  bool& internet);
void Instala_Busca_Proximidad(TBuscaProximidad busca);
