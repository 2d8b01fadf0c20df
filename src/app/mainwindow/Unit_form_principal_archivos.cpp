// The main form's open hub and what reaches it: the several-files open, the Open
// commands, the automation requests, files dropped on the window, the favourites
// toolbar, and the power events of the system.
#include "app/mainwindow/Unit_form_principal.h"

#include "app/mainwindow/Formularios_graficas.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Resuelve_apertura.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_esperar_proceso.h"
#include "app/mainwindow/Unit_form_esperar_url.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/settings/Config_carpetas.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "app/view/Datos_ruvarovevov.h"
#include "app/view/Moving_map_visor.h"
#include "app/view/Servicio_gps.h"
#include "app/view/Servicio_produccion_mapas.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Navegacion_flota.h"
#include "app/view/Servicio_tiempo_real.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Idc_zarvogps.h"
#include "platform/shell/Escritorio.h"
#include "platform/system/logind/Energia_logind.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Mensajes_ventana.h"
#include "platform/ui/Selecciona_directorio.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int Estilo_Error = 16;
constexpr int Estilo_Informacion = 64;
constexpr int Comanda_Abrir = 554;
// The type number given to Pregunta_Nombre_Archivo, which chooses the kind of name dialog. Some
// handlers below pass such a number directly: 2 for maps, 4 for waypoints, 5 for a route and 13
// for a session.
constexpr int Tipo_Dialogo_Datos = 42, Tipo_Dialogo_Tracks = 0, Tipo_Dialogo_Imagenes = 30;
// The answer that refuses a query for suspend.
constexpr intptr_t Niega_Suspension = 0x424D5144;
// Margin given to Zoom_A_Rect around the joined extent of files opened together.
// Margen_Sin_Referencia below is larger because it has to make a usable rectangle out of a single
// point.
constexpr double Margen_Zoom_Archivos = 100;
constexpr double Margen_Sin_Referencia = 5000;

void Traza(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

// The caption is read from the language table on each call and not kept, so a message shown after
// a language change takes the new text.
const char* Titulo()
{
    return IdiomaGPS.Texto(1);
}

// The command states; the command executor's refresh stands behind it.
void Refresca_Estados(TAForm_Pentaloc& f)
{
    // Before the viewer exists there are no command states to refresh, so the call does nothing
    // and callers need no test of their own.
    if (f.Visor()) f.Visor()->Actualiza_Estado_Comandas();
}

// Scale of the requests that centre the view: a denominator, or the factor itself;
// a text that is no finite number keeps the current scale.
double Escala_Peticion(const DString& texto, double actual)
{
    const double v = texto.A_Double();
    if (!std::isfinite(v)) return actual;
    // The threshold tells the two forms apart: 50000 is taken as a denominator and gives 0.00002,
    // while 0.00002 lies below 0.0001 and passes unchanged. A factor written above the threshold
    // is read as a denominator, so 0.5 gives 2.
    return v > 0.0001 ? 1 / v : v;
}

// A map factory run behind the wait window; its exceptions become error texts.
struct TTareaFabrica {
    // Chooses which factory Tarea_Fabrica calls, and also the text used for an exception of
    // unknown type.
    TFabricaMapa fabrica;
    // Borrowed, not owned: the caller's text has to stay alive until Ejecuta_Proceso_Lento
    // returns.
    const char* nombre;
    // Closing text filled in by the CNIG factory alone. It stays empty for TeleAtlas, and then
    // Ejecuta_Fabrica shows no message on success.
    DString resultado;
};

// The slow process hands its data over as an untyped pointer, which here must point to a
// TTareaFabrica. The factory's own result is returned as it comes; any exception is turned into a
// text in error and a false result, so none leaves the task.
bool Tarea_Fabrica(void* datos, DString& error, TMonitorProc* monitor)
{
    auto& t = *static_cast<TTareaFabrica*>(datos);
    try {
        TServicioProduccionMapas& s = Servicio_Produccion_Mapas();
        return t.fabrica == TFabricaMapa::TeleAtlas ? s.Fabrica_TeleAtlas(t.nombre, monitor, error)
                                                     : s.Fabrica_CNIG(t.nombre, monitor, error, t.resultado);
    } catch (const char* e) {
        error = e;
    } catch (const DString& e) {
        error = e;
    } catch (...) {
        error = t.fabrica == TFabricaMapa::TeleAtlas ? "undef error func_teleatlas" : "undef error func_cnig";
    }
    return false;
}

// The route self-test of the first chart's road network, as a slow task: each pair's
// waypoints go to the "debug" folder of the user's data; a test always ends as done.
bool Tarea_Verifica_Mapas(void* datos, DString&, TMonitorProc* monitor)
{
    TStringNomFitx carpeta;
    carpeta.Pon_Dir_Nombre(Retorna_Directorio_Datos().c_str(), "debug");
    Crea_Directorio(carpeta.c_str());
    DString error;
    static_cast<TInterfazMapa*>(datos)->Test_Routing(100, carpeta, monitor, error);
    return true;
}

// Finds the chart first and starts the slow process only when there is one. Without a viewer or a
// vector map the command ends silently.
void Verifica_Mapas_Vectoriales(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    // The first chart that is a vector map: the set's new empty chart may come first.
    TInterfazMapa* chart = nullptr;
    // The viewer is tested in the loop's condition, so a null one gives no turns and leaves chart
    // null. The loop also ends at the first match, which keeps the earliest vector map of the set.
    for (int i = 0; v && !chart && i < v->Cjto_Charts->Num(); i++)
        if (v->Cjto_Charts->Chart(i) && v->Cjto_Charts->Chart(i)->Retorna_Mapa_Vectorial()) chart = v->Cjto_Charts->Chart(i);
    if (!chart) return;
    DString error;
    Ejecuta_Proceso_Lento(&Tarea_Verifica_Mapas, chart, error, "Verificando VMAPs...", Titulo(), true, true, false);
}

// Runs one factory behind the wait window and reports how it ended: an error box on failure, an
// information box when the factory left a result text, nothing otherwise. The task data lives on
// this stack frame and is read after Ejecuta_Proceso_Lento returns, so that call has to be a
// waiting one.
bool Ejecuta_Fabrica(TAForm_Pentaloc& f, TFabricaMapa fabrica, const char* nombre)
{
    TTareaFabrica t{fabrica, nombre, DString()};
    DString error;
    const char* caption = fabrica == TFabricaMapa::TeleAtlas ? "Importando Teleatlas..." : "Creando mapa CNIG...";
    const bool ok = Ejecuta_Proceso_Lento(&Tarea_Fabrica, &t, error, caption, Titulo(), true, true, false);
    if (!ok)
        f.Muestra_Mensaje(error.c_str(), Titulo(), Estilo_Error);
    else if (!t.resultado.Es_Vacia())
        f.Muestra_Mensaje(t.resultado.c_str(), Titulo(), Estilo_Informacion);
    return ok;
}

// Starts a program with the parameters split into arguments; no shell sees them.
void Arranca_Programa(const TStringNomFitx& programa, const DString& parametros)
{
    // splitCommand honours double quotes: the text -a "b c" becomes two arguments, -a and b c. A
    // file name with spaces must therefore come quoted in the parameters.
    const QStringList argumentos = QProcess::splitCommand(QString::fromUtf8(parametros.c_str()));
    // The program runs detached and outlives this application. A false result means that it could
    // not be started; how it ends later is not known here.
    if (!QProcess::startDetached(QString::fromUtf8(programa.Ruta_Sistema().c_str()), argumentos))
        Traza((DString("Cannot start ") + programa.c_str()).c_str());
}

// The download's target: the address's file name in the downloads folder (kept) or
// the temporary folder (registered), or a new temporary file for a query.
TStringNomFitx Destino_Descarga(const char* url, bool& temporal)
{
    DString extension;
    const DString nombre = Nombre_Descarga(url, extension);
    temporal = true;
    // An address that yields no file name still may yield an extension, which the new temporary
    // file keeps because the opening is later chosen by extension.
    if (nombre.Es_Vacia()) return GestorTemporales.Nuevo_Archivo(extension.c_str());
    if (Config_Base().Save_Downloads_Permanent) {
        // The caller deletes the file after use, or after a failed download, only while temporal
        // is true. Clearing it here is what keeps a download in the user's folder.
        temporal = false;
        TStringNomFitx destino;
        destino.Pon_Dir_Nombre(Config_Base().dir_downloads.Valor(), nombre);
        return destino;
    }
    return GestorTemporales.Nombre_Temporal(nombre.c_str());
}

// Gives the file of the selected element, or an empty name. The selection pointer is looked up in
// the viewer with Contiene_Elemento before it is read, so an element that has left the document is
// not touched.
TStringNomFitx Fichero_Seleccionado(TVisor_ZarvoGPS* visor)
{
    if (!visor || !visor->Seleccionado || !visor->Contiene_Elemento(visor->Seleccionado)) return TStringNomFitx();
    return visor->Seleccionado->fichero;
}

} // namespace

