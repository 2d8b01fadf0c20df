#include "app/mainwindow/Formularios_fotos.h"

#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "platform/system/Carpetas_xdg.h"
#include "platform/ui/Caja_mensaje.h"
#include "platform/ui/Selecciona_directorio.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace {

TMuestraAsociado& Visor()
{
    static TMuestraAsociado visor;
    return visor;
}

} // namespace

void Instala_Visor_Asociados(TMuestraAsociado muestra)
{
    Visor() = std::move(muestra);
}

namespace {

TWizardFotos& Wizard()
{
    static TWizardFotos wizard;
    return wizard;
}

} // namespace

void Instala_Wizard_Fotos(TWizardFotos wizard)
{
    Wizard() = std::move(wizard);
}

bool Suelta_Fotos_En_Track(QWidget* principal, TElementoGPS* destino, TElementoGPS* soltado)
{
    if (!Wizard() || !destino || !soltado || destino->Tipo() != Tipo_Track ||
        (soltado->Tipo() != Tipo_Foto && soltado->Tipo() != Tipo_Fotos))
        return false;
    Wizard()(principal, destino, soltado);
    return true;
}

bool Muestra_Imagen_Asociada(QWidget* principal, TElementoGPS* elemento, const char* fichero)
{
    if (!Visor()) return false;
    Visor()(principal, elemento, fichero);
    return true;
}

namespace {

// Lines of the photos language section.
constexpr int Linea_Fotos = 27, Linea_Elegir_Fotos = 52, Linea_Toda_Carpeta = 53, Linea_Sin_Fotos = 54,
              Linea_Varios = 55, Linea_Sin_Track = 56, Linea_Carpeta_Balizas = 57, Linea_Sin_Posiciones = 58;
constexpr int Comanda_Abrir_Tracks = 701;
constexpr int Estilo_OK_Cancelar = 1;

bool Pregunta_OK(int linea)
{
    return Mensaje_Estilo(IdiomaFotos.Texto(linea), IdiomaGPS.Texto(1),
                          Estilo_OK_Cancelar | Estilo_Pregunta) == Respuesta_OK;
}

// The folder the photo choosers start at: the last photo folder, else home.
std::string Carpeta_Fotos()
{
    const std::string c = ConfigGPS->Fotos.c_str();
    return c.empty() || c == "." ? platform::Carpeta_Personal() : c;
}

// Photos, or a photo folder, chosen in the file dialog and opened as a group.
TElementoGPS* Elige_Fotos(TAForm_Pentaloc& f)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return nullptr;
    std::string carpeta = Carpeta_Fotos();
    std::vector<std::string> ficheros;
    const std::string filtro = std::string(IdiomaFotos.Texto(Linea_Fotos)) + " (*.jpg *.jpeg *.JPG *.JPEG)";
    if (!ui::Selecciona_Ficheros_O_Carpeta(&f, IdiomaFotos.Texto(Linea_Elegir_Fotos), filtro.c_str(),
                                           IdiomaFotos.Texto(Linea_Toda_Carpeta), carpeta, ficheros))
        return nullptr;
    ConfigGPS->Fotos = carpeta.c_str();
    DString error;
    if (ficheros.size() == 1) return v->Abre_Fotos(ficheros[0].c_str(), error);
    std::string elegidas;
    for (const std::string& n : ficheros) elegidas += n + "\n";
    return v->Abre_Fotos(carpeta.c_str(), error, elegidas.c_str());
}

TFabricaMedia& Fabrica()
{
    static TFabricaMedia fabrica;
    return fabrica;
}

TFrameListaFotosBase* Lista_Fotos(TAForm_Pentaloc& f)
{
    return dynamic_cast<TFrameListaFotosBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Fotos]);
}

// Whether the group is one of the open photo groups, at any depth: pointers only
// compared, since a closed group is gone.
bool Grupo_Abierto(TElementoGPS& padre, const TElementoGPS* grupo)
{
    VectorP<TElementoGPS> hijos(10, 10, false);
    padre.Retorna_Hijos(hijos);
    for (int i = 0; i < hijos.Num(); i++) {
        TElementoGPS& h = hijos.Elem(i);
        if (h.Tipo() == Tipo_Fotos && (&h == grupo || Grupo_Abierto(h, grupo))) return true;
    }
    return false;
}

// The photo list closes once the group it lists is closed.
bool Lista_Vigente(TAForm_Pentaloc& f)
{
    TFrameListaFotosBase* l = Lista_Fotos(f);
    if (!l) return false;
    TVisor_ZarvoGPS* v = f.Visor();
    if (v && v->Cjto_Fotos && Grupo_Abierto(*v->Cjto_Fotos, l->Grupo())) return true;
    f.Cierra_Lista_Fotos();
    return false;
}

