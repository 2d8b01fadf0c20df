// The main form's data lists panel: opening it on a set of the document or on a
// track, and the commands that show or close it.

#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/mainwindow/Unit_frame_listas.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Linea_Lista_Tracks = 7;
constexpr int Linea_Lista_Balizas = 14;
constexpr int Linea_Lista_Rutas = 19;
constexpr int Linea_Lista_Relieves = 63;
constexpr int Linea_Lista_Mapas = 97;
constexpr int Linea_Lista_Puntos = 4;

// Removes just the first '&', the key letter mark of a menu caption: "&Tracks" becomes "Tracks",
// while "A && B" becomes "A & B". Null gives an empty string.
std::string Sin_Ampersand(const char* texto)
{
    std::string t = texto ? texto : "";
    if (const size_t i = t.find('&'); i != std::string::npos) t.erase(i, 1);
    return t;
}

// The waypoint file the list shows: the selected element's, else the active one.
TElementoGPS* Balizas_Lista(TVisor_ZarvoGPS& v)
{
    if (TBalizas* b = v.Busca_Balizas(v.Seleccionado)) return b;
    return v.Balizas_Activas();
}

} // namespace

// The cast is unchecked, so this slot must hold nothing but a TFrame_Listas. Null means that no
// list is open.
TFrame_Listas* TAForm_Pentaloc::Lista_Datos() const
{
    return static_cast<TFrame_Listas*>(Frames_Laterales[Frame_Listas]);
}

void TAForm_Pentaloc::Abre_Lista_Datos(TElementoGPS* elemento, const char* titulo)
{
    // The old panel goes and the type is reset before the checks, so a null element leaves no
    // panel and a type of -1.
    Cierra_Listas();
    Tipo_Lista_Panel = -1;
    if (!elemento || !Visor()) return;
    if (Frame_2D && !Listas_Enlazadas) {
        // Both callbacks keep what they did before the panel was first opened.
        TCallbacks_Frame_2D& c = Frame_2D->Callbacks;
        // The capture copies the old callback before it is replaced. If there was none, the
        // refresh of the command states is done here, so linking the panel does not lose it.
        c.Listas = [this, antes = c.Listas] {
            if (antes)
                antes();
            else
                Actu_Checks_Global();
            Refresca_Lista_Datos();
        };
        c.Seleccion_Cambiada = [this, antes = c.Seleccion_Cambiada] {
            if (antes) antes();
            Sigue_Seleccion_Lista();
        };
        Listas_Enlazadas = true;
    }
    auto* lista = new TFrame_Listas;
    Frames_Laterales[Frame_Listas] = lista;
    Pon_Frame(lista, Lado_Inferior, Sin_Ampersand(titulo).c_str(), false);
    lista->Inicializa(elemento, Visor(), this);
    // Read after Inicializa has received the element; -1 stands for no list.
    Tipo_Lista_Panel = lista->Tipo;
}

void TAForm_Pentaloc::Refresca_Lista_Datos()
{
    TFrame_Listas* lista = Lista_Datos();
    if (!lista) return;
    // A track or a waypoint file may have been closed; the sets always exist.
    const bool propio = lista->Tipo == Tipo_Track || lista->Tipo == Tipo_Balizas;
    if (propio && !Visor()->Contiene_Elemento(lista->Elemento)) {
        Cierra_Listas();
        Tipo_Lista_Panel = -1;
        return;
    }
    lista->Rellena(nullptr);
}

void TAForm_Pentaloc::Sigue_Seleccion_Lista()
{
    if (TFrame_Listas* lista = Lista_Datos(); lista && Visor()->Seleccionado)
        lista->Selecciona_Elemento(Visor()->Seleccionado);
}

// Compares types, not elements: with the track list open, 702 closes it, while 405 replaces it
// with the waypoints. A list of one waypoint file is therefore closed, not switched, when another
// file is selected. A null element closes the open list and opens none.
void TAForm_Pentaloc::Alterna_Lista_Datos(TElementoGPS* elemento, const char* titulo)
{
    if (Lista_Datos() && elemento && Lista_Datos()->Tipo == elemento->Tipo()) {
        Cierra_Listas();
        Tipo_Lista_Panel = -1;
    } else {
        Abre_Lista_Datos(elemento, titulo);
    }
    Actu_Checks_Global();
}

// Unlike Alterna_Lista_Datos, it closes an open list of whatever type: with the waypoint list
// showing, the first 784 closes it and the second opens the track's points. Without a selected
// track nothing changes.
void TAForm_Pentaloc::Listas_Vuelo()
{
    if (!Visor()) return;
    TVolGPS* track = Visor()->Busca_Vuelo(Visor()->Seleccionado);
    if (!track) return;
    if (Lista_Datos()) {
        Cierra_Listas();
        Tipo_Lista_Panel = -1;
    } else {
        Abre_Lista_Datos(track, IdiomaVuelos.Texto(Linea_Lista_Puntos));
    }
    Actu_Checks_Global();
}

void Registra_Comandas_Listas(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {702}, [](TAForm_Pentaloc& f, const TComandaComun&) {
        f.Alterna_Lista_Datos(&f.Visor()->Vuelos, IdiomaMenu.Texto(Linea_Lista_Tracks));
    });
    Registra<TAForm_Pentaloc>(t, {405}, [](TAForm_Pentaloc& f, const TComandaComun&) {
        f.Alterna_Lista_Datos(Balizas_Lista(*f.Visor()), IdiomaMenu.Texto(Linea_Lista_Balizas));
    });
    Registra<TAForm_Pentaloc>(t, {802}, [](TAForm_Pentaloc& f, const TComandaComun&) {
        // The route editing frame closes even when the command then only closes the list.
        f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Edit_Ruta);
        f.Alterna_Lista_Datos(&f.Visor()->Rutas, IdiomaMenu.Texto(Linea_Lista_Rutas));
    });
    Registra<TAForm_Pentaloc>(t, {602}, [](TAForm_Pentaloc& f, const TComandaComun&) {
        // With no relief set the pointer is null, which Abre_Lista_Datos accepts.
        f.Alterna_Lista_Datos(f.Visor()->Relieves.get(), IdiomaMenu.Texto(Linea_Lista_Relieves));
    });
    Registra<TAForm_Pentaloc>(t, {303}, [](TAForm_Pentaloc& f, const TComandaComun&) {
        f.Alterna_Lista_Datos(f.Visor()->Cjto_Charts.get(), IdiomaMenu.Texto(Linea_Lista_Mapas));
    });
    Registra<TAForm_Pentaloc>(t, {784}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Listas_Vuelo(); });
}
