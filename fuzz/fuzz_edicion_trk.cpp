// Whole-track edits on own track files: the points read are reduced to a third (the
// first point kept, never more points than before), reversed (the count
// kept, times rebuilt from the same start), split in pieces sharing their boundary
// points, searched for erroneous points and their gaps filled.
#include "base/Fichero_ulx.h"
#include "tracks/Reductor_puntos.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Entorno_fuzz_balizas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    TVolGPS t(nullptr);
    DString e;
    if (!t.Lee_TRK(f, e, nullptr, false)) return 0;
    t.Recalculate();
    const int n = t.Num();
    {
        TVolGPS r(nullptr);
        t.Copia_Tramo(r, 0, -1);
        Fuente_Reduccion fuente;
        fuente.Track = &r;
        TReductorPuntosTrack(fuente).Reduce(n / 3);
        if (r.Num() > n || (n > 0 && r.Num() == 0)) std::abort();
        if (n > 0 && !r.Punto(0).Posicion.Igual(t.Punto(0).Posicion)) std::abort();
    }
    {
        TVolGPS v(nullptr);
        t.Copia_Tramo(v, 0, -1);
        v.Invierte();
        if (v.Num() != n || (n > 1 && v.Punto(0).Hora != t.Punto(0).Hora)) std::abort();
    }
    VectorP<TVolGPS> piezas(10, 10, true);
    t.Divide(1, piezas, 250);
    t.Divide(0, piezas, 0);
    Vector<int32_t> erroneos;
    t.Busca_Puntos_Erroneos(erroneos);
    for (int i = 1; i < erroneos.Num(); i++)
        if (erroneos.Elem(i) <= erroneos.Elem(i - 1)) std::abort();
    t.Interpola_Huecos();
    if (t.Num() != n) std::abort();
    return 0;
}
