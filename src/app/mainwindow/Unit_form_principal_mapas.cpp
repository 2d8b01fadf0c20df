// The main form's raster-map commands that open the raster-map forms: the index map
// (305), a map from an address (326), the map calibration frame (306, 307, 359 and
// its closing, 21824), the calibration shift (365), the transparency dialog (334,
// 356) and the TOP50 map list (325); saving a chart as (363, a fast vector map among
// its formats), the map merge (317), a new vector map (314) and the line drawn along
// roads going on to a picked waypoint (1648).
#include "app/mainwindow/Formularios_mapas.h"
#include "app/mainwindow/Frame_alojado.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_inputdialog.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_edicion_vectorial.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_produccion_mapas.h"
#include "app/view/Dialogos_track.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Proyeccion.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "platform/ui/Caja_mensaje.h"

#include <QCursor>
#include <QPoint>

#include <memory>

namespace {

constexpr int Texto_Calibrando = 48;      // "Mapas": caption of the docked frame
constexpr int Texto_Dejar_Calibracion = 41; // "Mapas": question before closing it
constexpr int Texto_Sin_Calibracion = 94;  // "Pentaloc": the map has no calibration
constexpr int Margen_Transparencia = 30;
constexpr int Texto_Nuevo_Vectorial = 78; // "Mapas": title of the vector map save dialog
constexpr int Tipo_Dialogo_Mapas_Vectoriales = 25;
constexpr int Tipo_Dialogo_Imagenes = 27;
constexpr int Texto_Abrir_Imagen = 23; // "Mapas": title of the image dialog
constexpr int Texto_Elegir_Indice = 52; // "Mapas": title of the index map dialog
constexpr int Texto_Sin_Indice = 109;   // "Mapas": no index map yet, choose one?
constexpr int Tipo_Dialogo_Mapas = 2;
constexpr int Texto_Mover_Calibracion = 142; // "Mapas": title of the shift dialog
// The projection that picks the zone from the data, when the default one is not valid.
constexpr int Proyeccion_Automatica = 19;

TInterfazCalibracion* Calibracion_Abierta(TAForm_Pentaloc& f)
{
    return dynamic_cast<TInterfazCalibracion*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Calibrar_Inferior]);
}

// The charts closed and the view left without projection.
void Descarta_Charts(TVisor_ZarvoGPS& v)
{
    v.IDC_Vista->Borra_Proyeccion();
    v.Cjto_Charts->Cierra_Todos();
}

// Closes an open calibration frame (asking first unless quiet) and, when asked,
// docks a new one at the bottom on the last chart. False when the user kept it.
bool Calibracion(TAForm_Pentaloc& f, bool abre, bool quieto)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TFrameAlojado*& frame = f.Frames_Laterales[TAForm_Pentaloc::Frame_Calibrar_Inferior];
    if (frame) {
        if (!quieto && ui::Caja_Mensaje(IdiomaMapas.Texto(Texto_Dejar_Calibracion), IdiomaGPS.Texto(1), 4 + 32, &f) !=
                           ui::Resultado_Si)
            return false;
        // An image never saved goes with its calibration.
        if (TInterfazMapa* ultimo = v.Cjto_Charts->Hay_Charts() ? v.Cjto_Charts->Retorna_Ultimo_Chart() : nullptr;
            ultimo && (ultimo->Es_Nuevo() || ultimo->fichero.Es_Vacia()))
            Descarta_Charts(v);
        f.Cierra_Frame_Lateral(TAForm_Pentaloc::Frame_Calibrar_Inferior);
        v.Modo_Raton = TVisor_ZarvoGPS::Modo_Normal;
        v.Repinta_Todo(nullptr);
    }
    const TFormulariosMapas& formularios = Formularios_Mapas();
    if (abre && formularios.Crea_Calibracion && v.Cjto_Charts->Hay_Charts()) {
        f.Cierra_Frames();
        TFrame_2D* marco = f.Frame_2D;
        frame = formularios.Crea_Calibracion(&f, v, *v.Cjto_Charts->Retorna_Ultimo_Chart(), [marco] {
            if (marco) marco->Cursor_Herramienta(false);
        });
        if (frame) {
            if (marco) marco->Callbacks.Marco_Calibracion = [&f] { return Calibracion_Abierta(f); };
            f.Pon_Frame(frame, Lado_Inferior, IdiomaMapas.Texto(Texto_Calibrando), false);
        }
    }
    pentaloc::Posta_Mensaje(&f, pentaloc::Msg_Actualiza_Estados, 0, 0);
    return true;
}

