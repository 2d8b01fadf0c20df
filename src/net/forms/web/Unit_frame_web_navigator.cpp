/*
 * Shows web pages in a frame and decides what their links, new windows and downloads may do in the
 * program. Muestra_Pagina makes a fresh view whose page asks Navegacion about navigations and
 * reports marked user clicks to Clic_Usuario, which checks the current page before it runs a link.
 * Downloads arrive through the shared profile at Descarga and end in Fin_Descarga. Scripts and
 * data files leave through the OnRunScript and OnOpenFile callbacks. The link scheme must be
 * registered before the first frame uses the profile, an order that ZarvoWeb_Crea_Frame keeps.
 */
#include "net/forms/web/Unit_frame_web_navigator.h"

#include "app/mainwindow/Permiso_ejecucion.h"
#include "app/mainwindow/Unit_form_esperar_url.h"
#include "app/settings/Carpetas_confiables.h"
#include "app/view/Servicio_gps.h"
#include "base/Archivos_temporales.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "net/Enlaces_web.h"
#include "platform/ui/Caja_mensaje.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int Estilo_Error = 16;
// The element type that Abre_Dato leaves to the web view instead of handing it to OnOpenFile.
constexpr int Tipo_Foto = 36;
constexpr int Ancho_Popup = 600, Alto_Popup = 400;

// Program links never load anything: their navigation is refused.
class TManejadorPrograma : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

// All frames share this one profile, set up on first use. The scheme handler is a child of the
// profile and lives as long as it does; links with schemes unknown to the engine are refused.
QWebEngineProfile* Perfil()
{
    static QWebEngineProfile* perfil = [] {
        QWebEngineProfile* p = QWebEngineProfile::defaultProfile();
        p->installUrlSchemeHandler(Esquema_Programa, new TManejadorPrograma(p));
        p->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        return p;
    }();
    return perfil;
}

// The page's own scripts cannot see this one (it runs in the application's world)
// nor fake a user's click: only a trusted click on a program link or a script-file
// link is reported, with the frame's secret mark, and its navigation is stopped.
QString Script_Clics(const QString& marca)
{
    // The listener works in the capture phase, so it sees the click before handlers on the link
    // itself. closest finds the link when the click lands on an element inside it, such as an
    // image. A program link is reported as written in the attribute, a script file by its resolved
    // address; the query is cut only for the extension test, so "tour.vmq?x=1" matches and is
    // reported whole.
    return QStringLiteral(
               "(function(){var m='%1';document.addEventListener('click',function(e){"
               "if(!e.isTrusted)return;var a=e.target&&e.target.closest?e.target.closest('a[href]'):null;"
               "if(!a)return;var h=a.getAttribute('href')||'';"
               "if(/^vmaq:/i.test(h)){e.preventDefault();console.log(m+h);return;}"
               "var r=a.href.split('?')[0];"
               "if(/\\.(vmq|zarvoscript)$/i.test(r)){e.preventDefault();console.log(m+a.href);}"
               "},true);})();")
        .arg(marca);
}

// Binary mode keeps the line ends as they are. The text passes through c_str(), so it ends at the
// first zero byte; texto is unchanged when the file cannot be opened.
bool Lee_Texto(const char* fichero, DString& texto)
{
    std::ifstream f(fichero, std::ios::binary);
    if (!f) return false;
    texto = std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()).c_str();
    return true;
}

bool Es_Web(const DString& s)
{
    return s.Compara_N("http://", 7) == 0 || s.Compara_N("https://", 8) == 0;
}

} // namespace

class TPaginaWeb : public QWebEnginePage {
public:
    // Each page object gets its own random mark, 32 hex digits and a colon. The script puts it
    // before every reported link, and javaScriptConsoleMessage uses it to tell those reports from
    // the page's own messages. The script is inserted before any load, so the first document has
    // it too.
    TPaginaWeb(TFrame_Web_Navigator* frame, QObject* padre)
        : QWebEnginePage(Perfil(), padre), frame_(frame),
          marca_(QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(":"))
    {
        QWebEngineScript s;
        s.setName(QStringLiteral("clics"));
        s.setSourceCode(Script_Clics(marca_));
        s.setInjectionPoint(QWebEngineScript::DocumentCreation);
        s.setWorldId(QWebEngineScript::ApplicationWorld);
        // Frames inside a page never run the program's links.
        s.setRunsOnSubFrames(false);
        scripts().insert(s);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool principal) override
    {
        return frame_->Navegacion(url, int(tipo), principal);
    }
    QWebEnginePage* createWindow(WebWindowType) override
    {
        // The engine loads the new window's address into the page returned here, so Nueva_Ventana
        // must already have created its view.
        TFrame_Web_Navigator* nuevo = frame_->Nueva_Ventana();
        return nuevo ? nuevo->Navegador()->page() : nullptr;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& mensaje, int,
                                  const QString&) override
    {
        // The mark is cut off and the rest is the link; console messages without it are dropped.
        if (mensaje.startsWith(marca_)) frame_->Clic_Usuario(mensaje.mid(marca_.size()));
    }

private:
    TFrame_Web_Navigator* frame_;
    QString marca_;
};

