// The main window's script runners: a script text with or without an error box, a
// script file, the script asked for with the open dialog (555), the script editor
// (557), the binding of an interpreter to the form (the viewer and the form's
// handlers), message 18208, which runs a script text that a web page asked for later,
// and the page of the selected track (794) from the program's template.
#include "app/mainwindow/Formularios_script.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Paro_script.h"
#include "app/mainwindow/Pregunta_nombre_archivo.h"
#include "app/mainwindow/Tablas_form.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_form_principal_web.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Carpetas_confiables.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_internet.h"
#include "base/Config_base.h"
#include "base/Nom_fitx.h"
#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "platform/ui/Mensajes_ventana.h"
#include "script/Zarvoscript.h"
#include "script/Zarvoscript_html.h"
#include "tracks/Vol_gps.h"

namespace {

constexpr int Estilo_Ok = 0, Estilo_Error = 16;
constexpr int Comanda_Pide_Script = 555, Comanda_Editor_Script = 557, Comanda_Pagina_Track = 794,
              Tipo_Dialogo_Script = 50;

// The form's origin of opened names for the time of one command of a script, and
// the mark that a script's command is running.
class TOrigenComandas {
public:
    TOrigenComandas(TAForm_Pentaloc& f, bool descarga) : f_(f), antes_(f.Origen_Comandas)
    {
        if (descarga) f_.Origen_Comandas = TOrigenNombre::Descarga;
        f_.Comandas_De_Script++;
    }
    ~TOrigenComandas()
    {
        f_.Origen_Comandas = antes_;
        f_.Comandas_De_Script--;
    }
    TOrigenComandas(const TOrigenComandas&) = delete;
    TOrigenComandas& operator=(const TOrigenComandas&) = delete;

private:
    TAForm_Pentaloc& f_;
    TOrigenNombre antes_;
};

} // namespace

void TAForm_Pentaloc::Vincula_Script(TZarvoScript& script)
{
    TZarvoScript* s = &script;
    if (!script.OnExecCommand)
        script.OnExecCommand = [this, s](void*, int id, const char* texto, int) -> TElementoGPS* {
            TOrigenComandas origen(*this, s->Origen_Descarga);
            Elemento_Comanda = nullptr;
            Ejecuta_Comanda(id, texto, 1);
            TElementoGPS* elemento = Elemento_Comanda;
            Elemento_Comanda = nullptr;
            return elemento;
        };
    if (!script.OnConfigChanged)
        script.OnConfigChanged = [this](const char*, const char*) {
            pentaloc::Posta_Mensaje(this, pentaloc::Msg_Rehace_Barras, 0, 0);
            Actu_Checks_Global();
        };
    script.OnRepaint2D = [this](int) {
        if (Frame_2D) ui::Posta_Mensaje(Frame_2D, TFrame_2D::Msg_Repinta);
    };
    script.OnCreateGraph = [this](TElementoGPS& e, const char* fichero, int ancho, int alto, DString& error) {
        return Visor() && Exporta_Grafica_Elemento(*Visor(), e, fichero, ancho, alto, error);
    };
    script.OnCreateView2D = [this](TElementoGPS& e, const char* fichero, int ancho, int alto, DString& error) {
        return Visor() && Exporta_Vista_Elemento(*Visor(), e, fichero, ancho, alto, error);
    };
    script.OnDownloadMap = [this](const char* texto) { OnDownloadMap(*this, texto); };
    script.OnConfigComm = [this](int puerto, const char* texto, const char* protocolo, int velocidad) {
        if (ConfigGPS) ConfigGPS->Puertos.Pon_Puerto(puerto, texto, protocolo, velocidad);
        pentaloc::Posta_Mensaje(this, pentaloc::Msg_Rehace_Barras, 0, 0);
    };
    script.visor = Visor();
}