// The chart a chart command acts on: the selected one, else the only one.
TInterfazMapa* Chart_De_Comanda(TVisor_ZarvoGPS& v, bool primero)
{
    TElementoGPS* e = v.Seleccionado;
    if (e && e->Tipo() == Tipo_Mapa) return static_cast<TInterfazMapa*>(e);
    if (!v.Cjto_Charts->Hay_Charts() || (!primero && v.Cjto_Charts->Num() != 1)) return nullptr;
    return v.Cjto_Charts->Chart(0);
}

// 307: the only open map, when it has calibration data to start from.
void Calibra_Mapa(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    if (v.Cjto_Charts->Num() != 1) return;
    if (v.Cjto_Charts->Chart(0)->Es_Nuevo()) {
        ui::Caja_Mensaje(IdiomaGPS.Texto(Texto_Sin_Calibracion), IdiomaGPS.Texto(1), 16, &f);
        return;
    }
    Calibracion(f, true, false);
}

// The projection a new image starts in: the default one of the settings.
void Proyeccion_Defecto(TProyeccion& p)
{
    DString error;
    if (!ConfigGPS || !p.Lee_IMP(ConfigGPS->Default_Projection.c_str(), error) || p.No_Definida())
        p.Set_Tipo(Proyeccion_Automatica);
}

// 306: an image opened over an emptied document as a new chart to calibrate: a
// calibrated map keeps its points to refine, a bare image starts with none. The
// parameter names the image (the map import's offer of a picture it could not
// georeference); else the image dialog asks.
void Abre_Imagen_Calibrar(TAForm_Pentaloc& f, const TComandaComun& c)
{
    f.Cancela_Herramientas();
    TVisor_ZarvoGPS& v = *f.Visor();
    if (!Calibracion(f, false, false) || !v.Cierra_Todo(false)) return;
    DString nombre(c.Parametro ? c.Parametro : "");
    if (nombre.Es_Vacia() &&
        !Pregunta_Nombre_Archivo(Tipo_Dialogo_Imagenes, nombre, Abrir_Uno, IdiomaMapas.Texto(Texto_Abrir_Imagen)))
        return;
    std::unique_ptr<TInterfazMapa> chart(Fabrica_Mapas_Raster().Crea_Mapa(v.Cjto_Charts.get()));
    TProyeccion proyeccion;
    Proyeccion_Defecto(proyeccion);
    DString error;
    bool anyadido = false;
    if (!chart) {
        error = "Raster maps are not available";
    } else if (chart->Abre_Para_Calibrar(TStringNomFitx(nombre.c_str()), proyeccion, error)) {
        chart->Pon_Contexto(v.IDC_Vista);
        bool falta_imagen = false;
        anyadido = v.Cjto_Charts->Anyade_Chart(chart.get(), 1, error, falta_imagen, nullptr);
        if (anyadido) chart.release();
    }
    if (!anyadido || !error.Es_Vacia()) {
        if (error.Es_Vacia()) error = DString("Cannot open ") + nombre;
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, &f);
        if (anyadido) Descarta_Charts(v);
        v.Modo_Raton = TVisor_ZarvoGPS::Modo_Normal;
        v.Repinta(&Modo_Repintado_Total);
        return;
    }
    Calibracion(f, true, true);
}

