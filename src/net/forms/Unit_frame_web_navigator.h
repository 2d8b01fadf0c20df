#pragma once
// TFrame_Web_Navigator: the frame in which the program shows web pages, over Qt
// WebEngine. Program links ("vmaq://" with script text) and links to script files
// run their script only when the user clicked them on a trusted page (a local file
// or an address of a trusted prefix); links to data files open them in the program;
// marked links and the external site go to the desktop's browser; downloads from
// trusted pages are taken over into a private folder; pages that open a window get
// a small always-on-top window with a frame of the same kind.

#include "app/mainwindow/Frame_alojado.h"
#include "base/Dstring.h"

#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QWebEngineDownloadRequest;
class QWebEngineView;
class TPaginaWeb;

class TFrame_Web_Navigator : public TFrameAlojado {
public:
    // (script text, error out, output out, defer) -> success.
    using TOnRunScript = std::function<bool(const DString& script, DString& error, DString& salida, bool diferido)>;
    using TOnOpenFile = std::function<void(const DString& nombre)>;
    // A downloaded script runs after the user said yes to this question (its name).
    using TPregunta = std::function<bool(const DString& nombre)>;
    using TOnClose = std::function<void(TFrame_Web_Navigator* frame)>;
    // A failed navigation: (page name, navigation count, failed address, new address
    // out, status code, cancel out, close out). Cancel drops the error page, close
    // closes the frame, a new address is loaded instead.
    using TOnNavigateError = std::function<void(const DString& nombre, int navegaciones, const DString& direccion,
                                                DString& nueva, int codigo, bool& cancela, bool& cierra)>;

    explicit TFrame_Web_Navigator(QWidget* padre = nullptr);
    ~TFrame_Web_Navigator() override;

    // Registers the program's link scheme; before the first page of the run.
    static void Registra_Esquema();

    void Muestra_Pagina(const char* url, const char* nombre);
    const DString& Direccion() const { return direccion_; }
    const DString& Nombre() const { return nombre_; }
    int Navegaciones() const { return navegaciones_; }
    QWebEngineView* Navegador() const { return navegador_; }
    // The private folder of the downloads taken over.
    DString Carpeta_Descargas() const;

    int Ancho_Preferido() override { return Ancho_Pref; }
    int Alto_Preferido() override { return 350; }
    bool Quiere_Ventana_Redimensionable() override { return true; }

    TOnRunScript OnRunScript;
    TOnOpenFile OnOpenFile;
    TPregunta Pregunta_Script;
    TOnClose OnClose;
    TOnNavigateError OnNavigateError;
    // Called with a page's load result (true: loaded), for the runner and tests.
    std::function<void(bool ok, int codigo)> Al_Cargar;
    // Called with the path of every download taken over.
    std::function<void(const DString& ruta)> Al_Descargar;
    int Ancho_Pref = 350;

    // The hooks of the page (public for its page object).
    bool Navegacion(const QUrl& url, int tipo, bool principal);
    void Clic_Usuario(const QString& href);
    TFrame_Web_Navigator* Nueva_Ventana();
    void Descarga(QWebEngineDownloadRequest* descarga);

private:
    void Crea_Navegador();
    void Ejecuta_Script(const DString& script);
    bool Ejecuta_Fichero_Script(const DString& fichero, const DString& consulta);
    bool Abre_Dato(const DString& nombre);
    void Fin_Descarga(const DString& ruta);
    bool Pagina_Actual_Confiable() const;
    DString Pagina_Actual() const;
    // A local page that is not trusted: the user is asked whether its link runs.
    bool Pregunta_Pagina_Local();
    void Cierra();
    void Error_Navegacion(const QUrl& url, int codigo);

    QWebEngineView* navegador_ = nullptr;
    QPushButton* ButtonCopiar = nullptr;
    QProgressBar* ProgressBarWeb = nullptr;
    QWidget* PanelAux = nullptr;
    QPointer<QWidget> form_popup_;
    DString nombre_;
    DString direccion_;
    int navegaciones_ = 0;
    // The last link the user clicked and when, as the page's isolated script saw it.
    std::string ultimo_clic_;
    std::chrono::steady_clock::time_point hora_clic_;
    std::unique_ptr<QTemporaryDir> descargas_;
};
