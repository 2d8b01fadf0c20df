// The records a GPS plug-in hands over: the input is cut into records (a kind
// byte, then the record's bytes, the size field included, and for waypoints two
// zero-ended texts); every record stored has a position on the globe and a time
// within the years 1900 to 9999, and records shorter than their type store nothing.
#include "data/Cjto_balizas.h"
#include "devices/protocols/Protocolo_externo.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Entorno_fuzz_balizas.h"

namespace {

template <class T> bool Toma(std::string& resto, T& r)
{
    if (resto.size() < sizeof(T)) return false;
    std::memcpy(static_cast<void*>(&r), resto.data(), sizeof(T));
    resto.erase(0, sizeof(T));
    return true;
}

std::string Texto(std::string& resto)
{
    const size_t fin = resto.find('\0');
    std::string t = resto.substr(0, fin);
    resto.erase(0, fin == std::string::npos ? resto.size() : fin + 1);
    return t;
}

bool En_El_Globo(const TPuntoCoord& p)
{
    return std::fabs(p.latitud) <= 90.01f && std::fabs(p.longitud) <= 180.01f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    std::string resto(reinterpret_cast<const char*>(data), size);
    TVolGPS track(nullptr);
    TBalizas balizas(nullptr);
    TVectorTracksDisp lista;
    while (!resto.empty()) {
        const char tipo = resto[0];
        resto.erase(0, 1);
        TPuntoTrackPlugIn p{};
        if (tipo % 3 == 0) {
            if (!Toma(resto, p)) break;
            const int antes = track.Num();
            const bool leido = Lee_Punto_PlugIn(&p, track);
            if (leido != (track.Num() == antes + 1)) std::abort();
            if (leido && (p.size < int32_t(sizeof p) || !En_El_Globo(track.Punto(antes).Posicion))) std::abort();
        } else if (tipo % 3 == 1) {
            TWptPlugIn w{};
            if (!Toma(resto, w)) break;
            const std::string nombre = Texto(resto), descripcion = Texto(resto);
            w.nombre = nombre.c_str();
            w.descripcion = descripcion.c_str();
            w.texto3 = nullptr;
            const int antes = balizas.Num_Balizas();
            const bool leido = Lee_Baliza_PlugIn(&w, balizas);
            if (leido != (balizas.Num_Balizas() == antes + 1)) std::abort();
            if (leido && (w.size < int32_t(sizeof w) || !En_El_Globo(balizas.Retorna_Baliza(antes).coord)))
                std::abort();
        } else {
            TTrackPlugIn t{};
            if (!Toma(resto, t) || !Toma(resto, p)) break;
            t.texto1 = t.texto2 = t.texto3 = nullptr;
            const int antes = lista.Num();
            if (Lee_Track_PlugIn(&t, &p, lista) != (lista.Num() == antes + 1)) std::abort();
        }
    }
    return 0;
}
