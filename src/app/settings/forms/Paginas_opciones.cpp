// The page table of the options dialog: every built page's class name and
// factory. A page of the dialog's tree without a row here is left out of it.

#include "app/mainwindow/Formularios_graficas.h"
#include "app/settings/forms/Frame_opciones_navegacion_onroad.h"
#include "app/settings/forms/Frame_opciones_teclas.h"
#include "app/settings/forms/Frame_opciones_tracks.h"
#include "app/settings/forms/Frames_opciones_carpetas_video.h"
#include "app/settings/forms/Frames_opciones_generales.h"
#include "app/settings/forms/Unit_form_opciones.h"
#include "coords/forms/Unit_frame_opciones_coords.h"
#include "data/forms/Unit_frame_opciones_waypoints.h"
#include "devices/forms/Unit_frame_opciones_comm.h"
#include "drawing/forms/Frame_opciones_cuadricula.h"
#include "flight/forms/Unit_frame_opciones_animacion.h"
#include "flight/forms/Unit_frame_opciones_defecto.h"
#include "graphs/forms/Unit_frame_opciones_graficas.h"
#include "maps/raster/forms/Frames_opciones_mapas.h"
#include "media/forms/Unit_frame_opciones_fotos.h"
#include "navigation/forms/Frames_opciones_moving_map.h"
#include "terrain/forms/Unit_frame_opciones_relieves.h"
#include "view3d/forms/Frames_opciones_3d.h"
#include "view3d/forms/Frames_opciones_3d_fondo.h"
#include "view3d/forms/Frames_opciones_3d_movimiento.h"
#include "view3d/forms/Frames_opciones_3d_pantalla.h"
#include "view3d/forms/Frames_opciones_3d_terreno.h"
#include "view3d/forms/Unit_frame_3d.h"

#include <QPointer>

#include <cstring>

