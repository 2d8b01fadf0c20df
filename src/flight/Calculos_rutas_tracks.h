#pragma once
// Contest route searches in a recorded flight: the turnpoints of closed courses
// (flat and FAI triangles, out-and-return, quadrilateral) with the start and finish
// that close them best, and free distances of 2 to 6 points; and the conversion of
// a track into a route whose legs follow it. The searches read positions only, in
// point order.

#include "coords/Punto_grados.h"

#include <memory>
#include <vector>

class TMonitorProc;
class TPuntoCoord;
class TRuta;
class TVolGPS;

// Route kinds of the contests.
enum : int {
    Ruta_Olc_Triangulo = 0,
    Ruta_Olc_Triangulo_FAI = 1,
    Ruta_Olc_Libre_5 = 2,
    Ruta_Olc_Libre_6 = 3,
    Ruta_Olc_Libre_2 = 4,
    Ruta_Olc_Libre_3 = 5,
    Ruta_Olc_Libre_4 = 6,
    Ruta_Olc_Ida_Vuelta = 7,
    Ruta_Olc_Cuadrilatero = 8,
};
// The index array of a search: track point of each route waypoint.
constexpr int Max_Indices_Ruta = 10;

// A position with its radians and the cosine and sine of its latitude.
class TCoordSinCos : public TPuntoGrados {
public:
    void Pon_Coord(const TPuntoCoord& p);
    // Central angle in radians to the other position on the unit sphere.
    double Angulo(const TCoordSinCos& otro) const;
    // The metres of Distancia(otro, 1), from the kept sines and cosines.
    double Metros_Esfera(const TCoordSinCos& otro) const
    {
        return Metros_Circulo(sin_lat, cos_lat, otro.sin_lat, otro.cos_lat, lon_rad - otro.lon_rad);
    }

    double lon_rad = 0, lat_rad = 0, cos_lat = 1, sin_lat = 0;
};

// The positions of every point of a track, for one free-distance search.
class TVolCoordsSinCos : public std::vector<TCoordSinCos> {
public:
    explicit TVolCoordsSinCos(const TVolGPS& track);
    // Every paso-th position of another table, from its first.
    TVolCoordsSinCos(const TVolCoordsSinCos& todas, int paso);
    const TVolGPS* Track;
};

// How a closed course has to close under a contest rule: the closing (great circle
// from start to finish) at most `relativo` of the course and at most `maximo` metres;
// with `resta` the closing is taken off the course.
struct TCierreRuta {
    double relativo = 0.2;
    double maximo = 1e300;
    bool resta = true;
    // Every distance on the ellipsoid, for comparisons with other scorers.
    bool elipsoide = false;
};

// The positions of a track and the bounds over their index ranges in one metric,
// made once for the searches of several route kinds on the same track (a claim's
// kinds): a search given them does not make them again.
class TPreparacionRutas {
public:
    TPreparacionRutas(const TVolGPS& track, bool elipsoide);
    ~TPreparacionRutas();
    TPreparacionRutas(const TPreparacionRutas&) = delete;
    TPreparacionRutas& operator=(const TPreparacionRutas&) = delete;

    struct Datos;
    // Its data when they are those of the track, as it is now, in the metric; else null.
    Datos* Para(const TVolGPS& track, bool elipsoide) const;

private:
    const TVolGPS* track_;
    int puntos_;
    bool elipsoide_;
    std::unique_ptr<Datos> datos_;
};

// Fills the route with the best route of the kind found in the track (from 10
// points on) and indices[k] with the track point of waypoint k. The search is
// exact: closed courses (Start, turnpoints, Finish; start before the first and
// finish after the last turnpoint, or on it for the out-and-return and the
// quadrilateral) score the course, less the closing when the rule says so; free
// distances the path. Among equal scores the smallest indices win, turnpoints
// first. Nothing is written when no route qualifies or on cancel. A floor above 0
// asks only for a route that scores at least it (in metres of the search, as above):
// below it nothing is written, and the closed-course searches prune with it from
// their start, so a kind that cannot beat another's score is refused quickly. A
// route that reaches the floor is the same as without it. A preparation of the track
// in the search's metric is used in place of making one.
void Optimiza_Ruta_Track(const TVolGPS& track, TRuta& ruta, int tipo, const TCierreRuta& cierre,
                         TMonitorProc* monitor, int* indices, double piso = 0,
                         const TPreparacionRutas* preparada = nullptr);

// The route gets "Start", waypoints at the points of a copy reduced to `puntos`
// (below 1: none) or at the points with attached files, and "End"; each leg keeps
// the track points between its waypoints as its geometry.
void Convierte_Track_A_Ruta(const TVolGPS& track, TRuta& ruta, double puntos, TMonitorProc* monitor);