// ---------------------------------------------------------------------------------
// The open hub.

TElementoGPS* TAForm_Pentaloc::Abre_Archivo_o_URL(const char* nombre)
{
    // Works on a copy because the full form rewrites the name it receives: parameters are split
    // off, macros expanded and a web address replaced by the downloaded file.
    TStringNomFitx n(nombre);
    return Abre_Archivo_o_URL(n, true, nullptr, nullptr);
}

// Takes a name through fixed stages: factory jobs leave at once, parameters and macros are
// resolved, a web address is downloaded, and then the extension decides between program, script
// and document. The result is null for factories, programs and scripts as well as for a failed
// open, so null alone does not mean an error. The caller's nombre ends up holding the name that
// was finally used.
TElementoGPS* TAForm_Pentaloc::Abre_Archivo_o_URL(TStringNomFitx& nombre, bool load_in_thread, void* contexto,
                                                  TMonitorProc* monitor, TOrigenNombre origen)
{
    // Factory jobs are tested on the name as received, before anything is split off or expanded,
    // and they add no element for the caller to get.
    switch (Fabrica_De_Nombre(nombre)) {
    case TFabricaMapa::TeleAtlas: Importa_TeleAtlas(nombre); return nullptr;
    case TFabricaMapa::CNIG: Crea_Mapa_CNIG(nombre); return nullptr;
    case TFabricaMapa::Ninguna: break;
    }
    DString parametros;
    // The parameters come off before the macro, address and extension tests, which then see the
    // bare name. They are used again below as a program's arguments or passed to the viewer's
    // open.
    Separa_Parametros(nombre, parametros);
    Expande_Macro_Programa(nombre, Retorna_Directorio_Exe().c_str());

    // Stays empty unless the name is a web address, and the cleanup at the end relies on that to
    // leave local files alone.
    TStringNomFitx destino;
    bool destino_temporal = false;
    if (Es_Direccion_Web(nombre)) {
        destino = Destino_Descarga(nombre, destino_temporal);
        DString propuesto;
        if (!Form_Esperar_URL().Descarga_Fichero(nombre, destino, "Downloading...", &propuesto)) {
            // A download that fails or is cancelled may leave part of a file. Only a temporary
            // target is removed; one in the downloads folder is left there.
            if (destino_temporal) GestorTemporales.Borra_Archivo(destino);
            return nullptr;
        }
        // The name proposed during the download can differ from the one guessed from the address.
        // An address that is only a query may have gone to a made-up temporary name, and a
        // proposed track.gpx then supplies the extension that chooses how to open it.
        // Nombre_Desnudo reduces the proposal before it is used in a path.
        const DString desnudo = Nombre_Desnudo(propuesto);
        if (!desnudo.Es_Vacia() && desnudo != destino.Nombre()) {
            TStringNomFitx nuevo = destino;
            nuevo.Cambia_Nombre(desnudo);
            // A temporary file is renamed through the manager that registered it, so that the
            // later Borra_Archivo finds it under the new name. A kept download is unknown to that
            // manager and is renamed directly.
            if (destino_temporal)
                GestorTemporales.Renombra_Archivo(destino, nuevo);
            else
                std::rename(destino.Ruta_Sistema().c_str(), nuevo.Ruta_Sistema().c_str());
            destino = nuevo;
        }
        nombre = destino;
        // From here on the name looks like any local file. The origin carries the fact that it was
        // downloaded into Tipo_Por_Extension, which takes it into account when choosing the type.
        origen = TOrigenNombre::Descarga;
    } else {
        Guarda_Carpeta_Reciente(nombre);
    }

    // The selected element's file is given as the reference for completing the name, so this has
    // to come before the extension is examined and the file is opened.
    Nombre_Junto_Seleccion(nombre, Fichero_Seleccionado(Visor()));
    Guarda_Carpeta_Reciente(nombre);

    TElementoGPS* elemento = nullptr;
    switch (Tipo_Por_Extension(nombre, origen)) {
    case TTipoApertura::Programa:
        Arranca_Programa(nombre, parametros);
        return nullptr;
    case TTipoApertura::Script:
        Ejecuta_Archivo_Script(nombre.c_str());
        break;
    case TTipoApertura::Abrir:
        if (Visor())
            elemento = Visor()->Abre_Archivo(nombre, load_in_thread, contexto, monitor, parametros.c_str());
        break;
    default:
        break;
    }
    // Reached by scripts, documents and unrecognised types alike, since the open may have changed
    // the data that the command states depend on.
    Refresca_Estados(*this);
    if (!destino.Es_Vacia() && destino_temporal) GestorTemporales.Borra_Archivo(destino);
    return elemento;
}

