// Writing a chart's calibration as an OziExplorer MAP file (version 2.2): image,
// datum, projection, up to 30 calibration points, the outline in pixels and degrees,
// the scale and the image size. The text is made whole first and then written
// through a temporary, so a failure leaves no file and an old file as it was.

#include "maps/raster/Mapa.h"

#include "base/Fichero_ulx.h"
#include "coords/Datums.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_grados.h"
#include "coords/Transforma_datum.h"
#include "data/Lineas_fichero.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Max_Puntos_MAP = 30;
// The fields of a slot without calibration point.
constexpr char Punto_Vacio[] =
    "     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,           ,";

// Whole degrees in `cifras` digits, then the minutes with six decimals (2 mm, where
// three would move a point by up to a metre); a rounding that reaches the next
// minute or degree carries. Held in doubles, so that no value is out of range.
DString Grados_Minutos(double valor, int cifras)
{
    const double a = std::fabs(valor);
    double grados = std::floor(a);
    const double m = (a - grados) * 60;
    double minutos = std::floor(m);
    double millonesimas = std::round((m - minutos) * 1e6);
    if (millonesimas >= 1e6) {
        millonesimas = 0;
        minutos++;
    }
    if (minutos >= 60) {
        minutos = 0;
        grados++;
    }
    DString texto;
    texto.Formatea("%0*.0f,%02.0f.%06.0f", cifras, grados, minutos, millonesimas);
    return texto;
}

void Linea(DString& texto, const DString& linea)
{
    texto += linea;
    texto += "\r\n";
}

// The vertices of a ring, without a last one that repeats the first.
int Vertices_Sin_Cierre(int n, bool cerrado)
{
    return n > 1 && cerrado ? n - 1 : n;
}

} // namespace

bool TMapa::Graba_MAP(const TStringNomFitx& nombre, DString& error)
{
    DString nombre_proyeccion, setup;
    if (!proyeccion.Escribe_MAP_Ozi(nombre_proyeccion, setup, error)) return false;
    Calcula_Matriz_Calibracion();
    Calcula_Mundial();

    DString texto, l;
    Linea(texto, "OziExplorer Map Data File Version 2.2");
    Linea(texto, nombre_imagen.Nombre());
    // Named bare when it lies beside the MAP file, where the reader looks for it.
    TStringNomFitx imagen(nombre_imagen);
    imagen.Quita_Dir_Igual(nombre);
    Linea(texto, imagen);
    Linea(texto, "1 ,Map Code,");
    DString nombre_datum;
    Lista_Datums().Nombre(datum, nombre_datum);
    Linea(texto, nombre_datum + ",WGS 84,   0.0000,   0.0000,WGS 84");
    Linea(texto, "Reserved 1");
    Linea(texto, "Reserved 2");
    Linea(texto, "Magnetic Variation,,,E");
    Linea(texto, DString("Map Projection,") + nombre_proyeccion + ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No");
    if (!Escribe_Puntos_MAP(texto, error)) return false;
    Linea(texto, DString("Projection Setup,") + setup);
    Linea(texto, "Map Feature = MF ; Map Comment = MC     These follow if they exist");
    Linea(texto, "Track File = TF      These follow if they exist");
    Linea(texto, "Moving Map Parameters = MM?    These follow if they exist");
    Linea(texto, "MM0,Yes");
    if (!Escribe_Contorno_MAP(texto, error)) return false;
    const double r = Resolucion();
    l.Formatea("MM1B,%.6f", r > 1e-6 ? 1 / r : r);
    Linea(texto, l);
    Linea(texto, "MOP,Map Open Position,0,0");
    l.Formatea("IWH,Map Image Width/Height,%d,%d", int(ancho), int(alto));
    Linea(texto, l);

    return Graba_Fichero_Seguro(nombre, error,
                                [&](TFicheroULX& f) { return f.Escribe(texto.c_str(), texto.Longitud()); });
}

bool TMapa::Escribe_Puntos_MAP(DString& texto, DString& error)
{
    char zona[2] = {0, 0};
    proyeccion.Get_Zona(zona);
    DString campo_zona = "   ,";
    if (proyeccion.Retorna_Tipo() == Proy_UTM) campo_zona.Formatea("%d,", int(zona[0]));
    int slot = 0;
    DString l;
    for (int i = puntos.Primero(); i < puntos.Num() && slot < Max_Puntos_MAP; i++) {
        const TPuntoUnion& p = puntos[i];
        if (!p.Valido()) continue;
        TPuntoGrados g;
        vector3D plano(0, 0, 0);
        if (!p.coordenada.A_Grados(g, datum) || !proyeccion.PuntoProy_a_Proy(p.coordenada, plano, datum)) {
            error = "Error in the projection calculations. (coords=>proy)";
            return false;
        }
        const char norte_sur = g.y >= 0 ? 'N' : 'S';
        l.Formatea("Point%02d,xy,%d,   %d,   in, deg,%s,%c,%s,%c,grid,%s%.0f,%.0f,%c", ++slot,
                   Pixel_Truncado(p.pixel.x), Pixel_Truncado(p.pixel.y), Grados_Minutos(g.y, 2).c_str(),
                   norte_sur, Grados_Minutos(g.x, 3).c_str(), g.x >= 0 ? 'E' : 'W', campo_zona.c_str(),
                   plano.x, plano.y, norte_sur);
        Linea(texto, l);
    }
    while (slot < Max_Puntos_MAP) {
        l.Formatea("Point%02d,xy,%s", ++slot, Punto_Vacio);
        Linea(texto, l);
    }
    return true;
}

bool TMapa::Escribe_Contorno_MAP(DString& texto, DString& error)
{
    const int base_p = poligono_pixels.Primero();
    if (poligono_pixels.Num() - base_p <= 0) return true;
    const vector2D& primero = poligono_pixels[base_p];
    const vector2D& ultimo = poligono_pixels[poligono_pixels.Num() - 1];
    const int n = Vertices_Sin_Cierre(poligono_pixels.Num() - base_p,
                                      Pixel_Truncado(primero.x) == Pixel_Truncado(ultimo.x) &&
                                          Pixel_Truncado(primero.y) == Pixel_Truncado(ultimo.y));
    DString l;
    l.Formatea("MMPNUM,%d", n);
    Linea(texto, l);
    for (int i = 0; i < n; i++) {
        const vector2D& v = poligono_pixels[base_p + i];
        l.Formatea("MMPXY,%d,%d,%d", i + 1, Pixel_Truncado(v.x), Pixel_Truncado(v.y));
        Linea(texto, l);
    }
    const auto& contorno = poligono.puntos;
    const int base_c = contorno.Primero();
    if (contorno.Num() - base_c <= 0) return true;
    const int m = std::min(n, Vertices_Sin_Cierre(contorno.Num() - base_c,
                                                  contorno[base_c].Igual(contorno[contorno.Num() - 1])));
    for (int i = 0; i < m; i++) {
        TPuntoGrados g;
        contorno[base_c + i].Get_Grados(g);
        if (!Transforma_Grados_Datum(g, -1, datum, error)) return false;
        l.Formatea("MMPLL,%d,%.6f,%.6f", i + 1, g.x, g.y);
        Linea(texto, l);
    }
    return true;
}