// 359: the chart becomes the view's reference (its projection, keeping the scale),
// then its calibration starts.
void Calibrar_Mapa(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TInterfazMapa* chart = Chart_De_Comanda(v, false);
    if (!chart) return;
    v.Cjto_Charts->Pon_Ultimo(chart);
    TProyeccion p;
    if (chart->Retorna_Proyeccion(p)) v.Cambia_Proyeccion_Vista(p);
    Calibracion(f, true, false);
}

// 334 (the front chart, at the dialog's own place) and 356 (the chosen chart, by the
// mouse).
void Transparencia(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    const TFormulariosMapas& formularios = Formularios_Mapas();
    if (!formularios.Transparencia) return;
    const bool en_cursor = c.Id == 356;
    TInterfazMapa* chart = en_cursor ? Chart_De_Comanda(v, true) : v.Cjto_Charts->Retorna_Chart_Delante();
    if (!chart) return;
    TPuntoCoord marca;
    if (en_cursor && !v.IDC_Vista->Pixel_a_Coord(v.Punto_Raton, marca)) return;
    v.Repinta(nullptr);
    const QPoint raton = QCursor::pos() - QPoint(Margen_Transparencia, Margen_Transparencia);
    formularios.Transparencia(en_cursor ? raton : QPoint(-1, -1), v, *chart);
}

// 325: a TOP50 map chosen from the list replaces the open TOP50 maps.
void Abre_TOP50(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    const TFormulariosMapas& formularios = Formularios_Mapas();
    TStringNomFitx fichero;
    if (!formularios.Lista_TOP50 || !formularios.Lista_TOP50(&f, fichero)) return;
    for (int i = v.Cjto_Charts->Num() - 1; i >= 0; i--)
        if (TInterfazMapa* m = v.Cjto_Charts->Chart(i); m && m->fichero.Es_Extension("TOP50") &&
                                                        !v.Cjto_Charts->Cierra_Chart(m))
            return;
    v.Abre_Mapa(fichero, 1, true, nullptr);
}

// 339: the folder whose map frames the view draws, chosen below the map folders;
// each folder picked shows at once, and Cancel goes back to the one before.
void Elige_Carpetas_Mapas(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    DString carpeta(ConfigGPS->Dir_Mapas_Marcos.c_str());
    const DString antes = carpeta;
    // The message is the menu caption, without its key letter mark.
    DString mensaje(IdiomaMapas.Texto(165));
    const bool elegida = Elige_Carpeta(IdiomaGPS.Texto(1), mensaje.Sin_Ampersand(), carpeta, ConfigGPS->Dir_Mapas,
                                       [&v](const char* elegida_ahora) {
                                           ConfigGPS->Dir_Mapas_Marcos = elegida_ahora;
                                           v.Repinta(&Modo_Repintado_Total);
                                       });
    ConfigGPS->Dir_Mapas_Marcos = (elegida ? carpeta : antes).c_str();
    v.Repinta(&Modo_Repintado_Total);
}

// 317: the parameter text holds the merge's options.
void Une_Mapas(TAForm_Pentaloc& f, const TComandaComun& c)
{
    f.Cancela_Herramientas();
    f.Visor()->Unifica_Mapas(c.Parametro, nullptr);
}

// 314: a new vector map under the parameter's name, else one asked for. Over a view
// that shows data the view stays where it was, and a map named in the dialog starts
// its line editing.
void Nuevo_Mapa_Vectorial(TAForm_Pentaloc& f, const TComandaComun& c)
{
    f.Cancela_Herramientas();
    TVisor_ZarvoGPS& v = *f.Visor();
    DString nombre = c.Parametro;
    const bool preguntado = nombre.Es_Vacia();
    if (preguntado && !Pregunta_Nombre_Archivo(Tipo_Dialogo_Mapas_Vectoriales, nombre, Guardar_Aviso,
                                               IdiomaMapas.Texto(Texto_Nuevo_Vectorial)))
        return;
    const bool llena = !v.Sin_Referencia();
    TPuntoCoord centro;
    double escala = 0;
    if (llena) v.IDC_Vista->Retorna_Centro(centro, escala);
    TInterfazMapa* chart = v.Nuevo_Mapa_Vectorial(nombre.c_str());
    if (!chart) return;
    f.Elemento_Comanda = chart;
    if (preguntado && llena) Servicio_Edicion_Vectorial().Edita_Mapa_Vectorial(v, true, chart);
    if (llena) v.IDC_Vista->Centra_Coord_Escala(centro, escala);
    v.Repinta(&Modo_Repintado_Total);
    f.Actu_Checks_Global();
}