void TFrame_Web_Navigator::Registra_Esquema()
{
    // The static makes repeated calls harmless: the scheme is registered on the first one alone.
    static const bool hecho = [] {
        // Path syntax: the script text after "vmaq://" keeps its letter case.
        QWebEngineUrlScheme esquema(Esquema_Programa);
        esquema.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        esquema.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(esquema);
        return true;
    }();
    (void)hecho;
}

// No web view exists yet; Crea_Navegador makes it, and the handlers connected here allow for its
// absence. The panel stays hidden until a page is shown.
TFrame_Web_Navigator::TFrame_Web_Navigator(QWidget* padre) : TFrameWeb(padre)
{
    setObjectName("TFrame_Web_Navigator");
    auto* capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    PanelAux = new QWidget(this);
    auto* fila = new QHBoxLayout(PanelAux);
    fila->setContentsMargins(2, 2, 2, 2);
    ButtonCopiar = new QPushButton(QStringLiteral("Copy"), PanelAux);
    ProgressBarWeb = new QProgressBar(PanelAux);
    ProgressBarWeb->setTextVisible(false);
    ProgressBarWeb->setMaximumHeight(12);
    fila->addWidget(ButtonCopiar);
    fila->addWidget(ProgressBarWeb, 1);
    capas->addWidget(PanelAux);
    PanelAux->hide();
    connect(Perfil(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* d) {
        // The profile is shared: each frame takes the downloads of its own page.
        if (navegador_ && d->page() == navegador_->page()) Descarga(d);
    });
    // Copies the source of a local page as HTML, read again from its file; when there is no local
    // path or the file cannot be read, the clipboard is left alone. The clipboard takes ownership
    // of datos.
    connect(ButtonCopiar, &QPushButton::clicked, this, [this] {
        const DString local = Fichero_Local(direccion_.c_str());
        DString html;
        if (local.Es_Vacia() || !Lee_Texto(local.c_str(), html)) return;
        auto* datos = new QMimeData;
        datos->setHtml(QString::fromUtf8(html.c_str()));
        QGuiApplication::clipboard()->setMimeData(datos);
    });
}

// The page holds a raw pointer to this frame. Left to Qt's child cleanup, it would go only after
// the frame's own members were destroyed. The view is a child widget and needs no delete here.
TFrame_Web_Navigator::~TFrame_Web_Navigator()
{
    // The page goes before its view and the profile.
    if (navegador_) delete navegador_->page();
}

// Replaces any earlier view, so history and connections of the old page go with it. The old page
// is deleted before its view, as in the destructor.
void TFrame_Web_Navigator::Crea_Navegador()
{
    if (navegador_) {
        delete navegador_->page();
        delete navegador_;
    }
    navegador_ = new QWebEngineView(this);
    auto* pagina = new TPaginaWeb(this, navegador_);
    navegador_->setPage(pagina);
    // Index 0 puts the view above PanelAux, and the stretch of 1 gives it the spare height. The
    // cast relies on the QVBoxLayout set by the constructor.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, navegador_, 1);
    connect(pagina, &QWebEnginePage::loadProgress, this, [this](int p) {
        ProgressBarWeb->setRange(0, 100);
        ProgressBarWeb->setValue(p);
        // The bar shows only during a load: visible at 40, hidden at 0 and at 100.
        ProgressBarWeb->setVisible(p > 0 && p < 100);
    });
    connect(pagina, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // The signal also comes when a load starts; only its end is reported.
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
        ProgressBarWeb->hide();
        const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        if (Al_Cargar) Al_Cargar(ok, info.errorCode());
        // A load that was stopped reaches Al_Cargar as not ok but is not treated as a navigation
        // error.
        if (!ok && info.status() == QWebEngineLoadingInfo::LoadFailedStatus) Error_Navegacion(info.url(), info.errorCode());
    });
    connect(pagina, &QWebEnginePage::titleChanged, this, [this](const QString& t) {
        if (form_popup_) form_popup_->setWindowTitle(t);
    });
    connect(pagina, &QWebEnginePage::windowCloseRequested, this, [this] { Cierra(); });
}

