// zarvo-config api-serve|help|filetypes: the automation server with a test window
// that prints what it is asked, the help pages, and the file types of the desktop.
#include "Runner.h"

#include "app/settings/Ayuda_zarvogps.h"
#include "app/settings/Config.h"
#include "app/settings/Peticion_zarvo_api.h"
#include "app/settings/Thread_zarvo_api.h"
#include "app/settings/Tipos_archivo.h"
#include "base/Window_ulx.h"
#include "platform/shell/Escritorio.h"
#include "platform/system/Procesos.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The test window prints each relay as CODE<TAB>TEXT, the text with \r, \n, \t and
// \\ escaped, or the number of codes that carry one; and takes the text.
bool Imprime_Relevo(void*, unsigned, intptr_t codigo, intptr_t parametro)
{
    std::string linea = std::to_string(codigo) + "\t";
    if (Codigo_API_Lleva_Texto(int(codigo))) {
        // For these codes the parameter is the address of a DString on the heap. The unique_ptr
        // deletes it at the end of the block, so the sender must not use or free it after the
        // relay.
        std::unique_ptr<DString> texto(reinterpret_cast<DString*>(parametro));
        for (char c : texto->Vista()) {
            switch (c) {
            case '\r': linea += "\\r"; break;
            case '\n': linea += "\\n"; break;
            case '\t': linea += "\\t"; break;
            case '\\': linea += "\\\\"; break;
            default: linea += c;
            }
        }
    } else {
        linea += std::to_string(parametro);
    }
    std::printf("%s\n", linea.c_str());
    // When stdout is a pipe or a file it is buffered in blocks. Flushing after each relay lets a
    // reader see it while the server is still running.
    std::fflush(stdout);
    return true;
}

// The server with its log lines also on stderr.
class TServidorPrueba : public TThreadZarvoAPI {
public:
    // The stop belongs in this destructor: once it ends, a virtual call to Anota reaches only the
    // base version. Api_Serve also calls Para itself, so on the normal path it runs twice and has
    // to bear that.
    ~TServidorPrueba() override { Para(); }

protected:
    void Anota(const char* texto) override
    {
        std::fprintf(stderr, "%s\n", texto);
        TThreadZarvoAPI::Anota(texto);
    }
};

void Consulta_Flota_Prueba(void* documento, const char* peticion, DString& respuesta)
{
    // The cast holds only while documento is the address of a std::vector<TMovilAPI>, the type
    // that Api_Serve hands to Arranca. Change both together.
    Responde_Consulta_Flota(peticion, *static_cast<std::vector<TMovilAPI>*>(documento), respuesta);
}

// Lines "lon lat alt name text" (the text is the rest of the line).
bool Lee_Flota(const std::string& fichero, std::vector<TMovilAPI>& moviles)
{
    std::ifstream f(fichero);
    if (!f) return false;
    for (std::string linea; std::getline(f, linea);) {
        std::istringstream campos(linea);
        TMovilAPI m;
        std::string nombre, texto;
        // A line lacking the three numbers or the name, such as a blank one, is skipped without an
        // error.
        if (!(campos >> m.longitud >> m.latitud >> m.altitud >> nombre)) continue;
        // "2.1 41.4 120 Van1 on the road" gives the name Van1 and the text "on the road". With
        // nothing after the name, the read fails and texto stays empty, which is accepted.
        std::getline(campos >> std::ws, texto);
        m.nombre = nombre.c_str();
        m.texto = texto.c_str();
        moviles.push_back(m);
    }
    return true;
}