// 272: the view goes to the address chosen in the address search, at its scale, and
// the followed mobile navigates there along roads.
void Ir_A_Direccion(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    const TFormulariosMapas& formularios = Formularios_Mapas();
    TGeoCode direccion;
    if (!formularios.Busca_Direccion || !formularios.Busca_Direccion(&f, v, direccion) ||
        !direccion.position.Es_Valido())
        return;
    v.IDC_Vista->Centra_Coord_Escala(direccion.position, v.IDC_Vista->Retorna_Escala());
    Navega_a_Direccion(v, direccion);
    v.Repinta(&Modo_Repintado_Total);
}

// 1648: the line drawn along roads goes on along the roads to the waypoint picked in
// the active waypoint file.
void Ir_A_Lugar_Red(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    TBalizas* balizas = v ? v->Balizas_Activas() : nullptr;
    int indice = -1;
    if (!balizas || !v->Elige_Baliza(*balizas, indice) || indice < 0 || indice >= balizas->Num_Balizas()) return;
    Servicio_Edicion_Vectorial().Anyade_Tramo_Carretera(*v, balizas->Retorna_Baliza(indice).coord);
    f.Actu_Checks_Global();
}

// 305: the index map kept in the settings opened; without one the user is offered to
// choose it.
void Abre_Mapa_Indice(TAForm_Pentaloc& f, const TComandaComun&)
{
    TStringNomFitx fichero(ConfigGPS->Index_Map.c_str());
    if (fichero.Es_Vacia()) {
        if (ui::Caja_Mensaje(IdiomaMapas.Texto(Texto_Sin_Indice), IdiomaGPS.Texto(1), 4 + 32, &f) == ui::Resultado_Si)
            f.Define_Mapa_Indice();
        return;
    }
    f.Visor()->Abre_Mapa(fichero, 1, true, nullptr);
    f.Actu_Checks_Global();
}

// 326: a map opened from the address asked among the recent ones; an address that
// opened goes first in their list and into the recent files.
void Abre_URL(TAForm_Pentaloc& f, const TComandaComun&)
{
    DString direccion;
    if (!Pregunta_URL_Mapa(direccion) || direccion.Es_Vacia()) return;
    TStringNomFitx fichero(direccion.c_str());
    if (!f.Visor()->Abre_Mapa(fichero, 1, true, nullptr)) return;
    ConfigGPS->Recent.Anyade(direccion.c_str(), &ConfigGPS->Recent_Url_Maps);
    f.Actu_Checks_Global();
}

// 363: the chart saved under another name or format: an editable vector map is asked
// a vector map name, other charts a map name (a vector name when they draw a vector
// map); "MPVF" compacts the vector map into a fast vector map.
void Guarda_Mapa_Como(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TInterfazMapa* chart = Chart_De_Comanda(v, false);
    if (!chart) return;
    TElementoGPS* vectorial = chart->Retorna_Mapa_Vectorial();
    TElementoGPS& nombrado =
        vectorial && !chart->fichero.Es_Extension("IMP") && chart->Vectorial_Editable() ? *vectorial : *chart;
    TStringNomFitx nombre;
    if (!Servicio_Intercambio().Pregunta_Nombre_Guardar(
            nombrado, vectorial ? Tipo_Dialogo_Mapas_Vectoriales : Tipo_Dialogo_Mapas, nombre) ||
        nombre.Es_Vacia())
        return;
    if (nombre.Es_Extension("MPVF")) {
        f.Guarda_Mapa_MPVF(*chart, nombre);
    } else {
        const TStringNomFitx anterior = chart->fichero;
        if (Guarda_Elemento_En(*chart, nombre) && chart->Admite_Guardar())
            chart->fichero = nombre;
        else
            chart->fichero = anterior;
    }
    v.Repinta(&Modo_Repintado_Total);
    f.Actu_Checks_Global();
}

