#pragma once
// TPuntoCoord: the position the whole program stores, a longitude and latitude in
// degrees on the working datum held in two floats (longitude 200 = no position),
// with its conversions to the richer position types and its distances and offsets.

class DString;
class TPalabrasStr;
class TFicheroULX;
class TPuntoGrados;
template <class T> class Vector;
class TPuntoUTM;
class TPuntoProy;
class vector2D;
class vector3D;

class TPuntoCoord {
public:
    TPuntoCoord() = default;
    TPuntoCoord(float lon, float lat) : longitud(lon), latitud(lat) {}

    bool Es_Valido() const { return longitud < 190 && longitud > -190 && latitud < 100 && latitud > -100; }
    bool Grados_Validos() const;
    bool Igual(const TPuntoCoord& otro) const;
    void Limita_Latitud();
    void Limita_Longitud();

    double Altitud() const { return 0.0; }
    void Pon_Altitud(double) {}
    double Pk() const { return -1.0; }
    void Pon_Pk(double) {}

    bool Get_Grados(TPuntoGrados& g) const;
    void Set_Grados(const TPuntoGrados& g);
    void Pon_Grados(const vector2D& v);
    // The UTM point in the zone of the position; false (default point) on failure.
    bool Get_UTM(TPuntoUTM& utm, int datum) const;
    // False, and the point left without position, when the UTM point does not convert.
    bool Set_UTM(const TPuntoUTM& utm);
    void Cambia_Datum(int datum_origen, int datum_destino);
    bool Set_Proy(const TPuntoProy& p, int datum);

    // Texts in a coordinate system: 0 UTM, 1 degrees, else a projection type id;
    // without a system, the one of the setting `Sistema`.
    void Texto(DString& texto, bool tab) const;
    void Texto_Sistema(int sistema, DString& texto, bool tab) const;
    void Texto_Este(DString& texto) const;
    void Texto_Norte(DString& texto) const;
    // The first and the second coordinate alone, as the waypoint fields show them.
    void Texto_Lon(DString& texto) const { Texto_Este(texto); }
    void Texto_Lat(DString& texto) const { Texto_Norte(texto); }
    void Texto_XY(DString& texto) const;
    // The three-field form of waypoint and track texts (system 0 or 1).
    void Escribe_Texto(DString& texto, const char* separador, int sistema) const;
    bool Lee_Texto(const char* texto, const char* separadores, int sistema);
    bool Lee_Campos(const Vector<DString>& campos, int i, int sistema);
    bool Lee_Campos(const TPalabrasStr& palabras, int i, int sistema);
    bool Set_Sistema(int sistema, const char* zona, double x, double y);

    // Metres: methods 1..5 of the degree point, 0 through UTM; -1 on failure.
    double Distancia(const TPuntoCoord& otro, int metodo) const;
    double Rumbo(const TPuntoCoord& otro) const;
    bool Vector_Metros(const TPuntoCoord& otro, vector2D& v) const;
    bool Desplaza_Metros(const vector3D& desplazamiento);
    bool Punto_a_Distancia(TPuntoCoord& destino, double rumbo, double distancia) const;

    // Record: longitude, latitude and altitude as doubles, or the UTM record.
    void Graba(TFicheroULX& f, bool grados) const;
    bool Lee(TFicheroULX& f, bool grados);

    float longitud = 200.0f;
    float latitud = 0.0f;
};

// A double as a float held to the float range (NaN stays NaN), so that no number
// read from a file overflows the conversion.
float Float_Acotado(double v);

// A coordinate field as a number, negative when "S" or "W" follows its first character.
double Lee_Valor_Coordenada(const char* texto);
