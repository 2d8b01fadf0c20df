// The data-field panel commands: docks the panel on the side the user last docked it
// to (or closes it when it is open) and fills it for the main viewer; turns the open
// panel between the bottom and the left side.
#include "app/mainwindow/Formularios_visor_campos.h"

#include "app/mainwindow/Formularios_lista_moviles.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"

namespace {

constexpr int Texto_Titulo_Panel = 7;

TCreaFrameVisorCampos& Instalado()
{
    static TCreaFrameVisorCampos crea;
    return crea;
}

TFrameVisorCamposBase* Panel_Abierto(TAForm_Pentaloc& f)
{
    return static_cast<TFrameVisorCamposBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Visor_Campos]);
}

// A mobile chosen in the grid: an open 3-D view follows it; the open panel shows it,
// or the panel opens.
void Movil_Elegido(TAForm_Pentaloc& f)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !v->Flota || v->Flota->Movil_Seguido() < 0) return;
    if (Hook_Sigue_Movil_3D()) Hook_Sigue_Movil_3D()();
    if (TFrameVisorCamposBase* panel = Panel_Abierto(f)) {
        panel->Actualiza();
        return;
    }
    Abre_Marcos_Tiempo_Real(f, true);
    v->Actualiza_Estado_Comandas();
}

// The property grid on a mobile of the grid.
void Propiedades_Movil(TAForm_Pentaloc& f, TElementoGPS* movil)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !movil) return;
    v->Seleccionado = movil;
    f.Propiedades_Seleccion();
}

// 223: closes the panel and the grid of mobiles when either is open; else opens the
// panel, and the grid too when the fleet holds more than one mobile.
void Comanda_Visor_Campos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TFrameVisorCamposBase* abierto = Panel_Abierto(f);
    if (abierto || f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Moviles]) {
        // Refreshed once more before it goes.
        if (abierto) abierto->Actualiza();
        Cierra_Marcos_Tiempo_Real(f);
        return;
    }
    TVisor_ZarvoGPS* v = f.Visor();
    Abre_Marcos_Tiempo_Real(f, v && v->Flota && v->Flota->Num_Moviles() > 1);
}

// 115: the open panel docks again on the left side or at the bottom, the other way
// from the one "Vertical_Position" holds, which takes the new way. Nothing happens
// with the panel closed.
void Posicion_Vertical(TAForm_Pentaloc& f, const TComandaComun&)
{
    TFrameVisorCamposBase* panel = Panel_Abierto(f);
    if (!panel || !ConfigGPS) return;
    const bool vertical = !ConfigGPS->Vertical_Position;
    TDatosFrame d;
    f.Quita_Frame(panel, &d);
    f.Pon_Frame(panel, vertical ? Lado_Izquierda : Lado_Inferior, d.titulo.c_str(), false);
    ConfigGPS->Vertical_Position = vertical;
    pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

} // namespace

void Abre_Marcos_Tiempo_Real(TAForm_Pentaloc& f, bool con_lista)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    if (!Panel_Abierto(f)) {
        TFrameVisorCamposBase* panel = Crea_Frame_Visor_Campos(&f);
        if (!panel) return;
        f.Frames_Laterales[TAForm_Pentaloc::Frame_Visor_Campos] = panel;
        const int lado = ConfigGPS && ConfigGPS->Vertical_Position ? Lado_Derecha : Lado_Inferior;
        f.Pon_Frame(panel, lado, IdiomaMovingmap.Texto(Texto_Titulo_Panel), false);
        panel->Inicializa(v);
    }
    if (con_lista && !f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Moviles] && Crea_Lista_Moviles()) {
        TCallbacksListaMoviles c;
        c.elegido = [&f] { Movil_Elegido(f); };
        c.propiedades = [&f](TElementoGPS* movil) { Propiedades_Movil(f, movil); };
        TFrameAlojado* grid = Crea_Lista_Moviles()(&f, *v, c);
        f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Moviles] = grid;
        f.Pon_Frame(grid, Lado_Inferior, "List of Mobiles", false);
    }
}

void Cierra_Marcos_Tiempo_Real(TAForm_Pentaloc& f)
{
    f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Visor_Campos);
    f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Lista_Moviles);
}

void Instala_Frame_Visor_Campos(TCreaFrameVisorCampos crea)
{
    Instalado() = std::move(crea);
}

TFrameVisorCamposBase* Crea_Frame_Visor_Campos(QWidget* padre)
{
    return Instalado() ? Instalado()(padre) : nullptr;
}

void Registra_Comandas_Visor_Campos(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {223}, Comanda_Visor_Campos);
    Registra<TAForm_Pentaloc>(t, {115}, Posicion_Vertical);
}
