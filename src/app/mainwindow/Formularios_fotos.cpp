#include "app/mainwindow/Formularios_fotos.h"

#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_intercambio.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Idioma_zarvogps.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "platform/ui/Caja_mensaje.h"

#include <QObject>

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

constexpr int Linea_Abrir_Fotos = 21;

// 2301: a photo folder chosen by the user opens as a photo group.
void Abre_Carpeta_Fotos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v) return;
    DString carpeta(ConfigGPS->Fotos.c_str());
    DString mensaje(IdiomaFotos.Texto(Linea_Abrir_Fotos));
    if (!Elige_Carpeta(IdiomaGPS.Texto(1), mensaje.Sin_Ampersand(), carpeta, Vector<DString>(1, 1), nullptr))
        return;
    ConfigGPS->Fotos = carpeta.c_str();
    DString error;
    v->Abre_Fotos(carpeta.c_str(), error);
}

// 2303: the selected track (else the first) and the first photo group in the wizard.
void Fotos_En_Track(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !Wizard() || v->Vuelos.Vuelos.Num() == 0 || v->Cjto_Fotos->Num_Hijos() == 0) return;
    TElementoGPS* track = v->Seleccionado;
    if (!track || track->Tipo() != Tipo_Track) track = &v->Vuelos.Vuelo(0);
    VectorP<TElementoGPS> grupos(10, 10, false);
    v->Cjto_Fotos->Retorna_Hijos(grupos);
    Wizard()(&f, track, &grupos.Elem(0));
    v->Actualiza_Vista(0, nullptr);
}

TFabricaMedia& Fabrica()
{
    static TFabricaMedia fabrica;
    return fabrica;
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

TFrameListaFotosBase* Lista_Fotos(TAForm_Pentaloc& f)
{
    return dynamic_cast<TFrameListaFotosBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Fotos]);
}

TFrameMediaBase* Media(TAForm_Pentaloc& f)
{
    return dynamic_cast<TFrameMediaBase*>(f.Frames_Laterales[TAForm_Pentaloc::Frame_Media]);
}

// 2302: the selected photo group, else the first, in the docked list; closes an open
// list. The list follows the view's selection from then on.
void Muestra_Lista_Fotos(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (Lista_Fotos(f)) {
        f.Cierra_Lista_Fotos();
    } else if (v && Fabrica().Lista_Fotos) {
        TElementoGPS* grupo = v->Seleccionado && v->Seleccionado->Tipo() == Tipo_Fotos ? v->Seleccionado : nullptr;
        if (!grupo && v->Cjto_Fotos && v->Cjto_Fotos->Num_Hijos() > 0) {
            VectorP<TElementoGPS> grupos(10, 10, false);
            v->Cjto_Fotos->Retorna_Hijos(grupos);
            grupo = &grupos.Elem(0);
        }
        if (!grupo) return;
        TFrameListaFotosBase* lista = Fabrica().Lista_Fotos(&f);
        f.Frames_Laterales[TAForm_Pentaloc::Frame_Lista_Fotos] = lista;
        f.Pon_Frame(lista, Lado_Derecha, "Lista Fotos", true);
        lista->Muestra_Grupo(grupo, v);
        if (f.Frame_2D && !f.property("lista_fotos_enlazada").toBool()) {
            f.setProperty("lista_fotos_enlazada", true);
            TCallbacks_Frame_2D& c = f.Frame_2D->Callbacks;
            c.Seleccion_Cambiada = [&f, antes = c.Seleccion_Cambiada] {
                if (antes) antes();
                if (TFrameListaFotosBase* l = Lista_Fotos(f); l && f.Visor()) l->Elemento_Seleccionado(f.Visor()->Seleccionado);
            };
            c.Datos_Cambiados = [&f, antes = c.Datos_Cambiados](TElementoGPS* e) {
                if (antes) antes(e);
                if (TFrameListaFotosBase* l = Lista_Fotos(f)) l->Elemento_Cambiado(e);
            };
        }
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

// 2357: the video wizard on the view, once a track is open.
void Asistente_Video(TAForm_Pentaloc& f, const TComandaComun&)
{
    TVisor_ZarvoGPS* v = f.Visor();
    if (!v || !Fabrica().Wizard_Video) return;
    if (v->Vuelos.Vuelos.Num() == 0) {
        ui::Caja_Mensaje(IdiomaFotos.Texto(29), IdiomaGPS.Texto(1), 0x30, &f);
        return;
    }
    Fabrica().Wizard_Video(&f, v);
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
}
