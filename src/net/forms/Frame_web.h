#pragma once
// TFrameWeb: the frame in which the program shows web pages, as the program sees it.
// The frame itself lives in a module of its own (net/forms/web), the one part of the
// program over Qt WebEngine: the module and the web engine load when the first frame
// is made (Crea), not at every start.

#include "app/mainwindow/Frame_alojado.h"
#include "base/Dstring.h"

#include <functional>

class TFrameWeb : public TFrameAlojado {
public:
    // (script text, error out, output out, defer) -> success.
    using TOnRunScript = std::function<bool(const DString& script, DString& error, DString& salida, bool diferido)>;
    using TOnOpenFile = std::function<void(const DString& nombre)>;
    // A downloaded script runs after the user said yes to this question (its name).
    using TPregunta = std::function<bool(const DString& nombre)>;
    using TOnClose = std::function<void(TFrameWeb* frame)>;
    // A failed navigation: (page name, navigation count, failed address, new address
    // out, status code, cancel out, close out). Cancel drops the error page, close
    // closes the frame, a new address is loaded instead.
    using TOnNavigateError = std::function<void(const DString& nombre, int navegaciones, const DString& direccion,
                                                DString& nueva, int codigo, bool& cancela, bool& cierra)>;
    // The module's entry that makes a frame.
    using TFabrica = TFrameWeb* (*)(QWidget* padre);
    static constexpr const char* Entrada_Fabrica = "ZarvoWeb_Crea_Frame";

    using TFrameAlojado::TFrameAlojado;

    // A new frame from the web module, loaded on the first call; null with the
    // loader's text when the module cannot be loaded.
    static TFrameWeb* Crea(QWidget* padre, DString& error);

    virtual void Muestra_Pagina(const char* url, const char* nombre) = 0;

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
};