// Null arguments become empty strings. The count returns to 0 before the load, so it covers only
// navigations since this call.
void TFrame_Web_Navigator::Muestra_Pagina(const char* url, const char* nombre)
{
    PanelAux->show();
    Crea_Navegador();
    direccion_ = url ? url : "";
    nombre_ = nombre ? nombre : "";
    navegaciones_ = 0;
    // Text without a scheme is taken as a file of the current directory, so "guia.html" becomes a
    // file address and not a host name.
    QUrl destino = QUrl::fromUserInput(QString::fromUtf8(direccion_.c_str()), QDir::currentPath(),
                                       QUrl::AssumeLocalFile);
    navegador_->load(destino);
}

// Empty until Descarga has made the folder for the first download it considers.
DString TFrame_Web_Navigator::Carpeta_Descargas() const
{
    return descargas_ ? DString(descargas_->path().toUtf8().constData()) : DString();
}

// The lists are built anew at each call, so a changed setting counts from the next click or
// download. With no view there is no page to trust.
bool TFrame_Web_Navigator::Pagina_Actual_Confiable() const
{
    if (!navegador_) return false;
    const std::vector<std::string> prefijos = Prefijos_Confiables(Config_Base().Web_Trusted_Prefixes.c_str());
    // Local pages: those of the program folder and of the folders the user trusted,
    // and the pages the program wrote; not whatever an unpacked download holds.
    std::vector<std::string> locales = Entradas_Lista(Config_Base().Local_Trusted_Folders.c_str());
    locales.push_back(Retorna_Directorio_Exe().Std() + "/");
    for (const std::string& p : Paginas_Propias()) locales.push_back(p);
    return Pagina_Confiable(Pagina_Actual().c_str(), prefijos, locales);
}

// Asks the page itself; direccion_ is already changed when a navigation is accepted, before the
// new page has loaded.
DString TFrame_Web_Navigator::Pagina_Actual() const
{
    return navegador_ ? DString(navegador_->page()->url().toString(QUrl::FullyEncoded).toUtf8().constData())
                      : DString();
}

// The conditions run from left to right, so the user is asked only about a file: page with a local
// path. A web page fails the first test and is refused without a question.
bool TFrame_Web_Navigator::Pregunta_Pagina_Local()
{
    const DString pagina = Pagina_Actual();
    const DString fichero = Fichero_Local(pagina.c_str());
    return pagina.Compara_N("file:", 5) == 0 && !fichero.Es_Vacia() &&
           Permite_Ejecucion(fichero.c_str(), TPermisoEjecucion::Pagina_Local, this);
}

// Returns true to let the engine load the address. The order matters: program links are refused
// first, then external addresses go to the desktop, then script files are refused, and only what
// is left can open as data or load as a page.
bool TFrame_Web_Navigator::Navegacion(const QUrl& url, int tipo, bool principal)
{
    // Counts refused navigations and those of inner frames as well; OnNavigateError receives this
    // number.
    navegaciones_++;
    // Program links run only from a user's click (Clic_Usuario); a link of the
    // program's scheme, or one too odd to be read, never loads.
    if (!url.isValid() || url.scheme().compare(Esquema_Programa, Qt::CaseInsensitive) == 0) return false;
    const DString s(url.toString(QUrl::FullyEncoded).toUtf8().constData());
    const DString externo = Config_Base().Web_External_Prefix.Valor();
    DString cortada;
    // An empty prefix is skipped, because a comparison of no characters would say nothing about
    // the address. When the prefix matches, Abrir_Fuera is not called and cortada stays empty, so
    // the whole address is opened.
    if ((!externo.Es_Vacia() && s.Compara_N(externo.c_str(), int(externo.Longitud())) == 0) ||
        Abrir_Fuera(s.c_str(), cortada)) {
        QDesktopServices::openUrl(QUrl(QString::fromUtf8((cortada.Es_Vacia() ? s : cortada).c_str())));
        // In a popup nothing is left to show once the address has gone to the desktop browser.
        if (form_popup_) form_popup_->close();
        return false;
    }
    DString fichero, consulta;
    Separa_Consulta(s.c_str(), fichero, consulta);
    // Script files never load as pages; a click on one arrives through Clic_Usuario instead.
    if (Es_Fichero_Script(fichero.c_str())) return false;
    // Only a clicked link in the main frame opens as data; the same address reached by a redirect
    // or a direct load goes on to the view.
    if (principal && tipo == QWebEnginePage::NavigationTypeLinkClicked && Abre_Dato(s)) return false;
    // Inner frames do not change the address that Direccion and the copy button use.
    if (principal) direccion_ = s;
    return true;
}