// A single file goes straight to the hub with threaded loading and its own reporting. Several
// files open in sequence behind one wait window, with their extents joined when zoom is asked for.
// The count skips empty slots of the vector, so one name among gaps still counts as one. With no
// names at all the sequence has nothing to do and the result is true.
bool TAForm_Pentaloc::Abre_Archivos(const Vector<TStringNomFitx>& nombres, void* contexto, bool zoom)
{
    int cuantos = 0;
    for (int i = nombres.Primero(); i < nombres.Num(); ++i)
        if (nombres.Existe(i)) ++cuantos;
    // The single-file path returns before the zoom code below, so the zoom argument has no effect
    // on it. The name is copied because the hub rewrites it, while nombres is constant.
    if (cuantos == 1) {
        for (int i = nombres.Primero(); i < nombres.Num(); ++i) {
            if (!nombres.Existe(i)) continue;
            TStringNomFitx n = nombres.Elem(i);
            return Abre_Archivo_o_URL(n, true, contexto, nullptr) != nullptr;
        }
    }
    TDatosAbrirArchivos datos;
    // A borrowed pointer: datos is used only during this call, while the caller's vector is alive.
    datos.Nombres = &nombres;
    datos.Contexto = contexto;
    datos.Form = this;
    datos.Zoom = zoom ? 1 : 0;
    datos.Extension.Vacia();

    // The files open one after another on this thread (the viewer's open may ask
    // questions); the wait window shows the progress and takes a Cancel between them.
    TMonitorProcLento monitor;
    auto* ventana = new TForm_Esperar_Proceso(this);
    bool no_responde = false;
    ventana->Muestra(monitor, "Oppening Files...", Titulo(), no_responde, false);
    // Qt applies a change of window modality only when the window is next shown, so it is hidden,
    // made modal and shown again. Modality keeps the user out of the main form while the loop
    // handles events.
    ventana->hide();
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    DString error;
    const bool ok = Tarea_Abrir_Archivos(datos, error, &monitor);
    // The monitor is a local of this method, so the window is told that the work has ended and is
    // released before the monitor goes out of scope. This happens before the result is tested, to
    // cover failure and cancel too.
    monitor.Pon_Terminado(true);
    ventana->Libera();
    if (!ok) {
        // A failed open has shown its own report; a cancel is told here.
        if (error.Es_Vacia() && monitor.Cancelado()) error = IdiomaGPS.Texto(81);
        if (!error.Es_Vacia()) Muestra_Mensaje(error.c_str(), Titulo(), Estilo_Error);
        return false;
    }
    // The extent is valid only if at least one opened element could give one. Otherwise the view
    // stays where it is.
    if (zoom && datos.Extension.Es_Valido() && Visor()) {
        Visor()->Zoom_A_Rect(datos.Extension, Margen_Zoom_Archivos);
        Visor()->Repinta(&Modo_Repintado_Total);
    }
    return true;
}

// Opens the names in order and stops at the first null result or at a cancel, leaving the files
// already opened in the document. Both endings return false with an empty error; Abre_Archivos
// tells them apart by asking the monitor whether it was cancelled.
bool TAForm_Pentaloc::Tarea_Abrir_Archivos(TDatosAbrirArchivos& datos, DString& error, TMonitorProc* monitor)
{
    // A failed open reports itself; the error stays empty.
    error.Vacia();
    const Vector<TStringNomFitx>& nombres = *datos.Nombres;
    // Each slot is worth 1000 steps and the child monitor below fills the 1000 of its own file:
    // three names make a total of 3000, and the second file moves the bar from 1000 to 2000.
    if (monitor) monitor->Pon_Total(nombres.Num() * 1000);
    for (int i = nombres.Primero(); i < nombres.Num(); ++i) {
        if (!nombres.Existe(i)) continue;
        // The loop holds the interface thread, so a click on Cancel is noticed only when events
        // are run here. The same is done after each file, so a cancel during the last one counts
        // as well.
        QCoreApplication::processEvents();
        if (monitor && monitor->Cancelado()) return false;
        TStringNomFitx n = nombres.Elem(i);
        if (monitor) monitor->Texto = n.Nombre();
        TMonitorProcHijo hijo(monitor, 1000);
        // Loading in a thread is turned off, because the extent is read right after the open and
        // the next file must not start before this one has ended.
        TElementoGPS* e = Abre_Archivo_o_URL(n, false, datos.Contexto, &hijo);
        if (!e) return false;
        if (datos.Zoom) {
            TRectCoord r;
            if (e->Calcula_Extension(r) && r.Es_Valido()) {
                // The first valid extent is copied and later ones are joined to it. Joining to the
                // initial empty rectangle would mix its unset corners into the result.
                if (datos.Extension.Es_Valido())
                    datos.Extension.Incluye_Rect(r);
                else
                    datos.Extension = r;
            }
        }
        QCoreApplication::processEvents();
        if (monitor && monitor->Cancelado()) return false;
    }
    return true;
}

// A name given with the command opens without a thread and with the origin Origen_Comandas;
// without one the user is asked, and the file loads in a thread with the default origin. A
// cancelled dialog gives null. The handler of command 554 keeps the result in Elemento_Comanda.
TElementoGPS* TAForm_Pentaloc::Comanda_Abrir_Archivo(const char* nombre)
{
    if (nombre && *nombre) {
        TStringNomFitx n(nombre);
        return Abre_Archivo_o_URL(n, false, nullptr, nullptr, Origen_Comandas);
    }
    TStringNomFitx n;
    if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Datos, n, Abrir_Uno, IdiomaMenu.Texto(138))) return nullptr;
    return Abre_Archivo_o_URL(n, true, nullptr, nullptr);
}

void TAForm_Pentaloc::Importa_TeleAtlas(const char* nombre)
{
    if (nombre && *nombre) {
        Ejecuta_Fabrica(*this, TFabricaMapa::TeleAtlas, nombre);
        return;
    }
    // Without a job: the country's folder, starting at the last one.
    std::string carpeta = ConfigGPS->CarpetaTA.c_str();
    if (!ui::Selecciona_Directorio(this, "Seleccionar carpeta del PAIS", carpeta)) return;
    // The folder is remembered before the import starts, so the next dialog begins there even if
    // the import fails.
    ConfigGPS->CarpetaTA = carpeta.c_str();
    Ejecuta_Fabrica(*this, TFabricaMapa::TeleAtlas, carpeta.c_str());
}

