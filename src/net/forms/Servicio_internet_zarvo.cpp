/*
 * Joins the main window to the network dialogs, the docked web panel and the notices. Muestra_Web
 * makes the panel once, keeps it in the main window's slot and hooks its events back to that
 * window. A version answer becomes a notice, and a click on one of its links leads to the
 * installer download, the web panel or a script. Scripts and files to open travel as posted
 * messages, so they are handled after the current callback has returned. Local templates become
 * temporary HTML pages that are deleted after loading.
 */
#include "net/forms/Servicio_internet_zarvo.h"

#include "app/mainwindow/Formularios_libro.h"
#include "app/mainwindow/Gestor_forms_ppal.h"
#include "app/mainwindow/Mensajes_pentaloc.h"
#include "app/mainwindow/Paro_script.h"
#include "app/mainwindow/Unit_form_esperar_url.h"
#include "app/mainwindow/Unit_form_principal.h"
#include "app/settings/Carpetas_confiables.h"
#include "app/settings/Version_zarvogps.h"
#include "app/settings/Config.h"
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "net/Enlaces_web.h"
#include "net/Noticias_web.h"
#include "net/Protocolo_dud.h"
#include "net/Trazium.h"
#include "net/Verificador_exe.h"
#include "net/forms/Frame_web.h"
#include "net/forms/Unit_form_descargador_2005.h"
#include "net/forms/Unit_form_conectar_trazium.h"
#include "net/forms/Unit_form_descargamapasinternet.h"
#include "net/forms/Unit_form_enviar_trazium.h"
#include "net/forms/Unit_form_notificaciones.h"
#include "net/forms/Unit_form_wizard_amigos.h"
#include "platform/ui/Caja_mensaje.h"
#include "script/Zarvoscript_html.h"

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

namespace {

constexpr int Estilo_Error = 16, Estilo_Info = 64;
constexpr char Macro_Programa[] = "$(ZarvoGPS)";

// A script text of a link goes to the main window, which runs it later (message 18208).
bool Posta_Script(const DString& script)
{
    // The message carries a heap copy because the caller's text may be gone when it is handled.
    // Without a main window the test stops first and no copy is made.
    TAForm_Pentaloc* f = AForm_Pentaloc();
    return f && pentaloc::Posta_Mensaje(f, pentaloc::Msg_Script, reinterpret_cast<intptr_t>(new DString(script)), 0);
}

void Posta_Abrir(const DString& nombre)
{
    // Without a main window the request is dropped and no name is allocated.
    if (TAForm_Pentaloc* f = AForm_Pentaloc())
        pentaloc::Posta_Mensaje(f, pentaloc::Msg_Abre_Archivo,
                                reinterpret_cast<intptr_t>(new TStringNomFitx(nombre.c_str())), 0);
}

bool Pregunta_Script(const DString& nombre)
{
    const DString texto = DString("Run the downloaded script ") + nombre.c_str() + "?";
    // Any result other than yes, such as closing the box, keeps the script from running.
    return ui::Caja_Mensaje(texto.c_str(), IdiomaGPS.Texto(1), 4 + 32, AForm_Pentaloc()) == ui::Resultado_Si;
}

bool Con_Macro_Programa(const char* pagina)
{
    // sizeof counts the closing null, hence the 1 taken off: the first 11 characters are compared,
    // and the macro counts only at the start of the address.
    return DString(pagina).Compara_N(Macro_Programa, int(sizeof(Macro_Programa) - 1)) == 0;
}

DString Expande_Programa(const char* pagina)
{
    if (!Con_Macro_Programa(pagina)) return DString(pagina);
    // The text after the macro is joined as it stands: "$(ZarvoGPS)/web/a.html" gives the program
    // folder followed by "/web/a.html".
    return Retorna_Directorio_Exe() + (pagina + sizeof(Macro_Programa) - 1);
}

// The pages expanded from templates, deleted once the frame has loaded them.
std::vector<std::string>& Paginas_Generadas()
{
    static std::vector<std::string> paginas;
    return paginas;
}

void Borra_Paginas_Generadas()
{
    // The files go before the list is cleared, since the list is the only record of their paths.
    for (const std::string& p : Paginas_Generadas()) QFile::remove(QString::fromStdString(p));
    Paginas_Generadas().clear();
}

// A page template of the program folder (".hvmq") expands into an HTML page beside
// it, whose scripts see the page's query as variables (a=1&b=2 runs "a=1;b=2;"
// first). False when it failed (the error shown); the page to show otherwise.
bool Expande_Plantilla(TAForm_Pentaloc& f, DString& direccion)
{
    const int interrogacion = direccion.Busca_Caracter('?');
    TStringNomFitx plantilla(interrogacion >= 0 ? Sub_Texto_N(direccion, 0, interrogacion).c_str()
                                                : direccion.c_str());
    DString extension = plantilla.Retorna_Extension();
    // Lower case first, so that ".HVMQ" is taken as a template too.
    extension.A_Minusculas(true);
    // Any other page counts as success with its address untouched, query included.
    if (extension != "hvmq") return true;
    DString prefijo;
    if (interrogacion >= 0) {
        // Only "&" is replaced; other characters enter the script text as they are, with no
        // decoding here.
        for (const char* c = direccion.c_str() + interrogacion + 1; *c; c++) prefijo << (*c == '&' ? ';' : *c);
        prefijo << ";";
    }
    TStringNomFitx html = plantilla;
    html.Cambia_Extension("html");
    TZarvoScriptHtml script;
    // The query becomes script code, so the origin and its limits are set before Expande_Html runs
    // anything.
    script.Origen_Descarga = true;
    script.Pon_Limites_Origen();
    f.Vincula_Script(script);
    DString error;
    TParoScript paro(script);
    if (!script.Expande_Html(plantilla.c_str(), prefijo.c_str(), html.c_str(), error)) {
        ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, &f);
        return false;
    }
    // Noted only after a successful expansion; the panel's load callback later deletes what is
    // listed here.
    Paginas_Generadas().push_back(html.c_str());
    Anota_Pagina_Propia(html.c_str());
    // The caller now shows the generated page, without the query, which the expansion has already
    // used.
    direccion = html;
    return true;
}