// True means OnOpenFile was given the file; false lets Navegacion load it as a page. The type
// comes from the extension without the query, but an address with no local path is passed on
// whole. Fin_Descarga calls this with a plain path.
bool TFrame_Web_Navigator::Abre_Dato(const DString& nombre)
{
    DString fichero, consulta;
    Separa_Consulta(nombre.c_str(), fichero, consulta);
    const int tipo = Tipo_Elemento_Extension(fichero.c_str());
    if (tipo < 0 || tipo == Tipo_Foto || !OnOpenFile) return false;
    const DString local = Fichero_Local(nombre.c_str());
    OnOpenFile(local.Es_Vacia() ? nombre : local);
    return true;
}

// Sorts the link into a close link, script text or a script file, and ignores anything else before
// the page is judged. A close link too needs a trusted page or the user's consent, and that
// question appears only when the page is not trusted.
void TFrame_Web_Navigator::Clic_Usuario(const QString& href)
{
    const DString enlace(href.toUtf8().constData());
    DString script, fichero, consulta;
    const bool cierre = Es_Enlace_Cierre(enlace.c_str());
    const bool con_script = !cierre && Script_De_Enlace(enlace.c_str(), script);
    Separa_Consulta(enlace.c_str(), fichero, consulta);
    if (!cierre && !con_script && !Es_Fichero_Script(fichero.c_str())) return;
    // Another local page runs its link when the user says so.
    if (!Pagina_Actual_Confiable() && !Pregunta_Pagina_Local()) return;
    if (cierre)
        Cierra();
    else if (con_script)
        Ejecuta_Script(script);
    else
        Ejecuta_Fichero_Script(fichero, consulta);
}

// The script is handed over with the defer flag set, and the returned error and output are not
// used. Without a handler nothing runs.
void TFrame_Web_Navigator::Ejecuta_Script(const DString& script)
{
    if (!OnRunScript) return;
    DString error, salida;
    OnRunScript(script, error, salida, true);
}

// A script on the web is first downloaded to a temporary file; any other is looked up as a local
// path. Both are then read the same way, and a file that cannot be read gives a message box.
bool TFrame_Web_Navigator::Ejecuta_Fichero_Script(const DString& fichero, const DString& consulta)
{
    DString local;
    if (Es_Web(fichero)) {
        const DString desnudo = Nombre_Descarga_Seguro(Decodifica_Enlace(fichero.c_str()).c_str());
        // An address that yields no usable file name still gets a temporary file, called
        // script.vmq.
        local = GestorTemporales.Nombre_Temporal(desnudo.Es_Vacia() ? "script.vmq" : desnudo.c_str());
        if (!Form_Esperar_URL().Descarga_Fichero(fichero.c_str(), local.c_str(), "Downloading...")) return false;
    } else {
        local = Fichero_Local(fichero.c_str());
    }
    DString texto;
    if (!Lee_Texto(local.c_str(), texto)) {
        ui::Caja_Mensaje((DString("Error opening file: ") + local.c_str()).c_str(), IdiomaGPS.Texto(1), Estilo_Error,
                         this);
        return false;
    }
    // Only trusted pages get here (Clic_Usuario), so their query may lead the script.
    DString script = Prefijo_Consulta(consulta.c_str());
    // The query's text comes first, so it runs ahead of the file's own statements.
    script << texto;
    Ejecuta_Script(script);
    return true;
}

// The window has no parent and deletes itself on close, taking the frame with it; form_popup_ then
// becomes null by itself. The script, file and question handlers are copied, so links work as in
// the opening frame. OnClose is not needed, as Cierra closes the window directly.
TFrame_Web_Navigator* TFrame_Web_Navigator::Nueva_Ventana()
{
    auto* form = new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    form->setAttribute(Qt::WA_DeleteOnClose);
    auto* capas = new QVBoxLayout(form);
    capas->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrame_Web_Navigator(form);
    capas->addWidget(frame);
    frame->form_popup_ = form;
    frame->OnRunScript = OnRunScript;
    frame->OnOpenFile = OnOpenFile;
    frame->Pregunta_Script = Pregunta_Script;
    frame->PanelAux->show();
    // The view must exist before the return, because createWindow takes its page at once.
    frame->Crea_Navegador();
    form->resize(Ancho_Popup, Alto_Popup);
    form->show();
    return frame;
}

