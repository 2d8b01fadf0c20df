// The older form of the IMP calibration file, one value a line in a fixed order:
// the image, two UTM points, the size, the zone, the datum index, the projection,
// the second point's zone, a version and, from version 1 on, further points.
// Files end after any of the values from the size on; the rest then keeps its
// defaults.

#include "maps/raster/Mapa.h"

#include "base/Fichero_ulx.h"
#include "base/Idioma_zarvogps.h"
#include "coords/Datums.h"
#include "coords/Punto_utm.h"
#include "maps/raster/Mapa_imp_comun.h"

namespace {

// The lines in order; false once the file has ended.
class TLineasAntiguas {
public:
    explicit TLineasAntiguas(TFicheroULX& f) : f_(f) {}
    bool Lee(DString& linea)
    {
        Lee_Linea_IMP(f_, linea);
        return !linea.Es_Vacia();
    }
    long Entero()
    {
        DString linea;
        Lee(linea);
        return linea.A_Entero();
    }
    // A UTM point of four lines: pixel x, pixel y, easting, northing; its zone comes later.
    bool Punto(TPuntoUnion& p)
    {
        DString campos[4];
        for (DString& c : campos)
            if (!Lee(c)) return false;
        p.pixel = vector2D(double(campos[0].A_Entero()), double(campos[1].A_Entero()));
        p.coordenada.Set_UTM(TPuntoUTM(double(campos[2].A_Entero()), double(campos[3].A_Entero()), 0, 0));
        return true;
    }

private:
    TFicheroULX& f_;
};

// The zone of a point from a zone text.
void Pon_Zona(TPuntoUnion& p, const char* zona)
{
    TPuntoUTM u(p.coordenada.x, p.coordenada.y, 0, 0);
    Lee_Zona_IMP(zona, u);
    p.coordenada.Set_UTM(u);
}

} // namespace

bool TMapa::Lee_IMP_Antiguo(const TStringNomFitx& nombre, TFicheroULX& f, const DString& primera,
                            DString& error)
{
    if (primera.Es_Vacia()) {
        error = Error_Sin_Imagen;
        return false;
    }
    nombre_imagen = Nombre_Fichero_IMP(primera, nombre);
    puntos_en_proyeccion = 0;
    TLineasAntiguas lineas(f);
    const char* Error_Punto = "Error reading calibration point IMP1";
    for (int i = 0; i < 2; i++)
        if (!lineas.Punto(Punto_IMP(puntos, i))) {
            error = Error_Punto;
            return false;
        }
    DString linea, zona;
    lineas.Lee(linea);
    bool sigue = lineas.Lee(linea);
    if (sigue) {
        ancho = int32_t(linea.A_Entero());
        alto = int32_t(lineas.Entero());
        lineas.Lee(zona);
        sigue = lineas.Lee(linea);
    }
    int datum_leido = -1;
    DString texto_datum;
    if (sigue) {
        texto_datum = linea;
        datum_leido = int(linea.A_Entero());
        sigue = lineas.Lee(linea);
    }
    if (sigue) {
        if (!proyeccion.Lee_IMP(linea, error)) return false;
        sigue = lineas.Lee(linea);
    } else {
        proyeccion.Set_Tipo(Proy_UTM);
    }
    Pon_Zona(puntos[0], zona);
    proyeccion.Set_Zona_UTM(puntos[0].coordenada.zona);
    Pon_Zona(puntos[1], sigue ? linea.c_str() : zona.c_str());
    if (sigue) sigue = lineas.Lee(linea);
    const long version = sigue ? linea.A_Entero() : 0;
    if (version > 2) {
        error = DString("m1 ") + IdiomaGPS.Texto(49);
        return false;
    }
    if (version >= 1) {
        const long n = lineas.Entero();
        for (long i = 0; i < n; i++) {
            TPuntoUnion& p = Punto_IMP(puntos, int(i));
            if (!lineas.Punto(p) || !lineas.Lee(linea)) {
                error = Error_Punto;
                return false;
            }
            Pon_Zona(p, linea);
        }
        if (version == 2) bits_pixel = int32_t(lineas.Entero());
    }
    // The index of the datum in the program's list.
    if (datum_leido < 0 || datum_leido >= Lista_Datums().Num_Datums()) {
        error = DString(IdiomaGPS.Texto(56)) + texto_datum;
        return false;
    }
    datum = datum_leido;
    return Calcula_Coordenadas_Puntos(error);
}
