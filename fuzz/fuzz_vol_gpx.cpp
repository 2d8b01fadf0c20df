// GPX tracks: the input read by the streaming pass and through the XML tree; when
// the tree reads the document, both give the same points.
#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "tracks/Vol_gps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Entorno_fuzz_vuelos.h"

// Saves the input to a file for Abre_GPX to stream, then parses the same bytes from memory into a
// tree and reads its tracks into a second flight. Any difference between the two flights aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string ruta = Fichero_Fuzz_Vuelo("gpx", data, size);
    TVolGPS v(nullptr);
    DString e;
    const bool flujo = v.Abre_GPX(TStringNomFitx(DString(ruta.c_str())), e, nullptr, false);
    Comprueba_Vuelo(v);

    TFicheroULXdatos f(FITX_ULX_LECTURA | FITX_ULX_TEXTO, data, int32_t(size));
    TEstadoXML estado;
    Inicializa_Estado_XML(estado);
    TItemXML raiz;
    if (!Lee_XML(estado, f, raiz, e, nullptr)) {
        // The streaming pass may not accept a document that the tree reader refuses.
        if (flujo) std::abort();
        return 0;
    }
    TVolGPS arbol(nullptr);
    arbol.fichero = ruta.c_str();
    bool hay_trk = false;
    for (int i = 0; i < raiz.Num_Hijos(); i++) {
        TItemXML* h = raiz.Hijo(i);
        if (h->Nombre != "trk" || !h->Tiene_Lista_Hijos()) continue;
        hay_trk = true;
        arbol.Lee_Trk_GPX(*h, e);
    }
    // Abre_GPX must succeed exactly when the root has a "trk" with a child list. Equal counts also
    // keep the loop below within both flights.
    if (flujo != hay_trk || arbol.Num() != v.Num() || !(arbol.Comentario == v.Comentario)) std::abort();
    for (int i = 0; i < v.Num(); i++) {
        const TPuntVol &a = arbol.Punto(i), &b = v.Punto(i);
        // Values must match exactly. NaN differs from itself, so two missing altitudes need their
        // own test.
        if (a.Posicion.longitud != b.Posicion.longitud || a.Posicion.latitud != b.Posicion.latitud ||
            a.Hora != b.Hora || a.Conectado != b.Conectado ||
            (a.Altitud_GPS != b.Altitud_GPS && !(std::isnan(a.Altitud_GPS) && std::isnan(b.Altitud_GPS))))
            std::abort();
    }
    return 0;
}
