#pragma once
// TPuntoCoord: the position the whole program stores, a longitude and latitude in
// degrees on the working datum held in two floats (longitude 200 = no position),
// with its conversions to the richer position types and its distances and offsets.

class TFicheroULX;
class TPuntoGrados;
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