void TAForm_Pentaloc::Crea_Mapa_CNIG(const char* nombre)
{
    Ejecuta_Fabrica(*this, TFabricaMapa::CNIG, nombre);
}

// ---------------------------------------------------------------------------------
// Automation requests.

// The code of the real-time message for new positions.
constexpr intptr_t Codigo_Nuevos_Datos_API = 4;

// Carries out one automation request. The code selects the action, while texto and numero are its
// arguments, and texto may be null. A request whose arguments are missing or have the wrong number
// of parts is dropped with no change to the view. Exceptions stop here, with a beep and a log
// line, so that a bad request does not break the message handling that called it.
void TAForm_Pentaloc::MsgZarvoGPS_API(int codigo, const DString* texto, intptr_t numero)
{
    try {
        TVisor_ZarvoGPS* v = Visor();
        const DString vacio;
        const DString& t = texto ? *texto : vacio;
        Vector<DString> partes(10, 10);
        // Splits the text into partes and returns how many there are. It empties partes first and
        // counts from Primero, so cases must index from Primero too and must not keep earlier
        // parts across a second call.
        auto Separa = [&](const char* sep, bool vacios) {
            partes.Vacia();
            t.Separa(sep, partes, -1, vacios);
            return partes.Num() - partes.Primero();
        };
        switch (codigo) {
        case API_Moving_Map:
            // Real time is started only when it is not already running, so repeating the request
            // does not restart it. The suspend block is brought up to date afterwards, as it
            // depends on that state.
            if (v && v->Flota && !v->Flota->Tiempo_Real_Activo()) v->Activa_Tiempo_Real(true, 0);
            Actualiza_Inhibicion_Suspension();
            break;
        case API_Abre_Ficheros:
            if (!texto) break;
            Separa(";", false);
            for (int i = partes.Primero(); i < partes.Num(); ++i) {
                if (!partes.Existe(i) || partes.Elem(i).Es_Vacia()) continue;
                TStringNomFitx n(partes.Elem(i));
                Abre_Archivo_o_URL(n, true, nullptr, nullptr);
            }
            break;
        case API_Borra_Movil:
            if (!texto || !v || !v->Flota) break;
            for (int i = 0; i < v->Flota->Num_Moviles(); ++i) {
                TInterfazMovil* m = v->Flota->Movil(i);
                DString n;
                if (m) m->Retorna_Nombre(n);
                if (m && n == t) {
                    // The search ends with the removal: the list has changed, so the index and the
                    // count no longer match it. With repeated names only the first mobile goes.
                    v->Flota->Quita_Movil(m);
                    v->Repinta(&Modo_Repintado_Total);
                    break;
                }
            }
            break;
        case API_Comanda:
            // The command is posted, not run here, so it starts after this request has finished
            // and takes the same path as a command from the menus.
            pentaloc::Posta_Mensaje(this, pentaloc::Msg_Comanda, numero, 0);
            break;
        case API_Exporta_Vista:
            if (texto && v) {
                DString error;
                v->Guarda_Imagen_Vista(TStringNomFitx(t), error);
            }
            break;
        case API_Tamanyo_Mapa:
            // Both sizes travel in one number, as height times 65536 plus width. For 800 by 600
            // that is 39322400: the remainder gives 800 and the quotient 600.
            Pon_Tamanyo_Vista(int(numero % 65536), int(numero / 65536));
            break;
        case API_Centra_Waypoint: {
            // The text is a waypoint name and a scale, parted by a comma, and anything but two
            // parts is refused. A name that itself holds a comma therefore does not match.
            if (!texto || !v || Separa(",", false) != 2) break;
            TBalizas* b = v->Balizas_Activas();
            const int i = b ? b->Busca_Baliza_Nombre(partes.Elem(partes.Primero())) : -1;
            if (i < 0) break;
            TPuntoCoord* c = b->Retorna_Baliza(i).Retorna_Coord(0);
            if (c)
                v->IDC_Vista->Centra_Coord_Escala(
                    *c, Escala_Peticion(partes.Elem(partes.Primero() + 1), v->IDC_Vista->Retorna_Escala()));
            v->Repinta(&Modo_Repintado_Total);
            break;
        }
        case API_Nuevo_Waypoint:
        case API_Borra_Waypoint:
        case API_Mueve_Waypoint:
            if (texto && v) v->Peticion_Balizas(codigo, t);
            break;
        case API_Centra_Coordenada: {
            // Three parts are expected: two for the position and one for the scale. A position
            // that cannot be read is logged and leaves the view unchanged.
            if (!texto || !v || Separa(",", false) != 3) break;
            const int p = partes.Primero();
            TPuntoCoord c;
            if (!Lee_Posicion_Peticion(partes.Elem(p).c_str(), partes.Elem(p + 1).c_str(), c)) {
                Traza("Automation request O refused: wrong position");
                break;
            }
            // A view with no reference cannot be centred yet. The point is grown into a rectangle
            // and the view fitted to it first, which gives the centring below something to work
            // on.
            if (v->Sin_Referencia()) {
                TRectCoord r;
                r.Anyadir_Punto(c, 0, false);
                r.Amplia(Margen_Sin_Referencia);
                v->Ajusta_Vista(r);
            }
            v->IDC_Vista->Centra_Coord_Escala(c, Escala_Peticion(partes.Elem(p + 2), v->IDC_Vista->Retorna_Escala()));
            v->Repinta(&Modo_Repintado_Total);
            break;
        }
        case API_Muestra:
            // show() alone leaves a minimised window minimised, so it is restored first. Raising
            // and activating then bring it above the other windows and ask for the keyboard focus.
            if (isMinimized()) showNormal();
            show();
            raise();
            activateWindow();
            break;
        case API_Minimiza:
            showMinimized();
            break;
        case API_NMEA:
            // The sentence moves the mobile it describes; the moving map follows it.
            if (TNavegacionFlota* n = texto && v ? Navegacion_Flota(*v) : nullptr; n && n->Recibe_NMEA(t.c_str()))
                v->MsgTiempoReal(Codigo_Nuevos_Datos_API, 0);
            break;
        case API_Ir_A:
            if (texto && v) Orden_Navegacion(*v, codigo, t);
            break;
        default:
            break;
        }
    } catch (...) {
        QApplication::beep();
        Traza("Undef. Error in TAForm_Pentaloc::MsgZarvoGPS_API");
    }
}

