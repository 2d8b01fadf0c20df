// zarvo-net ask URL [--timeout S]: one background question, answered on the
// user-interface thread ("answer ok|fail ui|worker", then the text or error).
// zarvo-net get URL OUT [--cancel-after S] [--timeout S]: the download window
// (offscreen), its progress as "progress POS TOTAL" lines, then "saved BYTES
// SERVERNAME" or "error TEXT".
// zarvo-net verify-installer FILE [--key PEM]: "ok" (exit 0) or "bad" (exit 1).
// zarvo-net update --server URL: the version question of the program to that
// address: "current N", "offered N", then "notice TITLE" or "no update".
// Each runs with the settings and program data of a run (--set SECTION/KEY=VALUE).
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "app/settings/Version_zarvogps.h"
#include "app/mainwindow/Unit_form_esperar_url.h"
#include "net/Internet_thread_ask.h"
#include "net/Noticias_web.h"
#include "net/Verificador_exe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

bool Segundos(runner::Args& args, const char* opcion, double defecto, double& v, std::string& error)
{
    std::string texto;
    if (!runner::Saca_Opcion(args, opcion, texto, error)) return false;
    v = defecto;
    if (!texto.empty() && !runner::Lee_Numero(texto, v)) {
        error = std::string(opcion) + " takes seconds";
        return false;
    }
    return true;
}

// Asks the address on the worker and turns the event loop until the answer came.
bool Pregunta(const std::string& url, double espera_s, bool& recibido, DString& texto, bool& en_ui)
{
    int argc = 1;
    char nombre[] = "zarvo-net";
    char* argv[] = {nombre, nullptr};
    QCoreApplication app(argc, argv);
    TInternetThreadAsk ask;
    bool llegada = false;
    ask.Respuesta = [&](bool r, const DString& t) {
        llegada = true;
        recibido = r;
        texto = t;
        en_ui = QThread::currentThread() == app.thread();
    };
    ask.Pregunta_URL(url.c_str());
    QElapsedTimer reloj;
    reloj.start();
    while (!llegada && reloj.elapsed() < espera_s * 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return llegada;
}

int Ask(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    double espera = 30;
    if (!Segundos(args, "--timeout", 30, espera, error)) return runner::Fail(error);
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: ask URL [--timeout S]");
    bool recibido = false, en_ui = false;
    DString texto;
    if (!Pregunta(args[0], espera, recibido, texto, en_ui)) return runner::Fail("no answer in time");
    std::printf("answer %s %s\n%s\n", recibido ? "ok" : "fail", en_ui ? "ui" : "worker", texto.c_str());
    return recibido ? 0 : 1;
}

int Get(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    double cancelar = -1, espera = 60;
    if (!Segundos(args, "--cancel-after", -1, cancelar, error) || !Segundos(args, "--timeout", 60, espera, error))
        return runner::Fail(error);
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: get URL OUT [--cancel-after S] [--timeout S]");
    int argc = 1;
    char nombre_app[] = "zarvo-net";
    char* argv[] = {nombre_app, nullptr};
    QApplication app(argc, argv);
    TForm_Esperar_URL form;
    form.Mostrar_Errores = false;
    // The window's own progress, as lines; the cancel and the time limit as its button.
    int ultimo = -2;
    auto progreso = [&] {
        const int hechos = form.Monitor().Hechos();
        if (hechos < 0 || hechos == ultimo) return;
        ultimo = hechos;
        std::printf("progress %d %d\n", hechos, form.Monitor().Total());
    };
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, progreso);
    reloj.start(20);
    if (cancelar >= 0) QTimer::singleShot(int(cancelar * 1000), &form, [&form] { form.BotCancelarClick(); });
    QTimer::singleShot(int(espera * 1000), &form, [&form] { form.BotCancelarClick(); });
    DString nombre;
    const bool ok = form.Descarga_Fichero(args[0].c_str(), args[1].c_str(), "", &nombre);
    progreso();
    if (!ok) {
        std::printf("error %s\n", form.Error().c_str());
        return 1;
    }
    std::error_code e;
    std::printf("saved %lld %s\n", static_cast<long long>(std::filesystem::file_size(args[1], e)), nombre.c_str());
    return 0;
}

int Verify(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string clave, error;
    if (!runner::Saca_Opcion(args, "--key", clave, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: verify-installer FILE [--key PEM]");
    const bool ok = Verifica_Instalador(args[0].c_str(), clave.empty() ? nullptr : clave.c_str());
    std::printf("%s\n", ok ? "ok" : "bad");
    return ok ? 0 : 1;
}

int Update(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string servidor, error;
    if (!runner::Saca_Opcion(args, "--server", servidor, error) || !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (servidor.empty() || !args.empty()) return runner::Fail("usage: update --server URL");
    const int actual = int(Version_Numero());
    std::printf("current %d\n", actual);
    bool recibido = false, en_ui = false;
    DString texto;
    if (!Pregunta(servidor, 30, recibido, texto, en_ui)) return runner::Fail("no answer in time");
    if (!recibido) return runner::Fail(texto.Std());
    std::printf("offered %d\n", Version_Ofrecida(texto.c_str()));
    TNoticia noticia;
    if (!Noticia_Version(texto.c_str(), actual, noticia)) {
        std::printf("no update\n");
        return 0;
    }
    std::printf("notice %s\n", noticia.titulo.c_str());
    for (const TLineaNoticia& l : noticia.lineas)
        std::printf(l.enlace.Es_Vacia() ? "text %s\n" : "link %s -> %s\n", l.texto.c_str(), l.enlace.c_str());
    return 0;
}

const runner::Runner_Command ask("ask", "URL [--timeout S]", Ask);
const runner::Runner_Command get("get", "URL OUT [--cancel-after S] [--timeout S]", Get);
const runner::Runner_Command verify("verify-installer", "FILE [--key PEM]", Verify);
const runner::Runner_Command update("update", "--server URL", Update);

} // namespace
