// The 3-D view: command 112 opens the 3-D frame over the document's data with its
// stored placement (or closes it when it is open).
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

} // namespace

void Registra_Comandas_3D(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {Comanda_3D}, Abre_3D);
}
