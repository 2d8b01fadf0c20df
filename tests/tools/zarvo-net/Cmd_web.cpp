// zarvo-net web URL [--click X,Y] [--wait S] [--shot OUT.png]: the web frame in a
// window of 800 x 600 on the current display. Prints "title T" and "loaded ok" or
// "loaded error CODE" for the page, then one line per hook call: "run TEXT" (a
// script to run), "open NAME" (a file to open), "download NAME" (a download taken
// over), "navigate-error COUNT CODE ADDRESS" and what the program's own answer
// does ("close", "cancel") for a failed navigation. --click clicks the page at that point once it has loaded, as a user does;
// --wait keeps the window that many seconds afterwards (default 2); --shot then
// writes a picture of the window. Downloaded scripts are answered "yes".
#include "Runner.h"

#include "net/forms/Servicio_internet_zarvo.h"
#include "net/forms/web/Unit_frame_web_navigator.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>

namespace {

int Web(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string clic, espera_texto, foto, error;
    if (!runner::Saca_Opcion(args, "--click", clic, error) || !runner::Saca_Opcion(args, "--wait", espera_texto, error) ||
        !runner::Saca_Opcion(args, "--shot", foto, error))
        return runner::Fail(error);
    double x = 0, y = 0, espera = 2;
    if (args.size() != 1 || (!clic.empty() && !runner::Lee_Par(clic, ',', x, y)) ||
        (!espera_texto.empty() && !runner::Lee_Numero(espera_texto, espera)))
        return runner::Fail("usage: web URL [--click X,Y] [--wait S] [--shot OUT.png]");
    TFrame_Web_Navigator::Registra_Esquema();
    int argc = 1;
    char nombre[] = "zarvo-net";
    char* argv[] = {nombre, nullptr};
    QApplication app(argc, argv);
    QMainWindow ventana;
    auto* frame = new TFrame_Web_Navigator(&ventana);
    ventana.setCentralWidget(frame);
    ventana.resize(800, 600);
    frame->OnRunScript = [](const DString& s, DString&, DString&, bool) {
        std::printf("run %s\n", s.c_str());
        std::fflush(stdout);
        return true;
    };
    frame->OnOpenFile = [](const DString& n) { std::printf("open %s\n", n.c_str()); };
    frame->Al_Descargar = [](const DString& n) { std::printf("download %s\n", n.c_str()); };
    frame->Pregunta_Script = [](const DString&) { return true; };
    frame->OnNavigateError = [](const DString& nombre, int n, const DString& direccion, DString& nueva, int codigo,
                                bool& cancela, bool& cierra) {
        TServicioInternetZarvo::Error_Navegacion(nombre, n, direccion, nueva, codigo, cancela, cierra);
        std::printf("navigate-error %d %d %s\n%s", n, codigo, direccion.c_str(),
                    cierra ? "close\n" : cancela ? "cancel\n" : "");
        std::fflush(stdout);
    };
    bool cargada = false;
    auto terminar = [&] {
        QTimer::singleShot(int(espera * 1000), &app, [&] {
            if (!foto.empty()) ventana.grab().save(QString::fromStdString(foto));
            app.quit();
        });
    };
    frame->Al_Cargar = [&](bool ok, int codigo) {
        if (cargada) return;
        cargada = true;
        std::printf("title %s\n", frame->Navegador()->title().toUtf8().constData());
        if (ok)
            std::printf("loaded ok\n");
        else
            std::printf("loaded error %d\n", codigo);
        std::fflush(stdout);
        // The page's scripts and layout settle before the click.
        QTimer::singleShot(500, &app, [&] {
            if (!clic.empty()) {
                QWidget* destino = frame->Navegador()->focusProxy();
                if (!destino) destino = frame->Navegador();
                QTest::mouseClick(destino, Qt::LeftButton, Qt::NoModifier, QPoint(int(x), int(y)));
            }
            terminar();
        });
    };
    ventana.show();
    frame->Muestra_Pagina(args[0].c_str(), "Web");
    // A page that never ends loading still ends the run.
    QTimer::singleShot(30000, &app, [&] {
        if (!cargada) {
            std::printf("loaded error timeout\n");
            app.quit();
        }
    });
    app.exec();
    std::fflush(stdout);
    return cargada ? 0 : 1;
}

const runner::Runner_Command web("web", "URL [--click X,Y] [--wait S] [--shot OUT.png]", Web);

} // namespace