// 365: the chart moved on the ground by the metres east and north asked.
void Mueve_Calibracion(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS& v = *f.Visor();
    TInterfazMapa* chart = Chart_De_Comanda(v, false);
    TDialogosTrack* dialogos = Dialogos_Track();
    TOffsetTrack offset;
    if (!chart || !dialogos || !dialogos->Offset_Relieve(IdiomaMapas.Texto(Texto_Mover_Calibracion), offset, false))
        return;
    if (!chart->Desplaza_Calibracion(offset.x, offset.y)) {
        ui::Caja_Mensaje(IdiomaGPS.Texto(Texto_Sin_Calibracion), IdiomaGPS.Texto(1), 16, &f);
        return;
    }
    v.Repinta(&Modo_Repintado_Total);
    f.Actu_Checks_Global();
}

} // namespace

bool TAForm_Pentaloc::Guarda_Mapa_MPVF(TInterfazMapa& chart, const TStringNomFitx& destino)
{
    DString error;
    if (!Servicio_Produccion_Mapas().Compacta_Vectorial(chart, destino, error)) {
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 16, this);
        return false;
    }
    // The fast map takes the chart's place where the view is.
    TVisor_ZarvoGPS& v = *Visor();
    TRectCoord vista;
    const bool valida = v.Extension_Vista(vista, 1);
    const double escala = v.IDC_Vista->Retorna_Escala();
    if (!v.Cjto_Charts->Cierra_Chart(&chart)) return true;
    TStringNomFitx fichero = destino;
    if (v.Abre_Mapa(fichero, 1, true, nullptr)) v.Ajusta_Tras_Mapa(valida, vista, escala);
    return true;
}

bool TAForm_Pentaloc::Define_Mapa_Indice()
{
    Cancela_Herramientas();
    TStringNomFitx fichero;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Mapas, fichero, Abrir_Uno, IdiomaMapas.Texto(Texto_Elegir_Indice)))
        return false;
    ConfigGPS->Index_Map = fichero.c_str();
    Visor()->Abre_Mapa(fichero, 1, true, nullptr);
    Actu_Checks_Global();
    return true;
}

void Registra_Comandas_Mapas(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {305}, Abre_Mapa_Indice);
    Registra<TAForm_Pentaloc>(t, {326}, Abre_URL);
    Registra<TAForm_Pentaloc>(t, {363}, Guarda_Mapa_Como);
    Registra<TAForm_Pentaloc>(t, {365}, Mueve_Calibracion);
    Registra<TAForm_Pentaloc>(t, {317}, Une_Mapas);
    Registra<TAForm_Pentaloc>(t, {306}, Abre_Imagen_Calibrar);
    Registra<TAForm_Pentaloc>(t, {307}, Calibra_Mapa);
    Registra<TAForm_Pentaloc>(t, {359}, Calibrar_Mapa);
    Registra<TAForm_Pentaloc>(t, {334, 356}, Transparencia);
    Registra<TAForm_Pentaloc>(t, {325}, Abre_TOP50);
    Registra<TAForm_Pentaloc>(t, {339}, Elige_Carpetas_Mapas);
    Registra<TAForm_Pentaloc>(t, {272}, Ir_A_Direccion);
    Registra<TAForm_Pentaloc>(t, {1648}, Ir_A_Lugar_Red);
    Registra<TAForm_Pentaloc>(t, {314}, Nuevo_Mapa_Vectorial);
}

void Registra_Mensajes_Mapas(TTablaMensajesForm& t)
{
    // The calibration was saved: its frame closes without asking.
    Registra(t, {pentaloc::Msg_Cierra_Calibracion},
             [](TAForm_Pentaloc& f, ui::TMensajeVentana&) { Calibracion(f, false, true); });
}