// Resizes the window until the map area, not the window itself, has the size asked for. Sizes of
// zero or less are ignored. A maximised or full-screen window is first made normal, since its size
// is not free to change.
void TAForm_Pentaloc::Pon_Tamanyo_Vista(int ancho, int alto)
{
    if (!Frame_2D || !Frame_2D->PaintBox() || ancho <= 0 || alto <= 0) return;
    // A window still hidden (behind the splash) has no layout to measure yet.
    if (!isVisible()) {
        // Kept for showEvent, which repeats the request once the window is visible. A later
        // request made while still hidden replaces this one.
        tamanyo_pendiente_ = QSize(ancho, alto);
        return;
    }
    const QWidget* area = Frame_2D->PaintBox();
    if (isMaximized() || isFullScreen()) showNormal();
    // The layout places the map area only once pending layout requests have run;
    // a second pass corrects what the first measured before that.
    for (int paso = 0; paso < 3; ++paso) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (area->width() == ancho && area->height() == alto) return;
        // The status bar's panels clip rather than hold the window wider than the
        // map area asked for.
        if (paso == 1 && statusBar()) statusBar()->setMinimumWidth(1);
        // The window grows by what the area lacks: with the window 1000 wide, the area 700 and 800
        // asked for, the new width is 1100. Borders and docked frames thus need no measuring of
        // their own.
        resize(width() + ancho - area->width(), height() + alto - area->height());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void TAForm_Pentaloc::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    if (!tamanyo_pendiente_.isValid()) return;
    const QSize t = tamanyo_pendiente_;
    // Cleared before the resize is scheduled, so the pending size is applied once and not again at
    // each later show, including one caused by the resize itself.
    tamanyo_pendiente_ = QSize();
    // The delay of zero lets this show finish before the area is measured. With the form as
    // context object, Qt drops the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this, t] { Pon_Tamanyo_Vista(t.width(), t.height()); });
}

// ---------------------------------------------------------------------------------
// Dropped files.

bool TAForm_Pentaloc::Suelta_Archivos(const QMimeData* datos, const QPoint& global)
{
    if (!datos || !datos->hasUrls()) return false;
    Vector<TStringNomFitx> nombres(10, 10);
    // Web addresses among the dropped items are skipped. If nothing local remains the drop is
    // refused, although dragEnterEvent accepted the drag.
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) nombres.Anyadir(TStringNomFitx(url.toLocalFile().toUtf8().constData()));
    if (nombres.Num() == 0) return false;
    // The drop point is in screen coordinates and is turned into the toolbar's own before the
    // test. A hidden toolbar cannot take a drop even if its old rectangle matches.
    const bool en_favoritos = ToolBarFavoritos && ToolBarFavoritos->isVisible() &&
                              ToolBarFavoritos->rect().contains(ToolBarFavoritos->mapFromGlobal(global));
    // Only a single file becomes a favourite. Several dropped on the same toolbar are opened, just
    // as if they had fallen on the map.
    if (en_favoritos && nombres.Num() == 1) {
        Anyade_Favorito(nombres.Elem(0));
        return true;
    }
    Abre_Archivos(nombres, nullptr, false);
    Refresca_Estados(*this);
    return true;
}

void TAForm_Pentaloc::dragEnterEvent(QDragEnterEvent* evento)
{
    if (evento->mimeData()->hasUrls()) evento->acceptProposedAction();
}

void TAForm_Pentaloc::dropEvent(QDropEvent* evento)
{
    if (Suelta_Archivos(evento->mimeData(), mapToGlobal(evento->position().toPoint()))) evento->acceptProposedAction();
}

// ---------------------------------------------------------------------------------
// Favourites.

void TAForm_Pentaloc::Actualiza_Favoritos()
{
    // The toolbar, its context menu and their connections are made once, on the first call. Later
    // calls reuse them and rebuild just the buttons; making the connections again would run each
    // menu action twice.
    if (!ToolBarFavoritos) {
        ToolBarFavoritos = new QToolBar(this);
        ToolBarFavoritos->setObjectName("ToolBarFavoritos");
        ToolBarFavoritos->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        addToolBar(Qt::TopToolBarArea, ToolBarFavoritos);
        PopupMenuFavoritos = new QMenu(this);
        MenuAbrirFavorito = PopupMenuFavoritos->addAction(QString());
        MenuQuitarFavorito = PopupMenuFavoritos->addAction(QString());
        connect(MenuAbrirFavorito, &QAction::triggered, this, [this] { MenuAbrirFavoritoClick(); });
        connect(MenuQuitarFavorito, &QAction::triggered, this, [this] { MenuQuitarFavoritoClick(); });
    }
    // The texts are set at each call, outside the creation block, so the menu takes the current
    // language.
    MenuAbrirFavorito->setText(QString::fromUtf8(IdiomaMenu.Texto(138)));
    MenuQuitarFavorito->setText(QString::fromUtf8(IdiomaWindows.Texto(15)));
    // The buttons go with the toolbar's actions; the current one goes with them.
    Favorito_Actual = nullptr;
    ToolBarFavoritos->clear();
    if (!ConfigGPS) {
        ToolBarFavoritos->hide();
        return;
    }
    QFileIconProvider iconos;
    const TConfigRecent& lista = ConfigGPS->Favorites_Files;
    for (int i = 0; i < lista.Num_Entradas(); ++i) {
        if (!lista.Existe_Reciente(i)) continue;
        const QString fichero = QString::fromUtf8(lista.Entrada(i).c_str());
        const QString caption = QString::fromUtf8(TStringNomFitx(lista.Entrada(i)).Nombre().c_str());
        QAction* a = ToolBarFavoritos->addAction(iconos.icon(QFileInfo(fichero)), caption);
        a->setData(fichero);
        a->setObjectName(QString("Command%1").arg(Comanda_Abrir));
        // The click is posted as command 554 and so reaches Comanda_Abrir_Archivo like any Open
        // with a name. The file name is captured by value and does not depend on the list entry
        // staying in place.
        connect(a, &QAction::triggered, this, [this, fichero] {
            pentaloc::Posta_Mensaje(this, pentaloc::Msg_Comanda, Comanda_Abrir,
                                    reinterpret_cast<intptr_t>(fichero.toUtf8().constData()));
        });
        if (auto* boton = qobject_cast<QToolButton*>(ToolBarFavoritos->widgetForAction(a))) {
            boton->setObjectName(a->objectName());
            boton->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(boton, &QWidget::customContextMenuRequested, this, [this, boton](const QPoint& p) {
                // The menu is shared by all the buttons, so the one clicked is noted before it
                // appears; the Open and Remove actions read it from Favorito_Actual.
                Favorito_Actual = boton;
                PopupMenuFavoritos->popup(boton->mapToGlobal(p));
            });
        }
    }
    // An empty toolbar is hidden. It shows again here when the first favourite is added, because
    // Anyade_Favorito ends with this rebuild.
    ToolBarFavoritos->setVisible(!ToolBarFavoritos->actions().isEmpty());
}

