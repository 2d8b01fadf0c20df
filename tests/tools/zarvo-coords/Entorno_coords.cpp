#include "Entorno_coords.h"

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Lista_proyecciones.h"

#include "Runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace coords_runner {

bool Prepara(std::string& error)
{
    DString e;
    if (Lista_Datums().Num_Datums() == 0 && !Lista_Datums().Lee(e)) {
        error = e.Std();
        return false;
    }
    // Projection and unit names come from the language file beside the program;
    // without it they read as placeholders, which no subcommand needs to refuse.
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    [[maybe_unused]] static const bool cargado = idioma.Inicializa(0, e, 0);
    if (ListaProyecciones.Num() == 0) ListaProyecciones.Rellena();
    return true;
}

bool Posicion_Valida(double lon, double lat)
{
    return std::fabs(lon) <= 180 && std::fabs(lat) <= 90;
}

int Falla_Posicion(double lon, double lat)
{
    char t[160];
    std::snprintf(t, sizeof t, "position %.10g %.10g out of range (longitude -180..180, latitude -90..90)",
                  lon, lat);
    return runner::Fail(t);
}

bool Lee_Entero(const std::string& texto, int minimo, int maximo, int& v)
{
    char* fin = nullptr;
    const long n = std::strtol(texto.c_str(), &fin, 10);
    if (texto.empty() || *fin != 0 || n < minimo || n > maximo) return false;
    v = int(n);
    return true;
}

} // namespace coords_runner
