// The main form's options command, the first-start language question, going to a
// coordinate or a place, the projection of the view, the server window and the
// connection to a WMS server.

#include "app/mainwindow/Dialogos_opciones.h"
#include "app/mainwindow/Pide_coordenada.h"
#include "app/mainwindow/Pide_proyeccion.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_server.h"
#include "app/mainwindow/Unit_form_splash.h"
#include "app/settings/Thread_zarvo_api.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "drawing/Idc_zarvogps.h"
#include "platform/ui/Fuente_interfaz.h"

#include <algorithm>

namespace {

constexpr int Linea_Ir_A_Coordenada = 157;
constexpr int Linea_Lugar = 377;
// An index into IdiomaMapas, whereas the two lines above are indexes into IdiomaMenu.
constexpr int Linea_Servidor_WMS = 228;

// Public WMS services that answer version 1.1.1 with geographic boxes, offered in
// the address list.
constexpr const char* Servidores_WMS[] = {
    "https://ows.terrestris.de/osm/service",
    "https://ows.mundialis.de/services/service",
    "https://www.ign.es/wms-inspire/pnoa-ma",
    "https://gibs.earthdata.nasa.gov/wms/epsg4326/best/wms.cgi",
};

} // namespace

TFramesOpciones TAForm_Pentaloc::Frames_Opciones() const
{
    return {Frames_Laterales[Frame_3D], Frames_Laterales[Frame_Graficas]};
}

// Runs the options dialog and applies what changed. The dialog writes straight to the settings, so
// the datum and language are read before it and compared afterwards. Its result tells only whether
// the bars need rebuilding.
void TAForm_Pentaloc::Comanda_Opciones()
{
    Termina_Herramienta();
    const int64_t datum = Config_Base().Datum.Valor();
    const int64_t idioma = Config_Base().num_idioma.Valor();
    const bool barras = Ejecuta_Dialogo_Opciones(this, visor_, Frames_Opciones());
    if (visor_) visor_->IDC_Vista->repintado_total = 1;
    // Both datums are passed because the data has to be taken from the old one to the new one, and
    // by now the settings hold only the new one.
    if (const int64_t nuevo = Config_Base().Datum.Valor(); nuevo != datum) Datos.Cambia_Datum(int(datum), int(nuevo));
    if (Config_Base().num_idioma.Valor() != idioma) Pon_Textos();
    Set_Check_Color_Degradado();
    if (barras) Recrea_Barras();
    // Comes last so that it works on the buttons and menu entries of a rebuild, not on those it
    // replaced.
    Actu_Checks_Global();
}

// The same dialog, but its result is not used and the only follow-up is a repaint of the view.
void TAForm_Pentaloc::Opciones()
{
    Ejecuta_Dialogo_Opciones(this, visor_, Frames_Opciones());
    if (visor_) visor_->Repinta(nullptr);
}

bool TAForm_Pentaloc::Pregunta_Idioma_Inicio()
{
    // While the splash window exists it is the parent, so the question appears above it. Without a
    // choice nothing else is touched and the caller gets false.
    if (!Ejecuta_Seleccion_Idioma(Splash ? static_cast<QWidget*>(Splash) : this)) return false;
    Pon_Textos();
    Actualiza_Titulo();
    ui::Ajusta_Fuentes_Form(this);
    return true;
}

// Asks for a point, starting from the centre of the view. True guarantees that a view exists,
// which the callers rely on when they use visor_ without testing it.
bool TAForm_Pentaloc::Pide_Punto_Vista(int linea, TPuntoCoord& c, double& escala)
{
    // Set before the first return because the callers leave it uninitialised. It remains 0 when
    // the view has no georeference, and c then keeps the value the caller gave it.
    escala = 0;
    if (!visor_) return false;
    if (!visor_->Sin_Referencia()) visor_->IDC_Vista->Retorna_Centro(c, escala);
    return Pide_Coordenada(c, IdiomaMenu.Texto(linea), false, false, 0, -1, nullptr, nullptr, visor_);
}

void TAForm_Pentaloc::Ir_A_Coordenada()
{
    TPuntoCoord c;
    double escala;
    if (!Pide_Punto_Vista(Linea_Ir_A_Coordenada, c, escala)) return;
    // Goes to the closest scale given by Max_Pixels_Metro; the current scale returned above is not
    // used.
    visor_->IDC_Vista->Centra_Coord_Escala(c, Max_Pixels_Metro(*visor_));
    visor_->Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::Pide_Lugar()
{
    TPuntoCoord c;
    double escala;
    // Keeps the current scale and moves only the centre: at scale 0.5 the view stays at 0.5.
    // Without a georeference the scale is 0, so there is none to keep and the view does not move.
    if (!Pide_Punto_Vista(Linea_Lugar, c, escala) || escala <= 0) return;
    visor_->IDC_Vista->Centra_Coord_Escala(c, escala);
    visor_->Repinta(&Modo_Repintado_Total);
}

void TAForm_Pentaloc::Proyeccion_Vista()
{
    if (!visor_) return;
    TProyeccion proyeccion;
    // The dialog edits a copy, so the view keeps its projection if the question is cancelled.
    proyeccion.Copia(visor_->IDC_Vista->Retorna_Proyeccion());
    if (Pide_Proyeccion(proyeccion)) visor_->Cambia_Proyeccion_Vista(proyeccion);
}

void TAForm_Pentaloc::Ventana_Servidor()
{
    // Created on first use and reused afterwards; its status is refreshed on each call.
    if (!Form_Server) Form_Server = new TForm_Server(this);
    Form_Server->Pon_Estado(thread_api_ ? thread_api_->Ruta_Socket() : std::string());
    Form_Server->show();
    Form_Server->raise();
}

void TAForm_Pentaloc::Conecta_Servidor_WMS()
{
    Vector<DString> opciones(4, 1);
    for (const char* s : Servidores_WMS) opciones.Anyadir(DString(s));
    DString url;
    // The view and the connection function are tested before the question, so the user is not
    // asked for an address that could not be used.
    if (!visor_ || !Fabrica_Mapas_Raster().Conecta_WMS ||
        !Pregunta_Texto(IdiomaMapas.Texto(Linea_Servidor_WMS), "Wms", url, &opciones, false, false, false))
        return;
    Fabrica_Mapas_Raster().Conecta_WMS(url.c_str(), *visor_);
}

// Binds command numbers to the methods above. Two of them open the options dialog: 501 applies
// datum, language and bar changes, while 655 only repaints.
void Registra_Comandas_Opciones(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {501}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Comanda_Opciones(); });
    Registra<TAForm_Pentaloc>(t, {655}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Opciones(); });
    // The GPS link options: the options dialog narrowed to the communication page.
    Registra<TAForm_Pentaloc>(t, {1013}, [](TAForm_Pentaloc& f, const TComandaComun&) { Ejecuta_Opciones_Comm(&f); });
    Registra<TAForm_Pentaloc>(t, {140}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Ir_A_Coordenada(); });
    Registra(t, {268}, Llama<&TAForm_Pentaloc::Pide_Lugar>);
    Registra(t, {337}, Llama<&TAForm_Pentaloc::Proyeccion_Vista>);
    Registra(t, {3013}, Llama<&TAForm_Pentaloc::Conecta_Servidor_WMS>);
    Registra<TAForm_Pentaloc>(t, {558}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Ventana_Servidor(); });
}
