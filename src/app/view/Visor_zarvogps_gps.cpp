// Downloads from the GPS: waypoints, tracks and routes reach the document only when
// the operation succeeded; a failed one adds nothing.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Servicio_gps.h"
#include "base/Idioma_zarvogps.h"
#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "coords/Punto_proy.h"
#include "drawing/Idc_zarvogps.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int Linea_Nombre_Descarga = 11; // "Balizas": name of a downloaded waypoint file
constexpr uint32_t Rojo = 0x0000FF;

} // namespace

// The new set stays owned by the unique_ptr until the document accepts it, so both a failed
// reception and a refused insertion end with the set destroyed. Reception works on this set and
// never on the document's own.
void TVisor_ZarvoGPS::Descarga_Balizas()
{
    // Shared by all calls and raised only after a successful reception, so downloads are numbered
    // 1, 2, 3 and a failed one uses up no number.
    static int contador = 1;
    auto balizas = std::make_unique<TBalizas>(nullptr);
    Actualiza_Titulo_Datos();
    {
        // The block ends the guard's life before the set is named, inserted and drawn.
        TParaMovingMapComm guarda(*this);
        if (!Protocolos_GPS().Recibe_Balizas(*balizas)) return;
    }
    balizas->fichero = IdiomaBalizas.Texto(Linea_Nombre_Descarga);
    balizas->fichero << " " << contador++;
    balizas->Pon_Flag(Flag_Nuevo, true);
    if (Anyadir_Balizas(balizas.get())) balizas.release();
    Actualiza_Vista(1, nullptr);
}

// The tracks land in the member Tracks_Transferencia, emptied first and given one red target
// track. The result goes to Anyade_Tracks_Descargados in both cases, together with the ok flag.
void TVisor_ZarvoGPS::Descarga_Tracks()
{
    TParaMovingMapComm guarda(*this);
    Acaba_Edicion_Track();
    Tracks_Transferencia.Vacia();
    auto* destino = new TVolGPS(nullptr);
    destino->Pon_Datos_Defecto();
    destino->Color = Rojo;
    Tracks_Transferencia.Inserta(destino);
    const bool ok = Protocolos_GPS().Recibe_Tracks(Tracks_Transferencia, 1);
    Anyade_Tracks_Descargados(ok, Tracks_Transferencia);
}

// The caller keeps dibujados, the point count at the last repaint, between calls. With fewer than
// two points, or no new ones, only Track_Descarga is updated.
void TVisor_ZarvoGPS::Pinta_Track_Descarga(TVolGPS& track, int& dibujados)
{
    Track_Descarga = &track;
    const int n = track.Num_Puntos();
    // Only new points change the view, so a repaint that calls back ends here.
    if (n < 2 || n == dibujados) return;
    if (Sin_Referencia()) {
        TRectCoord r;
        if (!track.Calcula_Extension(r) || !r.Es_Valido()) return;
        // At least 3000 m by 3000 m around the track's centre.
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
        r.Limites_Grados(lon1, lat1, lon2, lat2);
        const double clon = (lon1 + lon2) / 2, clat = (lat1 + lat2) / 2;
        // 1500 m is about 0.0135 degrees of latitude. The longitude half-width is divided by the
        // cosine, so at latitude 60 it becomes about 0.027; the floor of 0.01 keeps the division
        // finite near the poles.
        const double dlat = std::max((lat2 - lat1) / 2, 1500.0 / 111320.0);
        const double dlon = std::max((lon2 - lon1) / 2, dlat / std::max(std::cos(clat * M_PI / 180), 0.01));
        r.Set_Grados(clon - dlon, clat - dlat, clon + dlon, clat + dlat);
        Ajusta_Vista(r);
    }
    // Must be stored before the repaint: a nested call would otherwise still find the old count
    // and repaint again.
    dibujados = n;
    IDC_Vista->Asegura_Visible(track.Punto(n - 1).Posicion);
    Repinta(nullptr);
}

void TVisor_ZarvoGPS::Fin_Track_Descarga()
{
    if (!Track_Descarga) return;
    Track_Descarga = nullptr;
    Repinta(nullptr);
}

void TVisor_ZarvoGPS::Descarga_Rutas()
{
    TVecRutas temporal;
    {
        TParaMovingMapComm guarda(*this);
        if (!Protocolos_GPS().Recibe_Rutas(temporal)) return;
    }
    // Each pass takes the first route out of the temporary list before Rutas receives it, so no
    // route is in both lists and the loop ends when the list is empty.
    while (temporal.Num() > 0) {
        TRuta* ruta = &temporal.Ruta(temporal.Primero());
        temporal.rutas.Quita(temporal.Primero());
        ruta->Pon_Padre(&Rutas);
        Rutas.Anyadir_Ruta(ruta, -1);
        ruta->Marca_Modificado();
    }
    Actualiza_Vista(1, nullptr);
}