// Shows the page in the docked web frame, made on first use; width share of the
// main window: 70 % wide, 30 % narrow. No page closes the frame.
bool Muestra_Web(const char* pagina, bool ancho)
{
    TAForm_Pentaloc* f = AForm_Pentaloc();
    if (!f) return false;
    // A reference to the main window's own slot, so the assignment further down registers the new
    // frame there and later calls find it.
    TFrameAlojado*& hueco = f->Frames_Laterales[TAForm_Pentaloc::Frame_Web];
    if (!pagina || !*pagina) {
        if (hueco) f->Cierra_Web();
        return true;
    }
    auto* frame = static_cast<TFrameWeb*>(hueco);
    const bool nuevo = !frame;
    if (nuevo) {
        DString error;
        frame = TFrameWeb::Crea(f, error);
        if (!frame) {
            ui::Caja_Mensaje(error.c_str(), IdiomaGPS.Texto(1), Estilo_Error, f);
            return false;
        }
        // An immediate script runs here because its caller needs the output and error text. A
        // deferred one is only posted, so true means that it was queued, not that it succeeded.
        frame->OnRunScript = [f](const DString& s, DString& error, DString& salida, bool diferido) {
            if (!diferido) return f->Ejecuta_Script(s.c_str(), error, salida, nullptr, true);
            return Posta_Script(s);
        };
        // The load result is ignored, so a generated page that failed to load is deleted as well.
        frame->Al_Cargar = [](bool, int) { Borra_Paginas_Generadas(); };
        frame->OnOpenFile = &Posta_Abrir;
        frame->Pregunta_Script = &Pregunta_Script;
        frame->OnClose = [f](TFrameWeb*) { f->Cierra_Web(); };
        frame->OnNavigateError = [f](const DString& nombre, int n, const DString& direccion, DString& nueva,
                                     int codigo, bool& cancela, bool& cierra) {
            TServicioInternetZarvo::Error_Navegacion(nombre, n, direccion, nueva, codigo, cancela, cierra);
            if (!cierra) return;
            DString texto("The page could not be shown: ");
            texto << direccion << " (" << codigo << ")";
            // Posted rather than shown here, so that no message box opens inside the frame's own
            // callback while it is about to close.
            pentaloc::Posta_Mensaje(f, pentaloc::Msg_Error, 0, reinterpret_cast<intptr_t>(new DString(texto)));
        };
        hueco = frame;
    }
    // Multiplied before dividing, because 70 / 100 is 0 in integers: a window of 1000 gives 700 or
    // 300.
    frame->Ancho_Pref = f->width() * (ancho ? 70 : 30) / 100;
    DString direccion = Expande_Programa(pagina);
    // Only addresses under the program folder macro are expanded; a web address ending in ".hvmq"
    // is passed to the frame unchanged.
    if (Con_Macro_Programa(pagina) && !Expande_Plantilla(*f, direccion)) return false;
    if (nuevo) f->Pon_Frame(frame, Lado_Derecha, "Web", true);
    frame->Muestra_Pagina(direccion.c_str(), "Web");
    return true;
}

} // namespace

bool TServicioInternetZarvo::Muestra_Pagina(const char* pagina)
{
    return Muestra_Web(pagina, true);
}

