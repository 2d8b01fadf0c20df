#pragma once
// TObjetoGarmin: one Garmin data record of a known kind (the D-type number, or
// Tipo_Satelites for the satellite packet) and its conversions to and from the
// program's waypoints, routes, track points and headers, dates and live records.
// Readers refuse a record shorter than its fixed length.

#include "devices/Datos_garmin.h"

class TBaliza;
class TDatosGPSActual;
class TPuntVol;
class TRuta;
class TTemps;
class TVolGPS;

class TObjetoGarmin {
public:
    // The satellite record that comes with the live data (packet 114).
    static constexpr int Tipo_Satelites = 800114;
    // The altitude written for a waypoint that has none.
    static constexpr float Altitud_Desconocida = 1.0e25f;

    explicit TObjetoGarmin(int tipo) : tipo_(tipo) {}
    TObjetoGarmin(int tipo, const TDatosLen& datos) : Datos(datos), tipo_(tipo) {}
    int Tipo() const { return tipo_; }

    void Desde_Baliza(const TBaliza& b);
    void A_Baliza(TBaliza& b) const;
    void Desde_Ruta(const TRuta& r, int numero);
    void A_Ruta(TRuta& r) const;
    void Desde_Enlace_Ruta();
    void Desde_Punto_Track(const TPuntVol& p);
    void A_Punto_Track(TPuntVol& p) const;
    void Desde_Cabecera_Track(const TVolGPS& t, int indice);
    void A_Cabecera_Track(TVolGPS& t) const;
    void Desde_Punto_Curso(int indice, const TTemps& hora, uint32_t tipo_punto, const char* nombre);
    void Desde_Fecha(const TTemps& t);
    void A_Fecha(TTemps& t) const;
    void A_Almanaque() const;
    void A_Datos_GPS_Actual(TDatosGPSActual& d) const;

    TDatosLen Datos;

private:
    // Zero bytes at the kind's full size.
    void Reserva();
    // Throws the message (and the kind with con_tipo) when the record is shorter
    // than its fixed length.
    void Comprueba_Longitud(int fijo, const char* mensaje) const;
    int tipo_;
};