void TAForm_Pentaloc::Anyade_Favorito(const char* nombre)
{
    if (!ConfigGPS || !nombre || !*nombre) return;
    ConfigGPS->Favorites_Files.Anyade_Reciente(nombre);
    Actualiza_Favoritos();
}

void TAForm_Pentaloc::Quita_Favorito(const char* nombre)
{
    if (!ConfigGPS || !nombre) return;
    ConfigGPS->Favorites_Files.Quita_Reciente(nombre);
    Actualiza_Favoritos();
}

// Tells whether a dragged element may become a favourite. It must belong to the viewer, have a
// file, and that file's extension must be a known one, since a favourite is reopened by name. The
// membership test comes before the element is read.
bool TAForm_Pentaloc::ToolBarFavoritosDragOver(const TElementoGPS* elemento)
{
    return elemento && Visor() && Visor()->Contiene_Elemento(elemento) && !elemento->fichero.Es_Vacia() &&
           Tipo_Elemento_Extension(elemento->fichero) != -1;
}

void TAForm_Pentaloc::ToolBarFavoritosDragDrop(const TElementoGPS* elemento)
{
    if (elemento && Visor() && Visor()->Contiene_Elemento(elemento)) Anyade_Favorito(elemento->fichero);
}

void TAForm_Pentaloc::MenuAbrirFavoritoClick()
{
    if (!Favorito_Actual) return;
    // Triggering the button's action runs the same connection as a normal click, so both ways of
    // opening a favourite stay alike.
    if (QAction* a = Favorito_Actual->defaultAction()) a->trigger();
}

void TAForm_Pentaloc::MenuQuitarFavoritoClick()
{
    if (!Favorito_Actual) return;
    // The removal rebuilds the toolbar and drops this button and its action. The name passed is a
    // separate temporary copy, which lives until the call ends.
    if (QAction* a = Favorito_Actual->defaultAction()) Quita_Favorito(a->data().toString().toUtf8().constData());
}

// ---------------------------------------------------------------------------------
// Power events.

intptr_t TAForm_Pentaloc::MsgPowerBroadcast(int evento)
{
    TVisor_ZarvoGPS* v = Visor();
    // Non-null only when the viewer exists too, which is why event 4 can use v without testing it
    // again.
    TInterfazFlota* flota = v && v->Flota ? v->Flota.get() : nullptr;
    intptr_t respuesta = 1;
    switch (evento) {
    case 0:
        Traza("PBT_APMQUERYSUSPEND");
        if (flota && flota->Tiempo_Real_Activo() && ConfigGPS && ConfigGPS->Prohibir_Hibernar) {
            respuesta = Niega_Suspension;
            Traza("Anulando suspension con BROADCAST_QUERY_DENY");
        }
        break;
    case 4:
        Traza("PBT_APMSUSPEND");
        if (flota) flota->Para_Tiempo_Real(v->IDC_Vista);
        break;
    case 6:
        Traza("PBT_APMRESUMECRITICAL");
        break;
    case 7:
        Traza("PBT_APMRESUMESUSPEND");
        break;
    default:
        Traza((DString("MsgPowerBroadcast ") << evento).c_str());
        break;
    }
    return respuesta;
}

// Brings the system's suspend block into line with the real-time state and the setting. It is
// called after real time is started by request and at each real-time message, so the block also
// ends after real time has stopped.
void TAForm_Pentaloc::Actualiza_Inhibicion_Suspension()
{
    TVisor_ZarvoGPS* v = Visor();
    const bool bloquear = v && v->Flota && v->Flota->Tiempo_Real_Activo() && ConfigGPS && ConfigGPS->Prohibir_Hibernar;
    platform::TEnergia& energia = platform::Energia();
    // The system is asked only when the wanted state differs from the present one, which matters
    // because this runs at every real-time message.
    if (bloquear != energia.Suspension_Bloqueada()) energia.Bloquea_Suspension(bloquear);
    // The two notices become the numbered events of MsgPowerBroadcast: 4 before the suspend, which
    // stops real time, and 7 after waking.
    energia.Al_Suspender([this](bool antes) { MsgPowerBroadcast(antes ? 4 : 7); });
}

// ---------------------------------------------------------------------------------
// The rows of this area.