bool TAForm_Pentaloc::Ejecuta_Script(const char* texto, DString& error, DString& salida, TZarvoScript* script,
                                     bool descarga)
{
    std::unique_ptr<TZarvoScript> propio;
    if (!script) {
        propio = std::make_unique<TZarvoScript>();
        script = propio.get();
    }
    script->Origen_Descarga = script->Origen_Descarga || descarga;
    script->Pon_Limites_Origen();
    Vincula_Script(*script);
    error.Vacia();
    TParoScript paro(*script);
    script->Ejecuta(texto ? texto : "", error);
    if (!error.Es_Vacia()) return false;
    salida = script->salida;
    return true;
}

void TAForm_Pentaloc::Ejecuta_Texto_Script(const char* texto, TZarvoScript* script, bool descarga)
{
    DString error, salida;
    if (!Ejecuta_Script(texto, error, salida, script, descarga))
        Muestra_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Ok);
}

void TAForm_Pentaloc::Ejecuta_Archivo_Script(const char* fichero)
{
    TFicheroULX f;
    DString texto;
    if (!f.Abre(fichero, FITX_ULX_LECTURA | FITX_ULX_BINARIO) || !f.Lee_Todo(texto)) {
        Muestra_Mensaje(IdiomaGPS.Error_Abrir(fichero).c_str(), IdiomaGPS.Texto(1), Estilo_Error);
        return;
    }
    f.Cierra();
    Ejecuta_Texto_Script(texto.c_str());
}

void TAForm_Pentaloc::Pide_Script()
{
    TStringNomFitx n;
    if (Pregunta_Nombre_Archivo(Tipo_Dialogo_Script, n, Abrir_Uno, IdiomaGPS.Texto(180)))
        Ejecuta_Archivo_Script(n.c_str());
}

namespace {

// 794: the selected track's page, expanded from the program's track template with the
// track as the variable "track", into the temporary folder, shown wide in the web panel.
void Pagina_Track(TAForm_Pentaloc& f, const TComandaComun&)
{
    auto* track = f.Visor() ? dynamic_cast<TVolGPS*>(f.Visor()->Seleccionado) : nullptr;
    if (!track) return;
    DString prefijo;
    prefijo.Formatea("track=ZarvoScript.ObjectAtPtr(0x%llx);",
                     static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(track)));
    TStringNomFitx plantilla, pagina;
    plantilla.Pon_Dir_Nombre(Retorna_Directorio_Exe().c_str(), "templates/track template1.htm");
    pagina.Pon_Dir_Nombre(Config_Base().Temporal.Valor().c_str(), "track.htm");
    TZarvoScriptHtml script;
    f.Vincula_Script(script);
    DString error;
    TParoScript paro(script);
    if (!script.Expande_Html(plantilla.c_str(), prefijo.c_str(), pagina.c_str(), error)) {
        f.Muestra_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error);
        return;
    }
    Anota_Pagina_Propia(pagina.c_str());
    Servicio_Internet().Muestra_Pagina(pagina.c_str());
}

} // namespace

void Registra_Comandas_Script(TTablaComandasForm& t)
{
    Registra<TAForm_Pentaloc>(t, {Comanda_Pagina_Track}, Pagina_Track);
    Registra<TAForm_Pentaloc>(t, {Comanda_Pide_Script}, [](TAForm_Pentaloc& f, const TComandaComun&) { f.Pide_Script(); });
    // The editor, with the file the command names (none: the editor as it was left).
    Registra<TAForm_Pentaloc>(t, {Comanda_Editor_Script}, [](TAForm_Pentaloc& f, const TComandaComun& c) {
        Abre_Editor_Script(c.Parametro, f);
    });
}

void Registra_Mensajes_Script(TTablaMensajesForm& t)
{
    // A web page's script, run after the page's handler has returned.
    Registra(t, {pentaloc::Msg_Script}, [](TAForm_Pentaloc& f, ui::TMensajeVentana& m) {
        if (const DString* texto = m.Carga<DString>()) f.Ejecuta_Texto_Script(texto->c_str(), nullptr, true);
    });
}