namespace {

// The refresh of the 3-D frame the dialog was handed; empty without one.
TNotifica_3D Notifica(const TEntorno_Opciones& e)
{
    // A call without a 3-D frame yields an empty function, so whoever holds the result has to test
    // it before calling it.
    if (!e.frame_3d) return {};
    // The frame's pointer is copied out of the environment, since the environment lives only while
    // the pages are built. QPointer turns null when the frame is destroyed, so a later call does
    // nothing instead of reaching a dead frame.
    return [frame = QPointer<TFrame_3D>(e.frame_3d)](int codigo) {
        if (frame) frame->Refresca(codigo);
    };
}

// A 3-D page made with the frame's refresh.
template <class TPagina3D> TFrame_Opciones* Con_Notifica(TPagina3D* p, const TEntorno_Opciones& e)
{
    // The callback is set after the page's constructor has run, so the constructor can't use it.
    // It is in place before the page joins the dialog and its Carga is called.
    p->Notifica = Notifica(e);
    return p;
}

// One row of the table. The name is the key that the dialog's trees use, and it has to be a string
// literal, because Clases_Paginas hands the bare pointer on and the runners keep it.
struct TPagina {
    const char* clase;
    // Makes a new page without a parent from the environment and the variant number of the tree
    // entry. Anyadir_Pagina puts the page in the dialog's stack, which then owns it.
    TFabrica_Pagina fabrica;
};

// Rows are found by name, so their order has no effect on the dialog: the tree lists decide what
// is shown where. Adding a page takes a row here and an entry in one of those lists. With two rows
// of the same name, the first one would win.
const TPagina Paginas[] = {
    {"TFrame_Opciones_Generales",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Generales; }},
    {"TFrame_Opciones_Vis_Nocturna",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Vis_Nocturna; }},
    {"TFrame_Opciones_Vista_2D",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         // The viewer comes straight from the environment. The runners build the full dialog with
         // an empty environment, so the page can also be made when no viewer was handed over.
         return new TFrame_Opciones_Vista_2D(e.visor);
     }},
    {"TFrame_Opciones_Cuadricula",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return new TFrame_Opciones_Cuadricula(e.visor);
     }},
    {"TFrame_Opciones_Vista_3D",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Vista_3D; }},
    // The terrain and world pages tell the open 3-D view what it must make again.
    {"TFrame_Opciones3D_Montanyas",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         TFrame_3D* f = e.frame_3d;
         // The page gets two links to the frame: the address of its options context, null without
         // a frame, and the refresh callback. The context is a plain address and, unlike the
         // callback's QPointer, doesn't clear itself.
         return Con_Notifica(new TFrame_Opciones3D_Montanyas(f ? &f->Contexto_Opciones() : nullptr), e);
     }},
    {"TFrame_Opciones3D_Mundial",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         TFrame_3D* f = e.frame_3d;
         return new TFrame_Opciones3D_Mundial(f ? &f->Contexto_Opciones() : nullptr);
     }},
    {"TFrame_Opciones3D_Fondo",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return Con_Notifica(new TFrame_Opciones3D_Fondo, e);
     }},
    {"TFrame_Opciones3D_Luces",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return Con_Notifica(new TFrame_Opciones3D_Luces, e);
     }},
    {"TFrame_Opciones3D_FullScreen",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones3D_FullScreen; }},
    {"TFrame_Opciones3D_Joystick",
     [](const TEntorno_Opciones&, int modo) -> TFrame_Opciones* {
         // The row that reads the variant number. The same class appears five times in the full
         // tree: Grupo_3D asks for variant 99 and, below it, for 0, 1 and 2, while Arbol_Completo
         // adds variant 3 under the 2-D view.
         return new TFrame_Opciones3D_Joystick(modo, Joystick_Opciones_Programa());
     }},
    {"TFrame_Opciones3D_Track",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return Con_Notifica(new TFrame_Opciones3D_Track, e);
     }},
    {"TFrame_Opciones3D_Superposiciones",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return Con_Notifica(new TFrame_Opciones3D_Superposiciones, e);
     }},
    {"TFrame_Opciones3D_GiroContinuo",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones3D_GiroContinuo; }},
    {"TFrame_Opciones3D_Simulador",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         TFrame_3D* f = e.frame_3d;
         // The simulator is reached through the frame's viewer. Ejecuta_Simulador passes an
         // environment without a frame, so the page opened on its own gets null here.
         return new TFrame_Opciones3D_Simulador(f ? &f->Visor().Simulador() : nullptr);
     }},
    {"TFrame_Opciones3D_Movimientos",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones3D_Movimientos; }},
    {"TFrame_Opciones_Carpetas",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Carpetas; }},
    {"TFrame_Opciones_Internacional",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         // Of the dialog's Ejecuta calls, only the full one fills these two. The language flag may
         // still be null there, as it is when the main window opens the dialog.
         return new TFrame_Opciones_Internacional(e.idioma_cambiado, e.fuente_cambiada);
     }},
    {"TFrame_Opciones_Tracks",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Tracks; }},
    {"TFrame_Opciones_Video",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Video; }},
    {"TFrame_Opciones_Coords",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Coords; }},
    {"TFrame_Opciones_Comm",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Comm; }},
    {"TFrame_Opciones_Waypoints",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Waypoints; }},
    {"TFrame_Opciones_Mapa",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Mapa; }},
    {"TFrame_Opciones_Carpetas_Mapas",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return new TFrame_Opciones_Carpetas_Mapas(e.visor);
     }},
    {"TFrame_Opciones_Teclas",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         // Anyade_Entradas replaces a null flag with the dialog's own Barras_Cambiadas, so a page
         // built through it has a flag to write to. The list type is set by Ejecuta_Teclas; the
         // full dialog leaves it at its default.
         return new TFrame_Opciones_Teclas(e.barras_cambiadas, e.tipo_lista);
     }},
    {"TFrame_Opciones_Relieves",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return new TFrame_Opciones_Relieves(e.visor);
     }},
    // The open graph frame, when there is one, is rebuilt after each change.
    {"TFrame_Opciones_Graficas",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         return new TFrame_Opciones_Graficas(e.graficas);
     }},
    {"TFrame_Opciones_Fotos",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Fotos; }},
    {"TFrame_Opciones_Defecto",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Defecto; }},
    // The general options show the replay page without its 3-D panel.
    {"TFrame_Opciones_Animacion",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Animacion(false); }},
    {"TFrame_Opciones_Navegacion_OnRoad",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Navegacion_OnRoad; }},
    {"TFrame_Opciones_MovingMap",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_MovingMap; }},
    // A change of the live tracks drawn rebuilds the open graph frame.
    {"TFrame_Opciones_MovingMap_Track",
     [](const TEntorno_Opciones& e, int) -> TFrame_Opciones* {
         // Holds a QPointer to the graph frame and not the environment, which is gone once the
         // pages are built. If the frame is closed first, the callback does nothing.
         return new TFrame_Opciones_MovingMap_Track([graficas = QPointer<TFrameGraficasBase>(e.graficas)] {
             if (graficas) graficas->Repintate();
         });
     }},
    {"TFrame_Opciones_MovingMap_TrackIcon",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* {
         return new TFrame_Opciones_MovingMap_TrackIcon;
     }},
    {"TFrame_Opciones_MovingMap_TrackLog",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* {
         return new TFrame_Opciones_MovingMap_TrackLog;
     }},
    {"TFrame_Opciones_Navegacion",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones_Navegacion; }},
    {"TFrame_Opciones3D_VarioSound",
     [](const TEntorno_Opciones&, int) -> TFrame_Opciones* { return new TFrame_Opciones3D_VarioSound; }},
};

} // namespace

// Compares the text of the names, exactly and with case, so the caller's pointer need not come
// from the table. The name must not be null, since strcmp reads it.
TFabrica_Pagina Fabrica_Pagina(const char* clase)
{
    for (const TPagina& p : Paginas)
        if (std::strcmp(p.clase, clase) == 0)
            return p.fabrica;
    // An unknown name is not an error: Anyade_Entradas takes null as a page to leave out.
    return nullptr;
}

// Returns the names in table order. The pointers are those of the literals in the table, so they
// stay valid for the whole run and callers may keep them.
std::vector<const char*> Clases_Paginas()
{
    std::vector<const char*> clases;
    for (const TPagina& p : Paginas)
        clases.push_back(p.clase);
    return clases;
}
