#pragma once
// TTablaProximidades: for each open track, the waypoints of the open waypoint files
// that it passes near, each with the index of its nearest track point. The track
// graphs mark those waypoints along the track.

#include <cstdint>
#include <vector>

class TBaliza;
class TDatos_ZarvoGPS;
class TVolGPS;

class TTablaProximidades {
public:
    // One track's hits, in the order of the waypoint files and of their waypoints.
    struct TWptsPorTrack {
        TVolGPS* Track = nullptr;
        std::vector<TBaliza*> Balizas;
        std::vector<int32_t> Indices;
    };

    // Radius used for waypoints whose own radius is 1 m or less.
    static constexpr double Radio_Por_Defecto = 400.0;

    explicit TTablaProximidades(TDatos_ZarvoGPS& datos) : datos_(datos) {}

    // Rebuilds every row from the document's tracks and waypoint files.
    void Calcula();
    // Appends the waypoints recorded for the track (compared by identity) that the
    // document still holds, and their point indexes.
    void Retorna_Wpts_Track(const TVolGPS* track, std::vector<TBaliza*>& balizas,
                            std::vector<int32_t>& indices) const;
    const std::vector<TWptsPorTrack>& Filas() const { return filas_; }

private:
    TDatos_ZarvoGPS& datos_;
    std::vector<TWptsPorTrack> filas_;
};
