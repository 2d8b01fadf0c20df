#pragma once
// TPuntoGrados: the double-precision geographic point (longitude and latitude in
// degrees, altitude in metres) with the angle texts in the five user formats, their
// readers, the distance methods and the azimuth between two points.

#include "base/Matrix3.h"

#include <string>
#include <string_view>

class DString;
class TFicheroULX;

// x is the longitude, y the latitude.
class TPuntoGrados : public vector2D {
public:
    // The default point leaves longitude and latitude unset.
    TPuntoGrados() : altitud(0.0) {}
    TPuntoGrados(double lon, double lat) : vector2D(lon, lat), altitud(0.0) {}

    char Letra_Latitud() const { return y >= 0 ? 'N' : 'S'; }
    char Letra_Longitud() const { return x >= 0 ? 'E' : 'W'; }
    int Grados_Latitud() const;
    int Grados_Longitud() const;
    double Minutos_Latitud() const;
    double Minutos_Longitud() const;

    // Append the angle in a format 0..4 (negative: the configured format).
    void Texto_Latitud(DString& texto, int formato) const;
    void Texto_Longitud(DString& texto, int formato) const;
    void Texto(DString& texto, bool tab, int formato) const;
    // The fixed 17-character form of waypoint files, e.g. 4107407N00210123E.
    void Texto_Compacto(DString& texto) const;
    bool Lee_Compacto(std::string_view texto);
    // "deg.min.sec<E|W>,deg.min.sec<N|S>" in either order.
    bool Lee_GMS(std::string_view texto);
    // Free text with units after the numbers and two hemisphere letters.
    bool Lee_Texto(std::string_view texto);

    bool Es_Valido() const;

    // Longitude, latitude and altitude as three doubles through the file's stream
    // operators; Lee is false when the file ended before them.
    void Graba(TFicheroULX& f) const;
    bool Lee(TFicheroULX& f);

    // Metres between the points: 1 and 2 great circle, 3 ellipsoidal short line,
    // 4 equirectangular, 5 fast estimate; any other method 0.
    double Distancia(const TPuntoGrados& otro, int metodo) const;
    // Azimuth in radians clockwise from north in (0, 2 pi]; -1.0 on failure.
    double Rumbo(const TPuntoGrados& otro) const;
    bool Rumbo_Distancia(const TPuntoGrados& otro, double& distancia, double& azimut) const;
    // The distance of Rumbo_Distancia alone (-1.0 on failure).
    double Distancia_Elipsoide(const TPuntoGrados& otro) const;
    // Distancia's great circle (methods 1 and 2) from the sine and cosine of both
    // latitudes and the longitudes' difference, in radians: the same metres, for
    // callers that keep the sines and cosines of their points.
    static double Metros_Circulo(double sin_a, double cos_a, double sin_b, double cos_b, double dlon);

    double altitud;
};

// The separate edit-field texts (degrees, minutes, seconds) of one angle.
void Partes_Angulo(bool latitud, double valor, DString& grados, DString& minutos, DString& segundos,
                   int formato);
// One angle with its hemisphere letter, e.g. 41º07'24"N or 2.5 W.
bool Lee_Angulo(std::string_view texto, bool& latitud, double& valor, DString& error);
// One angle from separate edit fields in the configured format; `signo` < 0 negates.
bool Lee_Angulo_Partes(bool latitud, double& valor, std::string_view grados, std::string_view minutos,
                       std::string_view segundos, int signo, DString& error, bool coma);
// Text in the program's 8-bit forms: UTF-8 letters U+0080..U+00FF become single
// Latin-1 bytes, other bytes stay (so 0xBA and "º" both read as the degree character).
std::string A_Latin1(std::string_view texto);
