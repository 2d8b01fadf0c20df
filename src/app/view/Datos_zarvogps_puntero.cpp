// The document's hit tests on screen points of the map view: the waypoint, the route
// point or leg and the indexed map under the pointer.

#include "app/view/Datos_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Segmentos.h"
#include "coords/Punto_utm.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Rect4_ig.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double Ninguna = std::numeric_limits<double>::max();
// Radius in pixels of the hits on road polylines and map outlines.
constexpr double Radio_Lineas_Pixels = 3.0;

// Manhattan distance in pixels from the point to the coordinate on the view;
// Ninguna when the coordinate has no pixel.
double Distancia_Pixels(IDC_ZarvoGPS& dc, const TPointIG& punto, const TPuntoCoord& c)
{
    TPointIG p;
    if (!dc.Coord_a_Pixel(c, p)) return Ninguna;
    return std::abs(p.x - punto.x) + std::abs(p.y - punto.y);
}

// The waypoint of the set nearest the coordinate replaces the best so far when it
// lies nearer on the screen; answers its index when it did, else -1.
int Mejora_Baliza(TBalizasBase& set, const TPointIG& punto, const TPuntoCoord& c, IDC_ZarvoGPS& dc, double& mejor)
{
    const int k = set.Baliza_Mas_Cercana(c);
    if (k < 0) return -1;
    const double d = Distancia_Pixels(dc, punto, set.Retorna_Baliza(k).coord);
    if (d >= mejor) return -1;
    mejor = d;
    return k;
}

// Whether the polyline passes within the radius in metres of the coordinate.
bool Toca_Polilinea(TPolilineaCoords& polilinea, const TPuntoCoord& c, double radio, IDC_ZarvoGPS& dc)
{
    TDatosBuscaPolilinea datos;
    datos.proyeccion = dc.Retorna_Proyeccion();
    datos.opciones = Busca_Vertices | Busca_Segmentos;
    datos.radio = radio;
    return polilinea.Busca_Cercano(c, datos) && (datos.tramo >= 0 || datos.vertice_real >= 0);
}

// Metres from the coordinate to the straight leg between two others, on the UTM plane
// of the coordinate; -1 when the foot falls outside the leg or a position does not
// convert.
double Distancia_Tramo_Metros(const TPuntoCoord& c, const TPuntoCoord& a, const TPuntoCoord& b)
{
    TPuntoUTM pu, au, bu;
    if (!c.Get_UTM(pu, -1) || !a.Get_UTM(au, -1) || !b.Get_UTM(bu, -1)) return -1;
    vector2D da, db;
    if (!pu.Diferencia(au, da) || !pu.Diferencia(bu, db)) return -1;
    return Distancia_Punto_Segmento(vector2D(0, 0), da, db);
}

// Distance from a point to a screen segment; -1 when the foot falls outside it.
double Distancia_Lado(const TPointIG& p, const TPointIG& a, const TPointIG& b)
{
    return Distancia_Punto_Segmento(vector2D(p.x, p.y), vector2D(a.x, a.y), vector2D(b.x, b.y));
}

} // namespace

TBaliza* TDatos_ZarvoGPS::Busca_Baliza_En_Punto(const TPointIG& punto, const TPuntoCoord& c, double* distancia,
                                                IDC_ZarvoGPS* dc)
{
    double mejor = Ninguna;
    TBaliza* hallada = nullptr;
    auto anota = [&](TBalizasBase& set) {
        if (const int k = Mejora_Baliza(set, punto, c, *dc, mejor); k >= 0) hallada = &set.Retorna_Baliza(k);
    };
    auto cerca = [&] {
        if (hallada && mejor < Tolerancia_Seleccion && distancia) *distancia = mejor;
        return hallada && mejor < Tolerancia_Seleccion;
    };
    for (int i = Rutas.Primero(); Rutas.Existe(i); i++)
        if (Rutas.Ruta(i).Tiene_Flag(Flag_Visible)) anota(Rutas.Ruta(i));
    if (cerca()) return hallada;
    for (int i = Balizas.Primero(); Balizas.Existe(i); i++)
        if (Balizas.Balizas(i).Tiene_Flag(Flag_Visible)) anota(Balizas.Balizas(i));
    if (cerca()) return hallada;
    for (int i = 0; i < Flota->Num_Moviles(); i++) {
        TInterfazMovil* movil = Flota->Movil(i);
        TBaliza* posicion = movil ? movil->Baliza_Posicion() : nullptr;
        if (!posicion) continue;
        const double d = Distancia_Pixels(*dc, punto, posicion->coord);
        if (d < 10) {
            if (distancia) *distancia = d;
            return posicion;
        }
    }
    for (int i = 0; i < Cjto_Charts->Num(); i++) {
        TInterfazMapa* chart = Cjto_Charts->Chart(i);
        if (!chart || !chart->Tiene_Flag(Flag_Visible)) continue;
        TBalizas* balizas = chart->Retorna_Balizas();
        if (balizas && balizas->Tiene_Flag(Flag_Visible)) anota(*balizas);
    }
    if (hallada && distancia) *distancia = mejor;
    return hallada;
}