namespace {

using TForm = TAForm_Pentaloc;

// Asks for files of a kind with previews over the form's document; the chosen names
// in lista. False when cancelled.
bool Pregunta_Ficheros(TForm& f, int tipo, const char* titulo, Vector<TStringNomFitx>& lista)
{
    TStringNomFitx nombre;
    lista.Vacia();
    TPintorMiniatura* pintor = f.Visor() ? Servicio_Intercambio().Pintor_Documento(*f.Visor()) : nullptr;
    if (!Pregunta_Nombre_Archivo(tipo, nombre, Abrir_Varios, titulo, &lista, pintor)) return false;
    // A dialog that answers with a single name may leave the list empty. Adding that name here
    // lets callers take the first element without a test.
    if (lista.Num() == 0) lista.Anyadir(nombre);
    return true;
}

// Puts the viewer back to its selection tool. The handlers call it before they open a dialog or
// change the document, so that no half-finished map tool stays active meanwhile.
void Termina_Herramienta(TForm& f)
{
    if (f.Visor()) f.Visor()->Herramienta_Seleccion();
}

void Abre_Tracks(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    Vector<TStringNomFitx> lista(10, 10);
    // The viewer is tested first, so without one no dialog is shown for a file that could not be
    // opened.
    if (!f.Visor() || !Pregunta_Ficheros(f, 0, IdiomaMenu.Texto(6), lista)) return;
    // A KML holds its tracks among other data: it opens as the data file it is.
    const TStringNomFitx& primero = lista.Elem(0);
    if (lista.Num() >= 2 || primero.Es_Extension("KML") || primero.Es_Extension("KMZ")) {
        f.Abre_Archivos(lista, nullptr, false);
    } else {
        f.Visor()->Anyadir_Vuelo_GPS(primero, nullptr);
    }
    Refresca_Estados(f);
}

void Abre_Mapas(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    Vector<TStringNomFitx> lista(10, 10);
    if (!f.Visor() || !Pregunta_Ficheros(f, 2, IdiomaMenu.Texto(3), lista)) return;
    if (lista.Num() >= 2) {
        f.Abre_Archivos(lista, nullptr, false);
    } else {
        TStringNomFitx n = lista.Elem(0);
        f.Visor()->Abre_Mapa(n, 2, true, nullptr);
    }
    Refresca_Estados(f);
}

void Abre_Waypoints(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    TStringNomFitx n;
    if (!f.Visor() || !Pregunta_Nombre_Archivo(4, n, Abrir_Uno, IdiomaMenu.Texto(12))) return;
    f.Visor()->Abre_Balizas(n);
    f.Visor()->Repinta(&Modo_Repintado_Total);
    Refresca_Estados(f);
}

void Abre_Ruta(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    TStringNomFitx n;
    if (!f.Visor() || !Pregunta_Nombre_Archivo(5, n, Abrir_Uno, IdiomaMenu.Texto(18))) return;
    f.Visor()->Abre_Ruta(n);
    f.Visor()->Repinta(&Modo_Repintado_Total);
    Refresca_Estados(f);
}

void Abre_Relieves(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    if (f.Visor()) f.Visor()->Anyadir_Relieves_Dialogo(nullptr);
    Refresca_Estados(f);
}

// 510 to 519: the entry id - 510 of the list that the parameter's first letter names.
void Abre_Reciente(TForm& f, const TComandaComun& c)
{
    if (!ConfigGPS) return;
    const TConfigRecent* lista = &ConfigGPS->Recent;
    // A null parameter becomes an empty text, which keeps the general list chosen above.
    const DString p(c.Parametro ? c.Parametro : "");
    // A parameter shorter than two characters, or one with another first letter, leaves the
    // general list in use. Command 512 with a parameter of two or more characters starting with T
    // opens entry 2 of the recent tracks.
    if (p.Longitud() >= 2) {
        switch (p[0]) {
        case 'D': lista = &ConfigGPS->Recent_Dems; break;
        case 'M': lista = &ConfigGPS->Recent_Maps; break;
        case 'R': lista = &ConfigGPS->Recent_Rtes; break;
        case 'T': lista = &ConfigGPS->Recent_Tracks; break;
        case 'W': lista = &ConfigGPS->Recent_Wpts; break;
        default: break;
        }
    }
    const int i = c.Id - 510;
    // The menu may hold an id whose entry no longer exists, and then nothing happens.
    if (!lista->Existe_Reciente(i)) return;
    TStringNomFitx n(lista->Entrada(i));
    f.Abre_Archivo_o_URL(n, true, nullptr, nullptr);
}

void Abre_Sesion(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    TStringNomFitx n;
    if (!f.Visor() || !Pregunta_Nombre_Archivo(13, n, Abrir_Uno, IdiomaMenu.Texto(25))) return;
    // The document is closed only after a session has been chosen, so cancelling the dialog loses
    // nothing. If the close does not go through, the present document stays and the session is not
    // opened.
    if (!f.Visor()->Cierra_Todo(false)) return;
    f.Visor()->Abre_Sesion(n, true);
    Refresca_Estados(f);
}

void Guarda_Sesion(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    TStringNomFitx n;
    if (!f.Visor() || !Pregunta_Nombre_Archivo(13, n, Guardar_Aviso, IdiomaMenu.Texto(26))) return;
    DString error;
    // A failure without a text is passed over silently; a box appears only when there is something
    // to tell.
    if (!f.Visor()->Guarda_Sesion(n, error) && !error.Es_Vacia()) f.Muestra_Mensaje(error, Titulo(), Estilo_Error);
}

// 550: the view as last painted saved as a picture, by the extension of the name
// given or chosen in the pictures' save dialog.
void Guarda_Imagen_Vista(TForm& f, const TComandaComun& c)
{
    if (!f.Visor()) return;
    TStringNomFitx n(c.Parametro ? c.Parametro : "");
    // A name given with the command skips the dialog, and with it the overwrite warning that
    // Guardar_Aviso asks for.
    if (n.Es_Vacia() &&
        !Pregunta_Nombre_Archivo(Tipo_Dialogo_Imagenes, n, Guardar_Aviso, IdiomaRelieves.Texto(92)))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DString error;
    const bool ok = f.Visor()->Guarda_Imagen_Vista(n, error);
    // Override cursors form a stack in Qt, so each one set needs one restore. It is done before
    // the error box, which would otherwise show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) f.Muestra_Mensaje(error.c_str(), Titulo(), Estilo_Error);
}

void Cierra_Todo(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    if (!f.Visor()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A close that does not go through leaves the view as it was, without reframing or refreshing.
    const bool cerrado = f.Visor()->Cierra_Todo(false);
    QApplication::restoreOverrideCursor();
    if (!cerrado) return;
    f.Visor()->Reencuadra(true, nullptr);
    Refresca_Estados(f);
}

// The view comes to the mobiles when their middle has left it (a view without a
// map gets the data chart of that place).
void Muestra_Moviles(TVisor_ZarvoGPS& v)
{
    TRectCoord rect;
    TPuntoCoord centro;
    // Without an extent or a middle point there is nowhere to go, and the view stays.
    if (!v.Flota->Calcula_Extension(rect) || !rect.Centro(centro)) return;
    TPointIG p;
    const TRect vista = v.IDC_Vista->GetRect();
    // The right and bottom edges count as outside: in a view from 0 to 800 the pixel 799 is inside
    // and 800 is not. A middle already inside leaves the view still, so it does not jump at each
    // message.
    if (!v.Sin_Referencia() && v.IDC_Vista->Coord_a_Pixel(centro, p) && p.x >= vista.left && p.x < vista.right &&
        p.y >= vista.top && p.y < vista.bottom)
        return;
    // A single mobile, or several close together, gives an almost empty rectangle. It is widened
    // first, since fitting the view to it would zoom in without use.
    if (rect.Es_Pequeno()) rect.Amplia(500);
    v.Ajusta_Vista(rect);
}

void Salir(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    f.close();
}

// 507: closes the form with the switch-off question; a close that went through
// switches the machine off.
void Salir_Apagar(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    // Set before close(), so that the closing code can see that a switch-off is wanted and
    // withdraw it. The machine is switched off only if the form closed and the mark is still set.
    f.Apagar_Al_Cerrar = true;
    if (!f.close() || !f.Apagar_Al_Cerrar) return;
    std::string error;
    if (!platform::Energia().Apaga(error)) Traza(error.c_str());
}

// 721: the track-replay simulator starts on a track chosen by the user, or stops.
void Conmuta_Simulador(TForm& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    if (Simulador_Activo(*v)) {
        // This is the viewer's function of the same name, told apart by its three arguments. The
        // play timer is stopped with the simulator and, below, started only if the simulator did
        // start.
        Conmuta_Simulador(*v, false, nullptr);
        f.TimerPlay.Pon_Activo(false);
    } else {
        TStringNomFitx nombre(ConfigGPS->Track_Default_Simulador.Valor().c_str());
        if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Tracks, nombre, Abrir_Uno, "Seleccionar ploteo a simular:")) return;
        // The choice is stored before the start, so it is offered next time even if this track
        // cannot be simulated.
        ConfigGPS->Track_Default_Simulador = nombre.c_str();
        if (Conmuta_Simulador(*v, true, nombre.c_str())) f.TimerPlay.Pon_Activo(true);
    }
    Refresca_Estados(f);
}

