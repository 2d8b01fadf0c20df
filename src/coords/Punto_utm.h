#pragma once
// TPuntoUTM: a position in the UTM grid (easting, northing, zone number, latitude
// band letter and an optional altitude), with its texts, checked entry, comparison,
// distance and difference between two points and its binary record.

#include "base/Matrix3.h"

#include <cstdint>
#include <string_view>

class DString;
class TFicheroULX;

class TPuntoUTM : public vector2D {
public:
    TPuntoUTM() : vector2D(0.0, 0.0) {}
    TPuntoUTM(double x_, double y_, int zona, char banda) : vector2D(x_, y_), zona(int8_t(zona)), banda(banda)
    {
    }

    void Pon_XY(const vector2D& v);
    void Texto_X(DString& texto) const;
    void Texto_Y(DString& texto) const;
    bool Set_Textos(std::string_view x_texto, std::string_view y_texto, int zona_numero, char hemisferio);
    bool Set_Textos_Comprobados(std::string_view x_texto, std::string_view y_texto, const char* zona_texto,
                                DString& error);

    char Letra_Hemisferio() const { return Banda_Sur() ? 'S' : 'N'; }
    void Pon_Hemisferio(char letra) { banda = (letra == 'N' || letra == 'n') ? 'T' : 'G'; }
    void Banda_de_Latitud(double latitud);
    void Banda_de_Norte(double norte, bool norte_flag);
    bool Banda_Valida() const { return banda >= 'A' && banda <= 'Z'; }
    // Bands A to M lie south of the equator.
    static bool Es_Banda_Sur(char b) { return b >= 'A' && b <= 'M'; }
    bool Banda_Sur() const { return Es_Banda_Sur(banda); }
    bool Misma_Zona(const TPuntoUTM& otro) const { return zona == otro.zona; }
    void Texto_Zona(DString& texto) const;
    double Meridiano_Oeste() const { return zona * 6.0 - 186.0; }
    double Meridiano_Este() const { return zona * 6.0 - 180.0; }

    int Compara_X(const TPuntoUTM& otro) const;
    int Compara_Y(const TPuntoUTM& otro) const;
    static void Minimo_X(const TPuntoUTM& a, const TPuntoUTM& b, TPuntoUTM& r);
    static void Maximo_X(const TPuntoUTM& a, const TPuntoUTM& b, TPuntoUTM& r);

    // Vector other - this in metres, the other brought into this zone first.
    bool Diferencia(const TPuntoUTM& otro, vector2D& d) const;
    // Metres to the other point; -1 when a zone change fails.
    double Distancia(const TPuntoUTM& otro) const;
    void Suma(const vector3D& v);
    // Re-expresses the point in the zone of the code (number, band); error discarded.
    bool Cambia_Zona(const char* zona_codigo);
    void A_Hemisferio_Norte();

    // The two-character zone code: zone number as a number, then the band letter.
    void Codigo_Zona(char* codigo) const
    {
        codigo[0] = char(zona);
        codigo[1] = banda;
    }
    void Pon_Codigo_Zona(const char* codigo)
    {
        zona = int8_t(codigo[0]);
        banda = codigo[1];
    }

    // Record: x, y (doubles), altitude (float), zone and band (one byte each).
    void Graba(TFicheroULX& f) const;
    bool Lee(TFicheroULX& f);

    int8_t zona = 0;
    char banda = 0;
    float altitud = -9999.0f;
};

// Reads a zone text such as 31T into the point's zone number and band; texts of
// fewer than two characters change nothing.
void Lee_Zona_UTM(const char* texto, TPuntoUTM& punto);