bool TServicioInternetZarvo::Muestra_Pagina_Estrecha(const char* pagina)
{
    return Muestra_Web(pagina, false);
}

bool TServicioInternetZarvo::Pregunta(const char* url, TRespuesta respuesta)
{
    // One question runs at a time. When this returns false, the new callback is not stored and
    // will not be called.
    if (!url || !*url || ask_.Ocupado()) return false;
    // Stored before the question starts, so the callback is in place however soon the answer
    // comes.
    ask_.Respuesta = std::move(respuesta);
    ask_.Pregunta_URL(url);
    return true;
}

void TServicioInternetZarvo::Respuesta_Version(bool recibido, const DString& texto)
{
    TNoticia noticia;
    // A failed request or an answer that yields no notice passes silently.
    if (recibido && Noticia_Version(texto.c_str(), int(Version_Numero()), noticia)) Muestra_Noticia(noticia);
}

// With a count of 1 the panel closes; with 3 only the error page is dropped and the panel stays
// open. The emptied address means that nothing is loaded instead.
void TServicioInternetZarvo::Error_Navegacion(const DString&, int navegaciones, const DString&, DString& nueva,
                                              int, bool& cancela, bool& cierra)
{
    nueva.Vacia();
    cancela = true;
    // The panel's first page: nothing else to show in it.
    cierra = navegaciones <= 1;
}

DString TServicioInternetZarvo::Descarga_Mapas(const char* inicio, const TRectCoord& vista, double resolucion)
{
    TForm_Descargador_2005 dialogo(AForm_Pentaloc());
    DString resultado;
    // Emptied on failure or cancel, so a partly filled result is not taken for a download.
    if (!dialogo.Ejecuta(vista, resolucion, resultado, inicio)) resultado.Vacia();
    return resultado;
}

DString TServicioInternetZarvo::Descarga_Directa(const char* texto, const TRectCoord& vista)
{
    TForm_Descargador_2005 dialogo(AForm_Pentaloc());
    DString resultado;
    if (!dialogo.Descarga_Directa(resultado, texto, vista)) resultado.Vacia();
    return resultado;
}

DString TServicioInternetZarvo::Descarga_Datos(int tipo, const TRectCoord& zona, bool modal)
{
    TForm_DescargadorMapasInternet& ventana = Form_DescargadorMapasInternet(AForm_Pentaloc());
    // The window outlives this call, so no file can be returned yet. It is given the member that
    // Fichero_Descargado reports, which lasts as long as the service.
    if (!modal) {
        ventana.Muestra(tipo, zona, descargado_, AForm_Pentaloc());
        return {};
    }
    TStringNomFitx fichero;
    if (!ventana.Ejecuta(tipo, zona, fichero)) return {};
    return fichero;
}

void TServicioInternetZarvo::Muestra_Noticia(const TNoticia& noticia)
{
    TForm_Notificaciones& n = Form_Notificaciones(AForm_Pentaloc());
    // The window is shared between notices, so the lines of the previous one are removed before
    // new ones are added.
    n.Limpia();
    n.Titulo = noticia.titulo;
    n.Duracion_s = noticia.duracion_s;
    n.Al_Enlace = &Enlace_Noticia;
    for (const TLineaNoticia& l : noticia.lineas) {
        if (l.enlace.Es_Vacia())
            n.Anyade_Texto(l.texto.c_str());
        else
            n.Anyade_Enlace(l.texto.c_str(), l.enlace.c_str(), l.derecha);
    }
    n.Muestra();
}

// The installer prefix is tested first, then web addresses, then scripts; a link of none of these
// kinds does nothing.
void TServicioInternetZarvo::Enlace_Noticia(const DString& enlace)
{
    DString script;
    if (enlace.Compara_N(Prefijo_Instalador, int(sizeof(Prefijo_Instalador) - 1)) == 0) {
        DString mensaje;
        const bool guardado = Descarga_Instalador(enlace.c_str() + sizeof(Prefijo_Instalador) - 1, mensaje);
        // An empty message after a failure means that the download window has already told the
        // user, so no second box appears.
        if (!mensaje.Es_Vacia())
            ui::Caja_Mensaje(mensaje.c_str(), IdiomaGPS.Texto(1), guardado ? Estilo_Info : Estilo_Error,
                             AForm_Pentaloc());
    } else if (enlace.Compara_N("http://", 7) == 0 || enlace.Compara_N("https://", 8) == 0) {
        Muestra_Web(enlace.c_str(), false);
    } else if (Script_De_Enlace(enlace.c_str(), script)) {
        Posta_Script(script);
    }
}

