// GPX sessions: the input read into waypoint sets, routes and tracks; what was read
// has finite positions, writes as a session again and reads back as the same kinds
// and counts.
#include "app/view/Sesion_gpx_kml.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entorno_fuzz_vuelos.h"

namespace {

// Kind and number of points of each element: "W3 R2 T10 ".
std::string Resumen(VectorP<TElementoGPS>& elementos)
{
    std::string r;
    for (int i = elementos.Primero(); i < elementos.Num(); i++) {
        auto* b = dynamic_cast<TBalizasBase*>(&elementos[i]);
        if (!b) std::abort();
        for (int j = b->Primera_Baliza(); j < b->Num_Balizas(); j++)
            if (b->Existe_Baliza(j) && !b->Retorna_Baliza(j).Posicion_Finita()) std::abort();
        if (auto* v = dynamic_cast<TVolGPS*>(b)) {
            Comprueba_Vuelo(*v);
            r += "T" + std::to_string(v->Num()) + " ";
        } else {
            r += (dynamic_cast<TRuta*>(b) ? "R" : "W") + std::to_string(b->Num_Balizas()) + " ";
        }
    }
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TStringNomFitx ruta(Fichero_Fuzz_Vuelo("gpx", data, size).c_str());
    VectorP<TElementoGPS> leidos(10, 10, true);
    DString e;
    if (!Lee_GPX_Datos(ruta, leidos, e, nullptr)) {
        if (leidos.Num() != 0 || e.Es_Vacia()) std::abort();
        return 0;
    }
    const std::string antes = Resumen(leidos);
    if (!Graba_GPX(ruta, leidos, e)) std::abort();
    VectorP<TElementoGPS> otra(10, 10, true);
    if (!Lee_GPX_Datos(ruta, otra, e, nullptr)) std::abort();
    // The writer puts routes before tracks: compare each kind in its own order.
    auto Por_Tipo = [](const std::string& s) {
        std::string w, r, t;
        for (size_t i = 0; i < s.size();) {
            const size_t fin = s.find(' ', i);
            const std::string item = s.substr(i, fin - i + 1);
            (item[0] == 'W' ? w : item[0] == 'R' ? r : t) += item;
            i = fin + 1;
        }
        return w + r + t;
    };
    if (Por_Tipo(antes) != Por_Tipo(Resumen(otra))) std::abort();
    return 0;
}