// 304: the maps set becomes the selection.
void Propiedades_Mapas(TForm& f, const TComandaComun&)
{
    Termina_Herramienta(f);
    // The viewer keeps ownership of the set; the selection gets a plain pointer to it.
    if (f.Visor() && f.Visor()->Cjto_Charts) f.Visor()->Pon_Objeto_Seleccionado(f.Visor()->Cjto_Charts.get());
    Refresca_Estados(f);
}

void Abre_Pagina(const DString& url)
{
    std::string error;
    if (!platform::Abre_Url(url.Std(), error)) Traza(error.c_str());
}

// 1501: the tutorial index of the maker's site, in Spanish for language 1; 1502:
// the contest tutorial.
void Tutorial_Piloto(TForm&, const TComandaComun&)
{
    Abre_Pagina(Config_Base().Maker_Web_Address.Valor() +
                (Config_Base().num_idioma == 1 ? "es/tutorial/" : "tutorial/"));
}

void Tutorial_Concurso(TForm&, const TComandaComun&)
{
    Abre_Pagina(Config_Base().Maker_Web_Address.Valor() + "tutorial/contest/");
}

// A track (722) or waypoints (415) from a delimited text file, through the
// file-exchange forms.
void Importa_Texto(TForm& f, bool track)
{
    Termina_Herramienta(f);
    // The import window is an installed callback and may be empty. In that case the command just
    // ends the current tool.
    if (f.Visor() && Ventanas_Visor().Importa_Texto) Ventanas_Visor().Importa_Texto(*f.Visor(), track);
}

} // namespace

// Ties command ids to the handlers above. Handlers that serve several ids, as 510 to 519 do,
// receive the id in the command and work out the entry from it.
void Registra_Comandas_Archivos(TTablaComandasForm& t)
{
    Registra<TForm>(t, {722}, [](TForm& f, const TComandaComun&) { Importa_Texto(f, true); });
    Registra<TForm>(t, {415}, [](TForm& f, const TComandaComun&) { Importa_Texto(f, false); });
    Registra<TForm>(t, {Comanda_Abrir},
                    [](TForm& f, const TComandaComun& c) { f.Elemento_Comanda = f.Comanda_Abrir_Archivo(c.Parametro); });
    Registra<TForm>(t, {553}, [](TForm& f, const TComandaComun& c) { f.Importa_TeleAtlas(c.Parametro); });
    Registra<TForm>(t, {560}, [](TForm& f, const TComandaComun& c) { f.Crea_Mapa_CNIG(c.Parametro); });
    Registra(t, {559}, Verifica_Mapas_Vectoriales);
    Registra(t, {701}, Abre_Tracks);
    Registra(t, {301}, Abre_Mapas);
    Registra(t, {402}, Abre_Waypoints);
    Registra(t, {801}, Abre_Ruta);
    Registra(t, {601}, Abre_Relieves);
    Registra(t, {510, 511, 512, 513, 514, 515, 516, 517, 518, 519}, Abre_Reciente);
    Registra(t, {901}, Abre_Sesion);
    Registra(t, {902}, Guarda_Sesion);
    Registra(t, {503}, Cierra_Todo);
    Registra(t, {550}, Guarda_Imagen_Vista);
    Registra(t, {506}, Salir);
    Registra(t, {721}, Conmuta_Simulador);
    Registra(t, {507}, Salir_Apagar);
    Registra(t, {304}, Propiedades_Mapas);
    Registra(t, {1501}, Tutorial_Piloto);
    Registra(t, {1502}, Tutorial_Concurso);
}

// Ties the window's messages to the form: automation requests, a posted file open and the arrival
// of real-time data. The payload of a message may be absent; MsgZarvoGPS_API accepts a null text,
// while the file open tests for it here.
void Registra_Mensajes_Archivos(TTablaMensajesForm& t)
{
    Registra(t, {pentaloc::Msg_ZarvoGPS_API}, [](TForm& f, ui::TMensajeVentana& m) {
        f.MsgZarvoGPS_API(int(m.param1), m.Carga<DString>(), m.param2);
    });
    Registra(t, {pentaloc::Msg_Abre_Archivo}, [](TForm& f, ui::TMensajeVentana& m) {
        if (const DString* n = m.Carga<DString>()) f.Abre_Archivo_o_URL(n->c_str());
    });
    // The order matters: the fleet takes in its new data first, a view without reference is then
    // placed on the mobiles, and only after that does the viewer follow and repaint. The toolbar,
    // graphs, status and suspend block come last because they show the state that results.
    Registra(t, {pentaloc::Msg_Datos_Tiempo_Real}, [](TForm& f, ui::TMensajeVentana& m) {
        try {
            if (!f.Visor()) return;
            if (f.Visor()->Flota) {
                f.Visor()->Flota->Atiende();
                // A view without reference shows the mobiles first.
                if (f.Visor()->Sin_Referencia()) Muestra_Moviles(*f.Visor());
            }
            // The view follows the mobile and repaints.
            f.Visor()->MsgTiempoReal(m.param1, m.param2);
            // The moving-map bar shows exactly while real time runs, out of full screen.
            if (f.ToolBarMovingMap3)
                f.ToolBarMovingMap3->setVisible(f.Visor()->Flota && f.Visor()->Flota->Tiempo_Real_Activo() &&
                                                !f.En_Pantalla_Completa());
            // The live track's graphs follow its new points.
            if (TFrameAlojado* g = f.Frames_Laterales[TAForm_Pentaloc::Frame_Graficas])
                static_cast<TFrameGraficasBase*>(g)->Repintate();
            f.Visor()->Actualiza_Status();
            f.Actualiza_Inhibicion_Suspension();
        } catch (...) {
        }
    });
}
