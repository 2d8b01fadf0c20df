#pragma once
// TPuntoProy: a point in any coordinate system of the program (0 UTM with its zone,
// 1 geographic degrees, else the type id of a registered projection), converted and
// compared across systems. TPuntoProyZona: a projected point with the name of its
// zone. TRectCoord: an extent of two such corners, grown, merged and measured in the
// system of its first corner.

#include "base/Dstring.h"
#include "base/Matrix3.h"

#include <cstdint>

class TPuntoCoord;
class TPuntoGrados;
class TPuntoUTM;
class TPolilinea3D;
class TProyeccion;
class TRectCoordf;
class TRectDouble;

// System codes of the two built-in coordinate systems.
constexpr int Sistema_UTM = 0;
constexpr int Sistema_Grados = 1;

class TPuntoProy : public vector2D {
public:
    TPuntoProy() : vector2D(200.0, 0.0) {}
    // Copies every field but the altitude, which becomes 0 (Copia keeps it).
    TPuntoProy(const TPuntoProy& o) : vector2D(o), sistema(o.sistema) { Copia_Zona(o); }
    TPuntoProy& operator=(const TPuntoProy& o)
    {
        Copia(o);
        return *this;
    }
    explicit TPuntoProy(const TPuntoCoord& c);

    void Copia(const TPuntoProy& o);
    void Set_Coord(const TPuntoCoord& c);
    void Set_Grados(const TPuntoGrados& g);
    void Set_UTM(const TPuntoUTM& u);
    void Set_XY_Float(float x_, float y_)
    {
        x = x_;
        y = y_;
    }
    void Pon_Altitud(float a) { altitud = a; }
    float Altitud() const { return altitud; }

    // False, output 0, 0, when the point does not convert.
    bool A_Grados(TPuntoGrados& g, int datum) const;
    bool A_UTM(TPuntoUTM& u, int datum) const;
    bool A_Coord(TPuntoCoord& c, int datum) const;
    bool Cambia_Sistema(int sistema_nuevo, bool convierte, int datum);
    void Pon_Zona(const char* zona_codigo, bool convierte);
    void Cambia_Datum(int datum_origen, int datum_destino);

    bool Es_Valido() const;
    void Limita_Y();
    void Limita_X();
    int Compara_X(const TPuntoProy& otro) const;
    int Compara_Y(const TPuntoProy& otro) const;
    static void Minimo_X(const TPuntoProy& a, const TPuntoProy& b, TPuntoProy& r);
    static void Maximo_X(const TPuntoProy& a, const TPuntoProy& b, TPuntoProy& r);
    static double Minimo_Y(const TPuntoProy& a, const TPuntoProy& b);
    static double Maximo_Y(const TPuntoProy& a, const TPuntoProy& b);

    float altitud = 0.0f;
    // 0 UTM, 1 degrees, else a projection type id (every registered id fits).
    int32_t sistema = Sistema_Grados;
    // For UTM the zone number (as a number) and band letter; else 0, 0.
    char zona[2] = {0, 0};

private:
    void Copia_Zona(const TPuntoProy& o)
    {
        zona[0] = o.zona[0];
        zona[1] = o.zona[1];
    }
    static void Extremo_X(const TPuntoProy& a, const TPuntoProy& b, TPuntoProy& r, bool minimo);
    static double Extremo_Y(const TPuntoProy& a, const TPuntoProy& b, bool minimo);
};

class TPuntoProyZona : public vector3D {
public:
    TPuntoProyZona() : vector3D(0, 0, 0) {}
    ~TPuntoProyZona() override = default;

    DString zona;
    // Nonzero in the northern hemisphere.
    uint8_t norte = 1;
};

class TRectCoord {
public:
    TRectCoord() = default;
    TRectCoord(const TRectCoord& o);
    TRectCoord& operator=(const TRectCoord& o);
    TRectCoord(const TPuntoCoord& a, const TPuntoCoord& b);

    void Vacia() { valido = 0; }
    bool Es_Valido() const { return valido != 0; }
    void Set_Grados(double lon1, double lat1, double lon2, double lat2);
    void Limites_Grados(double& lon1, double& lat1, double& lon2, double& lat2) const;
    // The corners on WGS 84 / on the working datum as a rectangle of doubles.
    void A_RectDouble_WGS84(TRectDouble& r) const;
    void Limites_RectDouble(TRectDouble& r) const;

    void Anyadir_Punto(const TPuntoCoord& p, double margen, bool comprueba);
    void Anyadir_Proy(const TPuntoProy& p, double margen, bool comprueba);
    void Anyadir_UTM(const TPuntoUTM& u);
    bool Incluye_Rect(const TRectCoord& otro);
    // Adds both corners of a valid float extent; false when it is empty.
    bool Anyadir_Rectf(const TRectCoordf& r);

    bool Contiene(const TPuntoCoord& p) const;
    bool Intersecta(const TRectCoord& otro) const;
    bool Centro(TPuntoCoord& c) const;
    double Ancho_Metros() const;
    double Alto_Metros() const;
    double Tamano_Metros() const;
    bool Es_Pequeno() const { return valido && Ancho_Metros() < 50 && Alto_Metros() < 50; }
    void Amplia(double margen);
    void Amplia_Max(double m1, double m2) { Amplia(m1 > m2 ? m1 : m2); }
    void Normaliza();
    void Limita();
    void Limita_Latitudes(double minimo, double maximo);
    void Limita_Longitudes(double minimo, double maximo);
    double Rango_Altitud() const;

    void Esquina_SO(TPuntoCoord& c) const;
    void Esquina_NE(TPuntoCoord& c) const;
    void Esquina_NO(TPuntoCoord& c) const;
    void Esquina_SE(TPuntoCoord& c) const;
    void Esquinas(TPuntoCoord& a, TPuntoCoord& b, TPuntoCoord& c, TPuntoCoord& d) const;
    // Queries that no rectangle answers: always false.
    bool Prueba_Esquinas() const { return false; }
    bool Consulta_Rect(const TRectCoord&) const { return false; }

    // The rectangle on the plane of a projection holder.
    void A_RectDouble_Proy(TRectDouble& r, const TProyeccion& p) const;
    void A_Polilinea3D(TPolilinea3D& l, const TProyeccion& p) const;
    void Set_RectDouble_Proy(const TRectDouble& r, const TProyeccion& p, int datum);
    static void Interseccion_Proy(TRectCoord& r, const TRectCoord& a, const TRectCoord& b, const TProyeccion& p);
    // Where the segment from a to b first crosses the border, in ring order.
    bool Cruce_Segmento(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& x, const TProyeccion& p) const;
    // Where the segment from a to b meets the border nearest a, on the plane of p;
    // false for an invalid rectangle or a segment that misses the border.
    bool Corte_Segmento(const TPuntoCoord& a, const TPuntoCoord& b, TPuntoCoord& x, const TProyeccion& p) const;

    TPuntoProy p1, p2;
    uint8_t valido = 0;

private:
    bool Zonas_Lejanas() const;
    bool Es_UTM() const { return p1.sistema == Sistema_UTM && p2.sistema == Sistema_UTM; }
    void Limita_Grados(double minimo, double maximo, bool latitudes);
};
