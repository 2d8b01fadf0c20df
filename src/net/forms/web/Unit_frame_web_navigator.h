#pragma once
// TFrame_Web_Navigator: the frame in which the program shows web pages, over Qt
// WebEngine. Program links ("vmaq://" with script text) and links to script files
// run their script only when the user clicked them on a trusted page (a local file
// or an address of a trusted prefix); links to data files open them in the program;
// marked links and the external site go to the desktop's browser; downloads from
// trusted pages are taken over into a private folder; pages that open a window get
// a small always-on-top window with a frame of the same kind.

#include "net/forms/Frame_web.h"

#include <QPointer>
#include <chrono>
#include <memory>
#include <string>

class QProgressBar;
class QPushButton;
class QTemporaryDir;
class QWebEngineDownloadRequest;
class QWebEngineView;
class TPaginaWeb;

class TFrame_Web_Navigator : public TFrameWeb {
public:
    explicit TFrame_Web_Navigator(QWidget* padre = nullptr);
    ~TFrame_Web_Navigator() override;

    // Registers the program's link scheme; before the first page of the run.
    static void Registra_Esquema();

    void Muestra_Pagina(const char* url, const char* nombre) override;
    const DString& Direccion() const { return direccion_; }
    const DString& Nombre() const { return nombre_; }
    int Navegaciones() const { return navegaciones_; }
    QWebEngineView* Navegador() const { return navegador_; }
    // The private folder of the downloads taken over.
    DString Carpeta_Descargas() const;

    int Ancho_Preferido() override { return Ancho_Pref; }
    int Alto_Preferido() override { return 350; }
    bool Quiere_Ventana_Redimensionable() override { return true; }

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