bool TServicioInternetZarvo::Descarga_Instalador(const char* url, DString& mensaje)
{
    DString fichero, consulta;
    Separa_Consulta(url, fichero, consulta);
    // Decoded before the name is made safe, because decoding can bring in characters, such as a
    // slash, that the name check has to see.
    const DString nombre = Nombre_Descarga_Seguro(Decodifica_Enlace(fichero.c_str()).c_str());
    if (nombre.Es_Vacia()) {
        mensaje = "The address names no installer file.";
        return false;
    }
    const QString carpeta = QString::fromUtf8(Retorna_Directorio_Usuario().c_str()) + "/versions";
    if (!QDir().mkpath(carpeta)) {
        mensaje = "'Versions' Folder not found!";
        return false;
    }
    const QString destino = carpeta + "/" + QString::fromUtf8(nombre.c_str());
    // Kept in a variable because constData points into it and is used until the end of the
    // function.
    const QByteArray ruta = destino.toUtf8();
    // The download window reports a failed download itself.
    if (!Form_Esperar_URL().Descarga_Fichero(url, ruta.constData(), "Downloading new version")) return false;
    // The check reads the finished file on disk, so the download has to be complete before it. A
    // file that fails is deleted, and the folder keeps none that was refused.
    if (!Verifica_Instalador(ruta.constData())) {
        QFile::remove(destino);
        mensaje = "The downloaded file seems to be corrupted.";
        return false;
    }
    mensaje = DString("The new version was downloaded to ") + ruta.constData() +
              ". Install it with the package tools of your system.";
    return true;
}

void Instala_Net_Forms()
{
    Instala_Servicio_Internet(std::make_unique<TServicioInternetZarvo>());
}

bool TServicioInternetZarvo::Asistente_Amigos()
{
    TForm_Wizard_Amigos wizard(AForm_Pentaloc());
    return wizard.Ejecuta();
}

void TServicioInternetZarvo::Pon_Usuario_Difusion(const char* nombre)
{
    // Without a running protocol there is nothing to tell, and the name is not kept here.
    if (TProtocolo_DUD_Broadcast* p = Protocolo_DUD_Actual()) p->Pon_Usuario(nombre);
}

DString TServicioInternetZarvo::Descarga_Libro_Publicado()
{
    TForm_Conectar_Trazium dialogo(AForm_Pentaloc());
    DString fichero, nombre;
    if (!dialogo.Ejecuta(fichero, nombre)) return {};
    // The extracted file is a temporary one, deleted when the program ends: the
    // logbook becomes the settings' logbook, so it is kept in the downloads folder
    // (an earlier download of it replaced). The main window opens it as any logbook.
    DString bare = Nombre_Descarga_Seguro((Base_Libro_Trazium(nombre.c_str()) + ".MDB").c_str());
    // An empty published name leaves the extension alone, which would make a nameless hidden file.
    if (bare == ".MDB") bare = "logbook.MDB";
    const QString carpeta = QString::fromUtf8(Config_Base().dir_downloads.Valor().c_str());
    const QString destino = QDir(carpeta).filePath(QString::fromUtf8(bare.c_str()));
    const QByteArray ruta = destino.toUtf8();
    // The chosen file may be the logbook in use; it is closed before its file is replaced. The
    // callback can be unset, hence the second test.
    if (ConfigGPS->Logbook_Name.Valor().Std() == ruta.toStdString() && Operaciones_Libro().Cierra)
        Operaciones_Libro().Cierra();
    // QFile::copy does not overwrite, so an old copy must go first. The result is ignored because
    // usually there is no such file.
    QFile::remove(destino);
    if (!QDir().mkpath(carpeta) || !QFile::copy(QString::fromUtf8(fichero.c_str()), destino)) {
        ui::Caja_Mensaje((DString("The logbook could not be kept in ") + ruta.constData()).c_str(),
                         IdiomaGPS.Texto(1), Estilo_Error, AForm_Pentaloc());
        return {};
    }
    // Deleted only after the copy succeeded; after a failed copy the temporary file remains until
    // the program ends.
    GestorTemporales.Borra_Archivo(fichero.c_str());
    return DString(ruta.constData());
}

bool TServicioInternetZarvo::Publica_Vuelo(TVolGPS* vuelo)
{
    TForm_Enviar_Trazium dialogo(AForm_Pentaloc());
    return dialogo.Abre(vuelo);
}

DString TServicioInternetZarvo::Direccion_Servicio() const
{
    return Base_Trazium();
}

bool TServicioInternetZarvo::Envia_Fichero_Servicio(const char* local, const char* remoto, const char* email,
                                                    DString& error)
{
    // The null monitor means that this route reports no progress; callers get just the result and
    // the error text.
    return Envia_Fichero_Trazium(local, remoto, email, nullptr, error);
}