// Takes a download over only from a trusted page and cancels it otherwise. The folder is made on
// first need and removed when the frame is destroyed.
void TFrame_Web_Navigator::Descarga(QWebEngineDownloadRequest* descarga)
{
    if (!Pagina_Actual_Confiable()) {
        descarga->cancel();
        return;
    }
    if (!descargas_) descargas_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zarvo-web-XXXXXX");
    // The suggested name is tried first, then the engine's own; if both come out empty, or the
    // folder could not be made, the download is cancelled.
    DString nombre = Nombre_Descarga_Seguro(descarga->suggestedFileName().toUtf8().constData());
    if (nombre.Es_Vacia()) nombre = Nombre_Descarga_Seguro(descarga->downloadFileName().toUtf8().constData());
    if (nombre.Es_Vacia() || !descargas_->isValid()) {
        descarga->cancel();
        return;
    }
    const QString carpeta = descargas_->path();
    // Only a file of the private folder is ever replaced.
    QFile::remove(carpeta + "/" + QString::fromUtf8(nombre.c_str()));
    // Folder and name must be set before accept(), since the request no longer changes them
    // afterwards.
    descarga->setDownloadDirectory(carpeta);
    descarga->setDownloadFileName(QString::fromUtf8(nombre.c_str()));
    connect(descarga, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, descarga] {
        // The signal also comes for cancelled and interrupted downloads; only a completed one goes
        // on.
        if (descarga->state() != QWebEngineDownloadRequest::DownloadCompleted) return;
        const QString ruta = descarga->downloadDirectory() + "/" + descarga->downloadFileName();
        Fin_Descarga(DString(ruta.toUtf8().constData()));
    });
    descarga->accept();
}

// Al_Descargar hears of every completed file before anything is done with it. A script is read and
// run only after Pregunta_Script has said yes, and without that handler it is not run. Other files
// go to Abre_Dato, and those it does not open simply stay in the folder.
void TFrame_Web_Navigator::Fin_Descarga(const DString& ruta)
{
    if (Al_Descargar) Al_Descargar(ruta);
    if (Es_Fichero_Script(ruta.c_str())) {
        DString texto;
        const DString nombre = Nombre_Descarga_Seguro(ruta.c_str());
        if (Pregunta_Script && Pregunta_Script(nombre) && Lee_Texto(ruta.c_str(), texto)) Ejecuta_Script(texto);
        return;
    }
    Abre_Dato(ruta);
}

// Without a handler the engine's error page stays, as it does when the handler changes none of its
// outputs.
void TFrame_Web_Navigator::Error_Navegacion(const QUrl& url, int codigo)
{
    if (!OnNavigateError) return;
    DString nueva;
    bool cancela = false, cierra = false;
    OnNavigateError(nombre_, navegaciones_, DString(url.toString(QUrl::FullyEncoded).toUtf8().constData()), nueva,
                    codigo, cancela, cierra);
    // The frame may go away: the answer runs once this signal has returned.
    QTimer::singleShot(0, this, [this, nueva, cancela, cierra] {
        // Closing wins over a new address, and a new address over cancelling, which blanks the
        // page.
        if (cierra) {
            Cierra();
            return;
        }
        if (!nueva.Es_Vacia())
            navegador_->load(QUrl::fromUserInput(QString::fromUtf8(nueva.c_str())));
        else if (cancela)
            navegador_->setHtml(QString());
    });
}

// Closing a popup's window also deletes this frame, so callers must not use the frame afterwards.
// An embedded frame only tells its owner, who decides what happens.
void TFrame_Web_Navigator::Cierra()
{
    if (form_popup_) {
        form_popup_->close();
        return;
    }
    if (OnClose) OnClose(this);
}

// Qt WebEngine's own start (from its private header): it makes the OpenGL context
// the pages share and sets the application to share contexts with it. The engine runs
// it itself only when it loads before the application; none for an engine started twice.
namespace QtWebEngineCore {
void initialize();
}

// The module's entry (TFrameWeb::Crea). The module loads after the application is
// made, so the engine's start and the program's link scheme come before the first
// frame makes the web profile.
extern "C" __attribute__((visibility("default"))) TFrameWeb* ZarvoWeb_Crea_Frame(QWidget* padre)
{
    // The static runs both steps once per process, on the first frame; later frames skip them.
    static const bool iniciado = [] {
        QtWebEngineCore::initialize();
        TFrame_Web_Navigator::Registra_Esquema();
        return true;
    }();
    (void)iniciado;
    // With a parent, the frame is deleted by it; with null, the caller owns it.
    return new TFrame_Web_Navigator(padre);
}