int Api_Serve(const runner::Args& args)
{
    bool con_ventana = true;
    std::string flota;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] == "--no-window")
            con_ventana = false;
        else if (args[i] == "--fleet" && i + 1 < args.size())
            flota = args[++i];
        else
            return runner::Fail("usage: api-serve [--no-window] [--fleet FILE]");
    }
    // Declared before the server so that it is destroyed after it, since the server holds its
    // address as the document.
    std::vector<TMovilAPI> moviles;
    if (!flota.empty()) {
        if (!Lee_Flota(flota, moviles)) return runner::Fail("cannot read " + flota);
        Instala_Consulta_Flota_API(Consulta_Flota_Prueba);
    }
    // The server thread inherits the blocked signals, so this thread takes them.
    sigset_t senyales;
    sigemptyset(&senyales);
    sigaddset(&senyales, SIGTERM);
    sigaddset(&senyales, SIGINT);
    pthread_sigmask(SIG_BLOCK, &senyales, nullptr);

    // Only the address of marca matters: it ties the window and the server to the same owner, and
    // the number is not read here.
    int marca = 0;
    std::unique_ptr<TWindowULX> ventana;
    if (con_ventana) ventana = std::make_unique<TWindowULX>(&marca);
    // Set before Arranca, so that a relay arriving as soon as the server runs already finds the
    // printing function.
    Instala_Posta_Mensajes(Imprime_Relevo);
    TServidorPrueba servidor;
    DString error;
    if (!servidor.Arranca(&marca, &moviles, error)) return runner::Fail(error.c_str());
    std::fprintf(stderr, "serving %s\n", servidor.Ruta_Socket().c_str());
    int senyal = 0;
    // sigwait takes a signal that is pending, which needs SIGTERM and SIGINT to be blocked as
    // above; otherwise their default action would end the process without the orderly stop below.
    sigwait(&senyales, &senyal);
    // The server stops first and the relay function is removed afterwards, so the server does not
    // lose it while still at work.
    servidor.Para();
    Instala_Posta_Mensajes(nullptr);
    return 0;
}

int Help(const runner::Args& args)
{
    Crea_Config_Global();
    DString error, pagina;
    bool abierta;
    if (args.size() == 1 && args[0] == "general") {
        // The page is worked out apart from the opening, so its address can be printed even when
        // Abre_Ayuda_General fails. The other two branches do the same.
        pagina = Pagina_A_Abrir(TLibroAyuda::General, -1);
        abierta = Abre_Ayuda_General(error);
    } else if (args.size() == 2 && args[0] == "context") {
        // atoi gives 0 for a text that is not a number, so such an ID asks for context 0.
        const int contexto = std::atoi(args[1].c_str());
        pagina = Pagina_A_Abrir(TLibroAyuda::Contexto, contexto);
        abierta = Abre_Ayuda(nullptr, contexto, error);
    } else if (args.size() == 1 && args[0] == "competition") {
        pagina = Pagina_A_Abrir(TLibroAyuda::Concurso, -1);
        abierta = Abre_Ayuda_Concurso(nullptr, error);
    } else {
        return runner::Fail("usage: help general|context ID|competition");
    }
    std::printf("%s\n", platform::Url_Fichero(pagina.c_str()).c_str());
    return abierta ? 0 : runner::Fail(error.c_str());
}

// The desktop entry starts the program beside this runner.
int Filetypes(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: filetypes");
    const std::string yo = platform::Ruta_Ejecutable_Actual();
    // Keeps the folder with its slash: "/opt/bin/zarvo-config" gives "/opt/bin/zarvogps". Without
    // a slash, npos + 1 wraps to 0 and the bare program name remains.
    const std::string programa = yo.substr(0, yo.rfind('/') + 1) + "zarvogps";
    DString error;
    if (!Registra_Tipos_Archivo_Zarvo(programa.c_str(), error)) return runner::Fail(error.c_str());
    for (const TTipoArchivoZarvo& t : Tipos_Archivo_Zarvo())
        std::printf("%s\t%s\n", t.extension, Tipo_Mime(t.clave).c_str());
    return 0;
}

runner::Runner_Command api_serve_command("api-serve", "[--no-window] [--fleet FILE]", Api_Serve);
runner::Runner_Command help_command("help", "general|context ID|competition", Help);
runner::Runner_Command filetypes_command("filetypes", "", Filetypes);

} // namespace