// The docked list of the group, opened at the right or showing it when open. The
// list follows the view's selection from then on.
void Lista_Grupo(TAForm_Pentaloc& f, TElementoGPS* grupo)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (TFrameListaFotosBase* l = Lista_Fotos(f)) {
        l->Muestra_Grupo(grupo, v);
        return;
    }
    if (!Fabrica().Lista_Fotos) return;
    TFrameListaFotosBase* lista = Fabrica().Lista_Fotos(&f);
    f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Fotos] = lista;
    f.Pon_Frame(lista, Lado_Derecha, "Lista Fotos", true);
    lista->Muestra_Grupo(grupo, v);
    if (f.Frame_2D && !f.property("lista_fotos_enlazada").toBool()) {
        f.setProperty("lista_fotos_enlazada", true);
        TCallbacks_Frame_2D& c = f.Frame_2D->Callbacks;
        c.Seleccion_Cambiada = [&f, antes = c.Seleccion_Cambiada] {
            if (antes) antes();
            if (Lista_Vigente(f) && f.Visor()) Lista_Fotos(f)->Elemento_Seleccionado(f.Visor()->Seleccionado);
        };
        c.Datos_Cambiados = [&f, antes = c.Datos_Cambiados](TElementoGPS* e) {
            if (antes) antes(e);
            if (Lista_Vigente(f)) Lista_Fotos(f)->Elemento_Cambiado(e);
        };
    }
}

// The first open photo group, or null.
TElementoGPS* Primer_Grupo(TVisor_ZarvoGPS& v)
{
    if (!v.Cjto_Fotos || v.Cjto_Fotos->Num_Hijos() == 0) return nullptr;
    VectorP<TElementoGPS> grupos(10, 10, false);
    v.Cjto_Fotos->Retorna_Hijos(grupos);
    return &grupos.Elem(0);
}

// 2301: photos or a photo folder chosen in the file dialog open as a photo group,
// shown fitted, selected and listed.
void Abre_Carpeta_Fotos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TElementoGPS* grupo = Elige_Fotos(f);
    if (!grupo) return;
    f.Visor()->Pon_Objeto_Seleccionado(grupo);
    Lista_Grupo(f, grupo);
    f.Actu_Checks_Global();
}

// 2303: the photos wizard on the one photo group and the one track, after offering
// to open photos, then a track, when there are none.
void Fotos_En_Track(TAForm_Pentaloc& f, const TComandaComun& c)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !Wizard()) return;
    if (!Primer_Grupo(*v)) {
        if (!Pregunta_OK(Linea_Sin_Fotos)) return;
        Abre_Carpeta_Fotos(f, c);
    }
    const int grupos = v->Cjto_Fotos ? v->Cjto_Fotos->Num_Hijos() : 0;
    if (grupos == 1 && v->Vuelos.Vuelos.Num() == 0) {
        if (!Pregunta_OK(Linea_Sin_Track)) return;
        f.Ejecuta_Comanda(Comanda_Abrir_Tracks, nullptr, 0);
    }
    const int tracks = v->Vuelos.Vuelos.Num();
    if (grupos > 1 || tracks > 1) {
        Mensaje_Estilo(IdiomaFotos.Texto(Linea_Varios), IdiomaGPS.Texto(1), Estilo_Error);
        return;
    }
    if (grupos != 1 || tracks != 1) return;
    Wizard()(&f, &v->Vuelos.Vuelo(0), Primer_Grupo(*v));
    v->Actualiza_Vista(1, nullptr);
    if (Lista_Vigente(f)) Lista_Fotos(f)->Elemento_Cambiado(nullptr);
}

// 2304: the first photo group closed after the save question, then every other one.
void Cierra_Fotos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    TElementoGPS* grupo = v ? Primer_Grupo(*v) : nullptr;
    if (!grupo || !v->Cierra_Fotos(grupo)) return;
    v->Cjto_Fotos->Vacia();
    Lista_Vigente(f);
    v->Actualiza_Vista(1, nullptr);
    f.Actu_Checks_Global();
}

// 411: a waypoint per geotagged photo of a chosen folder, in a new waypoint file or,
// with one waypoint file at a time, in the active one once its changes were offered
// for saving. The active file is emptied only when photos gave waypoints.
void Fotos_A_Balizas(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !Fabrica_Fotos().Balizas_De_Fotos) return;
    TBalizas* activas = Config_Base().Multiples_WaypointFiles ? nullptr : v->Balizas_Activas();
    if (activas && !Pregunta_Guardar_Elemento(*activas, true)) return;
    std::string carpeta = Carpeta_Fotos();
    if (!ui::Selecciona_Directorio(&f, IdiomaFotos.Texto(Linea_Carpeta_Balizas), carpeta)) return;
    auto nuevas = std::make_unique<TBalizas>(&v->Balizas);
    if (Fabrica_Fotos().Balizas_De_Fotos(carpeta.c_str(), *nuevas) == 0) {
        Mensaje_Estilo(IdiomaFotos.Texto(Linea_Sin_Posiciones), IdiomaGPS.Texto(1), Estilo_Informacion);
        return;
    }
    TBalizas* destino = nuevas.get();
    if (activas) {
        activas->Vacia();
        activas->Intercambia_Listas(*nuevas);
        destino = activas;
    } else if (v->Anyadir_Balizas(nuevas.get())) {
        nuevas.release();
    } else {
        return;
    }
    destino->Recalcula_Extension();
    destino->Marca_Modificado();
    v->Actualiza_Vista(1, destino);
    f.Actu_Checks_Global();
}

