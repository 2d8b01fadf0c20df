// zarvo-view session-save and session-open: the files opened into a viewer bound to
// no window are saved as a session, or a session is opened; the state of the view is
// printed after the operation.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"

#include <string>
#include <vector>

namespace {

// Runs both session subcommands through the steps shared with state: Prepara takes out the
// settings options, Lee_Opciones reads the rest, and Abre_Y_Ejecuta opens files and runs commands
// on a viewer. Saving treats the last name as the output and writes it after the commands have
// run. Opening loads its single input first and runs the commands on the result. Either way the
// state is printed only once the session call has succeeded.
constexpr const char* Uso_Guardar = "[--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE... OUT";
constexpr const char* Uso_Abrir = "[--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... IN";

// The text of the viewer's last message since antes, or the fallback.
std::string Ultimo_Mensaje(const TVisorSinVentana& visor, size_t antes, const std::string& otro)
{
    // antes is the message count taken before the operation, so an older message is not reported
    // as the cause of this failure.
    return visor.Mensajes.size() > antes ? visor.Mensajes.back().texto : otro;
}

int Session_Save(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    view_runner::TOpciones o;
    const std::string uso = std::string("usage: session-save ") + Uso_Guardar;
    // With no file named, Lee_Opciones returns the usage line of state, which is swapped for this
    // command's own; other errors, such as "unknown option --foo", pass through unchanged.
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(error.rfind("usage:", 0) == 0 ? uso : error);
    if (o.ficheros.size() < 2) return runner::Fail(uso);
    // OUT has to leave the list before Abre_Y_Ejecuta, which would otherwise try to open it as an
    // input.
    const std::string salida = o.ficheros.back();
    o.ficheros.pop_back();
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    for (const std::string& e : errores) runner::Fail(e);
    // Stops before Guarda_Sesion, so no session is written when one of the named files failed to
    // open.
    if (!errores.empty()) return 1;
    DString texto;
    if (!visor.Guarda_Sesion(TStringNomFitx(salida.c_str()), texto))
        return runner::Fail(texto.Es_Vacia() ? "cannot save the session " + salida : std::string(texto.c_str()));
    view_runner::Imprime_Estado(visor, o);
    return 0;
}

int Session_Open(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    view_runner::TOpciones o;
    const std::string uso = std::string("usage: session-open ") + Uso_Abrir;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(error.rfind("usage:", 0) == 0 ? uso : error);
    if (o.ficheros.size() != 1) return runner::Fail(uso);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor(o.ancho, o.alto);
    const size_t antes = visor.Mensajes.size();
    const std::string& entrada = o.ficheros.front();
    if (!visor.Abre_Sesion(TStringNomFitx(entrada.c_str()), true))
        return runner::Fail(Ultimo_Mensaje(visor, antes, "cannot open the session " + entrada));
    // With the list empty, Abre_Y_Ejecuta only runs the commands and does not open the session a
    // second time. entrada refers into this list, so it must not be used from here on.
    o.ficheros.clear();
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    view_runner::Imprime_Estado(visor, o);
    return 0;
}

const runner::Runner_Command guardar("session-save", Uso_Guardar, Session_Save);
const runner::Runner_Command abrir("session-open", Uso_Abrir, Session_Open);

} // namespace