bool TDatos_ZarvoGPS::Busca_Ruta_En_Punto(const TPuntoCoord& c, double* distancia, int* ruta, int* punto_ruta,
                                          const TPointIG& punto, int* tramo, IDC_ZarvoGPS* dc)
{
    *ruta = *punto_ruta = *tramo = -1;
    double mejor = Ninguna;
    for (int i = Rutas.Primero(); Rutas.Existe(i); i++) {
        TRuta& r = Rutas.Ruta(i);
        if (!r.Tiene_Flag(Flag_Visible)) continue;
        const int k = Mejora_Baliza(r, punto, c, *dc, mejor);
        if (k >= 0 && mejor <= Tolerancia_Seleccion) {
            *ruta = i;
            *punto_ruta = k;
            *tramo = -1;
        }
    }
    if (*ruta < 0) {
        // Legs in pixels too, so that the caller's test against the pick radius holds.
        const double metros_pixel = dc->Retorna_Metros_Pixel();
        for (int i = Rutas.Primero(); Rutas.Existe(i); i++) {
            TRuta& r = Rutas.Ruta(i);
            if (!r.Tiene_Flag(Flag_Visible)) continue;
            for (int k = 1; k < r.Num_Balizas(); k++) {
                TBaliza& desde = r.Retorna_Baliza(k - 1);
                if (desde.polilinea_tramo) {
                    if (Toca_Polilinea(*desde.polilinea_tramo, c, Radio_Lineas_Pixels * metros_pixel, *dc)) {
                        *ruta = i;
                        *tramo = k - 1;
                        mejor = 0;
                    }
                    continue;
                }
                const double metros = Distancia_Tramo_Metros(c, desde.coord, r.Retorna_Baliza(k).coord);
                if (metros < 0 || metros_pixel <= 0) continue;
                const double pixels = metros / metros_pixel;
                if (pixels < mejor || *ruta < 0) {
                    *ruta = i;
                    *tramo = k - 1;
                    mejor = pixels;
                }
            }
        }
    }
    if (*ruta < 0) return false;
    if (distancia) *distancia = mejor;
    return true;
}

void TDatos_ZarvoGPS::Mapa_Indice_En_Punto(const TPointIG& punto, double* distancia, int* indice, IDC_ZarvoGPS* dc)
{
    *distancia = -1.0;
    *indice = -1;
    // The position is worked out only when there is a map to look at.
    if (!ConfigGPS->Pintar_RecuadrosMapas || Indice_Mapas->Num_Mapas() == 0) return;
    TPuntoCoord c;
    if (!dc->Pixel_a_Coord(punto, c)) return;
    const double radio = Radio_Lineas_Pixels * dc->Retorna_Metros_Pixel();
    double mejor = Ninguna;
    for (int i = 0; i < Indice_Mapas->Num_Mapas(); i++) {
        try {
            TInterfazMapa* mapa = Indice_Mapas->Mapa(i);
            if (!mapa || !Tiene_Marco_Indice(*mapa)) continue;
            if (TPolilineaCoords* contorno = mapa->Retorna_Contorno()) {
                if (Toca_Polilinea(*contorno, c, radio, *dc)) {
                    *distancia = 0;
                    *indice = i;
                    return;
                }
                continue;
            }
            TPuntoCoord esquinas[4];
            if (!mapa->Esquinas_Calibradas(esquinas)) continue;
            TPointIG p[4];
            bool en_pantalla = true;
            for (int k = 0; k < 4; k++) en_pantalla = en_pantalla && dc->Coord_a_Pixel(esquinas[k], p[k]);
            if (!en_pantalla) continue;
            for (int k = 0; k < 4; k++) {
                const double d = std::abs(p[k].x - punto.x) + std::abs(p[k].y - punto.y) + 1;
                if (d < mejor) mejor = d, *indice = i;
            }
            for (int k = 0; k < 4; k++) {
                const double d = Distancia_Lado(punto, p[k], p[(k + 1) % 4]);
                if (d >= 0 && d < mejor) mejor = d, *indice = i;
            }
        } catch (...) {
            // One broken indexed map does not stop the search.
        }
    }
    if (*indice >= 0) *distancia = mejor;
}
