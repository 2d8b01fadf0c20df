// The 3-D view: command 112 opens the 3-D frame over the document's data with its
// stored placement (or closes it when it is open); 455 from the map shows the
// selected waypoint in it.
#include "app/mainwindow/Formularios_3d.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Catalogo_comandas.h"
#include "app/view/Visor_zarvogps.h"
#include "coords/Punto_proy.h"

namespace {

constexpr int Comanda_3D = 112;
constexpr int Comanda_Sigue_Baliza = 455;

void Abre_3D(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (f.Frames_Laterales[TAForm_Pentaloc::Frame_3D]) {
        f.Cierra_3D();
        return;
    }
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    TRectCoord area;
    v->Calcula_Extension_Datos(&area, true);
    // The commands the 3-D frame hands on run as the main form's.
    auto comanda = [&f](int id, bool) { pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Comanda, id, 0); };
    TFrameAlojado* frame = Crea_Frame_3D(&f, *v, area, comanda);
    if (!frame) return;
    f.Frames_Laterales[TAForm_Pentaloc::Frame_3D] = frame;
    DString titulo;
    Nombre_Comanda(Comanda_3D, titulo);
    f.Pon_Frame(frame, Lado_Derecha, titulo.c_str(), true);
    pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Actualiza_Estados, 0, 0);
}

// The 3-D view follows the selected waypoint: opened first when it is closed.
void Muestra_En_3D(TAForm_Pentaloc& f, const TComandaComun& c)
{
    if (!f.Frames_Laterales[TAForm_Pentaloc::Frame_3D]) Abre_3D(f, c);
    if (QWidget* frame = f.Frames_Laterales[TAForm_Pentaloc::Frame_3D])
        pentaloc::Posta_Mensaje(frame, pentaloc::Msg_Comanda, Comanda_Sigue_Baliza, 0);
}

} // namespace

void Registra_Comandas_3D(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {Comanda_3D}, Abre_3D);
    Registra<TAForm_Pentaloc>(t, {Comanda_Sigue_Baliza}, Muestra_En_3D);
}
