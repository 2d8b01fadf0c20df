// zarvo-ui hub NAME [--selected FILE] [--from profile|download|user]: how the open
// hub reads a name, without opening, running or downloading anything.
#include "Runner.h"

#include "app/mainwindow/Resuelve_apertura.h"
#include "base/Nom_fitx.h"

#include <cstdio>

namespace {

constexpr const char* Uso = "NAME [--selected FILE] [--from profile|download|user]";

int Hub(const runner::Args& args)
{
    std::string nombre, seleccionado;
    bool con_nombre = false;
    TOrigenNombre origen = TOrigenNombre::Usuario;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--selected" || a == "--from") {
            if (i + 1 >= args.size()) return runner::Fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--selected") {
                seleccionado = v;
            } else if (v == "profile") {
                origen = TOrigenNombre::Perfil;
            } else if (v == "download") {
                origen = TOrigenNombre::Descarga;
            } else if (v == "user") {
                origen = TOrigenNombre::Usuario;
            } else {
                return runner::Fail("--from takes profile, download or user");
            }
        } else if (!con_nombre) {
            nombre = a;
            con_nombre = true;
        } else {
            return runner::Fail(std::string("usage: hub ") + Uso);
        }
    }
    if (!con_nombre) return runner::Fail(std::string("usage: hub ") + Uso);
    const TResolucion r =
        Resuelve_Nombre(nombre.c_str(), seleccionado.c_str(), origen, Retorna_Directorio_Exe().c_str());
    std::printf("kind %s\nname %s\nparams %s\n", Texto_Tipo_Apertura(r.tipo), r.nombre.c_str(), r.parametros.c_str());
    return 0;
}

const runner::Runner_Command hub("hub", Uso, Hub);

} // namespace
