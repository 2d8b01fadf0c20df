// Sections of own track files: the input read and recalculated with its analysis;
// every section names points of the track in order, answers its fields and its
// name, and the segment split of the same points does the same.
#include "base/Fichero_ulx.h"
#include "data/Campos.h"
#include "tracks/Tramos_track.h"
#include "tracks/Vol_gps.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Entorno_fuzz_balizas.h"

namespace {

void Comprueba(TVolGPS& t)
{
    const TListaTtramosVol& l = t.Retorna_Tramos();
    for (int i = l.Primero(); i < l.Num(); i++) {
        if (!l.Existe(i)) continue;
        TTramoTrack& s = l.Elem(i);
        if (s.Indice_Inicio < 0 || s.Indice_Inicio > s.Indice_Final || s.Indice_Final >= t.Num()) std::abort();
        TCampos campos;
        s.Retorna_Campos(campos);
        for (int k = 0; k < campos.Num(); k++) {
            TValCampo v;
            s.Retorna_Val_Campo_Global(campos.Elem(k).id, v, false, true);
        }
        DString nombre;
        s.Retorna_Nombre(nombre);
    }
    for (int id : {154, 155, 156, 166, 167, 168}) {
        TValCampo v;
        t.Retorna_Val_Campo_Global(id, v, false, true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepara_Fuzz_Balizas();
    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    TVolGPS t(nullptr);
    DString e;
    if (!t.Lee_TRK(f, e, nullptr, false)) return 0;
    t.Recalcular = 1;
    t.Recalculate(true);
    Comprueba(t);
    t.Analiza_Segmentos();
    Comprueba(t);
    return 0;
}
