/*
 * Finds the waypoints close to each open track and keeps them as one row per track. Calcula
 * narrows the candidates from cheap to costly tests: the file's extent against the track's, the
 * waypoint against the track's extent, then the search for the nearest track point. The rows hold
 * bare pointers that can outlive their elements, so Retorna_Wpts_Track checks each waypoint
 * against the document before handing it out.
 */
#include "app/view/Tabla_proximidad_wpts_tracks.h"

#include "app/view/Datos_zarvogps.h"
#include "coords/Punto_proy.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "tracks/Vec_vuelos.h"
#include "tracks/Vol_gps.h"

void TTablaProximidades::Calcula()
{
    filas_.clear();
    for (int t = datos_.Vuelos.Vuelos.Primero(); datos_.Vuelos.Vuelos.Existe(t); t++) {
        TVolGPS& track = datos_.Vuelos.Vuelo(t);
        TRectCoord extension_track;
        if (!track.Calcula_Extension(extension_track) || !extension_track.Es_Valido()) continue;
        TWptsPorTrack* fila = nullptr;
        for (int f = datos_.Balizas.Primero(); datos_.Balizas.Existe(f); f++) {
            TBalizas& fichero = datos_.Balizas.Balizas(f);
            TRectCoord extension_fichero;
            if (!fichero.Calcula_Extension(extension_fichero) || !extension_fichero.Intersecta(extension_track))
                continue;
            for (int b = fichero.Primera_Baliza(); b < fichero.Num_Balizas(); b++) {
                if (!fichero.Existe_Baliza(b)) continue;
                TBaliza& baliza = fichero.Retorna_Baliza(b);
                if (!extension_track.Contiene(baliza.coord)) continue;
                // A radius of 50 is used as it is; 1 or 0 gives the default of 400.
                const double radio = baliza.radio > 1.0 ? baliza.radio : Radio_Por_Defecto;
                double distancia = 0;
                const int punto = track.Busca_Punto_Cercano(baliza.coord, 0, distancia);
                // A distance equal to the radius is no hit, and the negated comparison also
                // rejects a NaN.
                if (punto < 0 || !(distancia < radio)) continue;
                // The row is made at the first hit, so a track without hits has none. The pointer
                // stays good because no other row is added until the next track, where it starts
                // as null again.
                if (!fila) {
                    filas_.push_back({&track, {}, {}});
                    fila = &filas_.back();
                }
                fila->Balizas.push_back(&baliza);
                fila->Indices.push_back(punto);
            }
        }
    }
}

void TTablaProximidades::Retorna_Wpts_Track(const TVolGPS* track, std::vector<TBaliza*>& balizas,
                                            std::vector<int32_t>& indices) const
{
    for (const TWptsPorTrack& fila : filas_) {
        // Only addresses are compared, so a row whose track has been closed is never dereferenced.
        if (fila.Track != track) continue;
        for (size_t i = 0; i < fila.Balizas.size(); i++) {
            if (!datos_.Contiene_Elemento(fila.Balizas[i])) continue;
            balizas.push_back(fila.Balizas[i]);
            indices.push_back(fila.Indices[i]);
        }
    }
}
