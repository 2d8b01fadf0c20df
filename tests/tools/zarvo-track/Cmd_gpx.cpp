// zarvo-track gpx-time: reads GPX time texts, one a line from standard input, and
// prints each as read (in UTC, as written back) or "invalid".
#include "Entrada_lineas.h"
#include "Runner.h"

#include "base/Dstring.h"
#include "base/Temps.h"
#include "data/Gpx_documento.h"

#include <cstdio>
#include <string>

namespace {

int Tiempos(const runner::Args& args)
{
    if (!args.empty()) return runner::Fail("usage: gpx-time < TEXTS");
    runner::Entrada_Lineas entrada;
    std::string_view linea;
    DString texto;
    while (entrada.Siguiente(linea)) {
        TTempsUTC tiempo;
        if (Lee_Tiempo_GPX(std::string(linea).c_str(), tiempo)) {
            Texto_Tiempo_GPX(tiempo, texto);
            std::printf("%s\n", texto.c_str());
        } else {
            std::printf("invalid\n");
        }
    }
    return 0;
}

runner::Runner_Command gpx_time_command("gpx-time", "< TEXTS", Tiempos);

} // namespace