// The main form's own recorder lives as long as the form.
class TGrabadorForm : public QObject {
public:
    explicit TGrabadorForm(QObject* form) : QObject(form) { setObjectName("GrabadorVideo"); }
    std::unique_ptr<TGrabacionForm> video;
};

TGrabadorForm* Grabador_Form(TAForm_Pentaloc& f, bool crea)
{
    auto* g = dynamic_cast<TGrabadorForm*>(f.findChild<QObject*>("GrabadorVideo", Qt::FindDirectChildrenOnly));
    return g || !crea ? g : new TGrabadorForm(&f);
}

TFrameMediaBase* Media(TAForm_Pentaloc& f)
{
    return dynamic_cast<TFrameMediaBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Media]);
}

// 2302: the selected photo group, else the first, in the docked list; closes an open
// list.
void Muestra_Lista_Fotos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (Lista_Fotos(f)) {
        f.Cierra_Lista_Fotos();
    } else if (v) {
        TElementoGPS* grupo =
            v->Seleccionado && v->Seleccionado->Tipo() == Tipo_Fotos ? v->Seleccionado : Primer_Grupo(*v);
        if (grupo) Lista_Grupo(f, grupo);
    }
    f.Actu_Checks_Global();
}

// 261: the capture device in the docked media frame; closes an open one.
void Muestra_Media(TAForm_Pentaloc& f, const TComandaComun&)
{
    if (Media(f)) {
        f.Cierra_Media();
    } else if (Fabrica().Media) {
        TFrameMediaBase* m = Fabrica().Media(&f);
        f.Frames_Laterales[TAForm_Pentaloc::Frame_Media] = m;
        f.Pon_Frame(m, Lado_Derecha, "Media", true);
        m->Muestra(1, f.Visor(), nullptr, nullptr, 1.0);
    }
    f.Actu_Checks_Global();
}

// 2357: the video wizard on the view's one track, after offering to open one.
void Asistente_Video(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !Fabrica().Wizard_Video) return;
    if (v->Vuelos.Vuelos.Num() == 0) {
        if (!Pregunta_OK(Linea_Sin_Track)) return;
        f.Ejecuta_Comanda(Comanda_Abrir_Tracks, nullptr, 0);
    }
    if (v->Vuelos.Vuelos.Num() == 1) Fabrica().Wizard_Video(&f, v);
}

// 262: records the capture device into the moving-map flights folder, or stops.
void Captura_Video(TAForm_Pentaloc& f, const TComandaComun&)
{
    TGrabadorForm* g = Grabador_Form(f, true);
    if (g->video && g->video->Video()->Grabando()) {
        g->video->Para();
    } else if (Fabrica().Grabador) {
        if (!g->video) g->video = Fabrica().Grabador(f.Visor());
        DString error;
        if (g->video && !g->video->Inicia(error)) {
            ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), 0x10, &f);
            g->video.reset();
        }
    }
    f.Actu_Checks_Global();
}

} // namespace

void Instala_Fabrica_Media(TFabricaMedia fabrica)
{
    Fabrica() = std::move(fabrica);
}

const TFabricaMedia& Fabrica_Media()
{
    return Fabrica();
}

TVideoActual* Video_Activo_Form(TAForm_Pentaloc& f)
{
    if (TGrabadorForm* g = Grabador_Form(f, false); g && g->video && g->video->Video()->Grabando())
        return g->video->Video();
    TFrameMediaBase* m = Media(f);
    return m ? m->Video() : nullptr;
}

void Media_Sigue_Replay(TAForm_Pentaloc& f, bool reproduce)
{
    TFrameMediaBase* m = Media(f);
    if (!m) return;
    if (!reproduce && m->Reproduciendo()) m->Pausa_Video();
    if (reproduce && m->Puede_Continuar()) m->Continua_Video();
}

void Muestra_Media_Fichero(TAForm_Pentaloc& f, const char* fichero, TElementoGPS*, double tiempo)
{
    TFrameMediaBase* m = Media(f);
    if (!m && Fabrica().Media) {
        m = Fabrica().Media(&f);
        f.Frames_Laterales[TAForm_Pentaloc::Frame_Media] = m;
        f.Pon_Frame(m, Lado_Derecha, "Media", true);
    }
    if (m) m->Muestra(0, nullptr, &tiempo, fichero, 1.0);
}

void Registra_Comandas_Fotos(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {2302}, Muestra_Lista_Fotos);
    Registra<TAForm_Pentaloc>(t, {261}, Muestra_Media);
    Registra<TAForm_Pentaloc>(t, {262}, Captura_Video);
    Registra<TAForm_Pentaloc>(t, {2357}, Asistente_Video);
    Registra<TAForm_Pentaloc>(t, {2301}, Abre_Carpeta_Fotos);
    Registra<TAForm_Pentaloc>(t, {2303}, Fotos_En_Track);
    Registra<TAForm_Pentaloc>(t, {2304}, Cierra_Fotos);
    Registra<TAForm_Pentaloc>(t, {411}, Fotos_A_Balizas);
}
