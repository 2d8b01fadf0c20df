/*
 * Draws the links of a road network with the lines of a vector map, and runs route searches over a
 * map's one or two networks. A link's geometry comes from joining its road across grid cells and
 * cutting out the part between the link's ends. A route request is packed into a TDadesCamiCurt; a
 * long one first searches the second network, and the guide found there is handed to the search of
 * the first. Searches run under the mutex busqueda, which the TDadesCamiCurt form of Calcula_Ruta
 * leaves to its caller.
 */
#include "routing/Red_mapa_mpvf.h"

#include "app/settings/Config.h"
#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Polilineas_util.h"
#include "data/Ruta.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Polilineas.h"
#include "routing/Alternativas_ruta.h"
#include "routing/Camino_corto.h"
#include "routing/Consultas_red.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// Cells gathered for one road at most.
constexpr int Max_Celdas_Carretera = 100;

// The cell of the point; a point on the level's upper or right border (the end of
// a road that bounds the map) takes the last cell.
bool Celda_Borde(const TCapaVectorialFast& nivel, const TPuntoCoord& c, int& columna, int& fila)
{
    if (nivel.Celda_De_Coord(c, columna, fila)) return true;
    vector2D p;
    const TRectDouble& l = nivel.limites;
    if (!nivel.mapa->proyeccion.Coord_a_XY(c, p, nivel.mapa->datum) || p.x < l.left || p.x > l.right ||
        p.y < l.bottom || p.y > l.top)
        return false;
    // Pulled inside by a billionth of the extent: on a level 1000 wide, a point on the right
    // border is looked up 0.000001 to its left.
    return nivel.Celda_De_XY(std::min(p.x, l.right - (l.right - l.left) * 1e-9),
                             std::min(p.y, l.top - (l.top - l.bottom) * 1e-9), columna, fila);
}

} // namespace

// 2.5e-9 is 0.00005 squared, and that many degrees of latitude is about 5.5 m. A larger
// tolerancia2 wins.
double TRedMapaMPVF::Tolerancia_Vertices() const
{
    // Line vertices are rounded to the cell grid, nodes to their own: up to 5 m apart.
    return std::max(tolerancia2, 2.5e-9);
}

// Finds the cells of both ends, adds a margin of one cell and asks the map for the element's line
// inside that block. On false, polilinea may already carry a name and layer, so callers drop it.
bool TRedMapaMPVF::Une_Polilinea(int32_t carretera, const TPuntoCoord& a, const TPuntoCoord& b,
                                 TPolilineaCoords& polilinea)
{
    if (!mapa || carretera < 0) return false;
    // Id 0x10000005 means element 5 of level 1; plain 5 is element 5 of level 0.
    const int numero = carretera >= Id_Segundo_Nivel ? 1 : 0;
    if (numero >= mapa->niveles.Num()) return false;
    TCapaVectorialFast& nivel = mapa->niveles.Elem(numero);
    DString error;
    if (!nivel.cabecera_leida && !nivel.Lee_Cabecera(error)) return false;
    int ca = 0, fa = 0, cb = 0, fb = 0;
    if (!Celda_Borde(nivel, a, ca, fa) || !Celda_Borde(nivel, b, cb, fb)) return false;
    const int c0 = std::min(ca, cb) - 1, c1 = std::max(ca, cb) + 1, r0 = std::min(fa, fb) - 1,
              r1 = std::max(fa, fb) + 1;
    // The margin counts too: ends 30 columns apart in one row need 33 x 3 = 99 cells and pass, 31
    // apart need 102 and fail.
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > Max_Celdas_Carretera) return false;
    const int32_t elemento = carretera - (numero ? Id_Segundo_Nivel : 0);
    int capa = 0;
    const std::vector<vector2D> xy =
        mapa->Geometria_Elemento(elemento, c0, r0, c1, r1, numero, &polilinea.nombre, &capa);
    polilinea.id_capa = capa;
    if (xy.size() < 2) return false;
    polilinea.puntos.Vacia();
    for (const vector2D& p : xy) {
        TPuntoCoord c;
        if (!mapa->proyeccion.XY_a_Coord(p, c, mapa->datum)) return false;
        polilinea.puntos.Nuevo() = c;
    }
    return true;
}

// Cuts the link out of the whole road line: the exact ends given, plus the vertices strictly
// between them, in travel order. The road id is left as it came.
bool TRedMapaMPVF::Geometria_Carretera(int32_t& carretera, float, const TPuntoCoord& desde, const TPuntoCoord& hasta,
                                       TPolilineaCoords& salida)
{
    TPolilineaCoords entera;
    if (!Une_Polilinea(carretera, desde, hasta, entera)) return false;
    // Where each end lies along the line: a vertex, or a place between two (a
    // snapped position), so that ends on one segment give the piece between them.
    const int n = entera.puntos.Num();
    float pa = -1, pb = -1;
    TPuntoCoord cerca;
    double la = Tolerancia_Vertices(), lb = la;
    // An end farther from the line than the tolerance means the road does not draw this link;
    // Calcula_Maniobras then falls back to a straight leg.
    if (!Punto_Cercano_Polilinea(entera, 0, n - 1, desde, la, cerca, pa) ||
        !Punto_Cercano_Polilinea(entera, 0, n - 1, hasta, lb, cerca, pb))
        return false;
    salida.puntos.Vacia();
    salida.Copia_Atributos(entera);
    salida.nombre = entera.nombre;
    salida.id_capa = entera.id_capa;
    salida.puntos.Nuevo() = desde;
    // Keeps a vertex that coincides with an end from being added twice. Ends at 2.0 and 5.0 add
    // vertices 3 and 4; ends at 2.3 and 2.7 add none.
    constexpr float Margen = 0.001f;
    if (pa <= pb) {
        for (int i = int(std::ceil(pa + Margen)); float(i) < pb - Margen; i++) salida.puntos.Nuevo() = entera.puntos.Elem(i);
    } else {
        // Travel against the line's own direction: from 5.0 to 2.0 this adds 4, then 3.
        for (int i = int(std::floor(pa - Margen)); float(i) > pb + Margen; i--) salida.puntos.Nuevo() = entera.puntos.Elem(i);
    }
    salida.puntos.Nuevo() = hasta;
    salida.Calcula_Extremos();
    salida.Calcula_Longitud();
    return true;
}

// Only the stretch between a and b is searched, so the point cannot land on a part of the road
// that lies beyond the link.
bool TRedMapaMPVF::Proyecta_En_Carretera(int32_t carretera, const TPuntoCoord& a, const TPuntoCoord& b,
                                         const TPuntoCoord& punto, double& limite2, float& posicion,
                                         TPuntoCoord& proyectado)
{
    TPolilineaCoords entera;
    if (!Une_Polilinea(carretera, a, b, entera)) return false;
    int primero = 0, ultimo = 0;
    bool invertido = false;
    posicion = -1;
    if (!Tramo_Polilinea(entera, a, b, Tolerancia_Vertices(), primero, ultimo, invertido)) return false;
    if (!Punto_Cercano_Polilinea(entera, primero, ultimo, punto, limite2, proyectado, posicion)) return false;
    // A point exactly on vertex 3 comes out as 3.00001, just inside the segment that follows.
    posicion += 0.00001f;
    return true;
}

// --- The routing operations of a map's networks ---

void TRedesMapa::Pon_Mapa(TMapaVectorialFast* m)
{
    // A network copies this pointer when it is built, so the map has to be set before Nueva_Red;
    // networks made earlier keep the one they had.
    mapa = m;
}

std::unique_ptr<TRedMapa> TRedesMapa::Nueva_Red(bool marcas) const
{
    if (mapa) return std::make_unique<TRedMapaMPVF>(mapa, marcas);
    return std::make_unique<TRedMapa>(marcas);
}

// Takes no lock itself: both callers here already hold busqueda, and a std::mutex must not be
// locked twice by one thread.
bool TRedesMapa::Calcula_Ruta(TDadesCamiCurt& datos)
{
    TRedMapa* red = primera.get();
    if (!red || !red->Tiene_Datos()) {
        datos.error = "The map has no road network";
        return false;
    }
    datos.distancia_referencia = 30000.0;
    // The factor is 1/6400000, which turns metres into radians on a sphere of 6400 km radius:
    // 30000 m gives 0.0046875 rad, or about 0.2686 degrees. The search takes it squared, about
    // 0.0721.
    const double grados = datos.distancia_referencia * 0.00000015625 * 180.0 / std::numbers::pi;
    datos.inicio_trabajo = datos.inicio;
    datos.fin_trabajo = datos.fin;
    // Tested before either search, because the ends are given in the configured datum and are not
    // converted here.
    if (Lista_Datums().Indice_Actual() != red->datum_guardado) {
        datos.error = "Datum error: Datum should be configured to WGS84 for routing";
        return false;
    }
    std::unique_ptr<TRuta> guia;
    if (segunda && segunda->Tiene_Datos() && datos.inicio.Distancia(datos.fin, 2) > 1000) {
        guia = std::make_unique<TRuta>(nullptr);
        // The search writes into datos.ruta, so the guide is swapped in for the call. The caller's
        // route goes back before the result is tested, and so on failure too.
        TRuta* propia = datos.ruta;
        datos.ruta = guia.get();
        const bool hecha = segunda->Calcula_Camino(datos, 0.01, nullptr, 2);
        datos.ruta = propia;
        if (!hecha) {
            // A failed guide ends the request without trying the first network; the suffix tells
            // which search gave the error.
            datos.error += " KO red1";
            return false;
        }
        // Fewer than two waypoints describe no path, so the main search runs as if there were no
        // guide.
        if (guia->Num_Balizas() < 2) guia.reset();
        if (guia && datos.mapa_debug) {
            auto* p = new TPolilineaCoords;
            Convierte_Ruta_a_Polilinea(*guia, *p);
            p->id_capa = datos.mapa_debug->capas.Busca_Capa_Nombre("guia");
            datos.mapa_debug->Anyade_Polilinea(p);
            datos.mapa_debug->Asigna_Capas();
        }
    }
    return red->Calcula_Camino(datos, grados * grados, guia.get(), 0);
}

bool TRedesMapa::Calcula_Ruta(const TPuntoCoord& inicio, double rumbo, const TPuntoCoord& fin, TRuta& ruta,
                              TMonitorProc* monitor, DString& error, TCjtoPolilineasCoords* depuracion)
{
    TDadesCamiCurt datos;
    datos.mapa_debug = depuracion;
    datos.inicio = inicio;
    datos.fin = fin;
    datos.rumbo_inicio = rumbo;
    datos.ruta = &ruta;
    datos.monitor = monitor;
    // The user's search and a re-route may ask for the same network.
    std::lock_guard<std::mutex> cierre(busqueda);
    const bool hecha = Calcula_Ruta(datos);
    error = datos.error;
    return hecha;
}

// Works in the network's datum and converts on the way in and out. Without a set of the expected
// type only the snapped point is produced. ajustado is meaningful only when the result is true.
bool TRedesMapa::Punto_Red_Cercano(const TPuntoCoord& c, double radio2, TPuntoCoord& ajustado,
                                   TInterfazAlternativasRuta* alternativas)
{
    TRedMapa* red = primera.get();
    if (!red || !red->Tiene_Datos()) return false;
    std::lock_guard<std::mutex> cierre(busqueda);
    auto* set = dynamic_cast<TAlternativasRuta*>(alternativas);
    TPuntoCoord p = c;
    const int configurado = Lista_Datums().Indice_Actual();
    if (configurado != red->datum_actual) p.Cambia_Datum(configurado, red->datum_actual);
    int32_t nodo = -1;
    TPosicionRed posicion;
    try {
        if (!red->Busca_Cercano(p, radio2, false, nodo, posicion)) return false;
        // A node found is taken as the place itself; otherwise the point lies somewhere along a
        // link.
        ajustado = nodo >= 0 ? red->Posicion_Nodo(nodo) : posicion.punto;
        if (set) {
            // The set's position is the previous arrival, in the network's datum.
            if (configurado != red->datum_actual) set->posicion.Cambia_Datum(configurado, red->datum_actual);
            if (nodo >= 0) red->Alternativas_Nodo(nodo, *set);
            else red->Alternativas_Enlace(posicion, *set);
            if (configurado != red->datum_actual) set->Cambia_Datum(red->datum_actual, configurado);
        }
    } catch (const TXErrorRouting&) {
        return false;
    }
    if (configurado != red->datum_actual) ajustado.Cambia_Datum(red->datum_actual, configurado);
    return true;
}

// Routes between random pairs of nodes and saves both ends of each as waypoints. Returns the
// number of failed routes, or -1 when there is no network or the file cannot be saved; cancelling
// just shortens the run.
int TRedesMapa::Test_Routing(int veces, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString& error)
{
    TRedMapa* red = primera.get();
    if (!red) {
        error = "The map has no road network";
        return -1;
    }
    // The test routes with every road allowed and gives the user's choice back.
    const int opciones = ConfigGPS ? ConfigGPS->Params_Shortest_Route.Valor() : 31;
    if (ConfigGPS) ConfigGPS->Params_Shortest_Route = 31;
    TBalizas puntos(nullptr);
    // The fixed seed repeats the same pairs on the same network, so two runs can be compared.
    std::minstd_rand azar(1);
    int bien = 0, mal = 0;
    for (int i = 0; i < veces && !(monitor && monitor->Cancelado()); i++) {
        if (monitor) {
            DString d;
            d.Formatea("Testeando #%d ok:%d failed: %d", i + 1, bien, mal);
            monitor->Detalle = d;
        }
        const int32_t n = red->numnodes;
        TDadesCamiCurt datos;
        try {
            // With no nodes the remainder would divide by zero, so node 0 is asked for instead.
            datos.inicio = red->Posicion_Nodo(n > 0 ? int32_t(azar() % uint32_t(n)) : 0);
            datos.fin = red->Posicion_Nodo(n > 0 ? int32_t(azar() % uint32_t(n)) : 0);
        } catch (const TXErrorRouting&) {
            // The text set here makes the search below be skipped and the pair count as failed.
            datos.error = "Error reading routing info";
        }
        TRuta ruta(nullptr);
        datos.ruta = &ruta;
        datos.monitor = monitor;
        bool hecha = false;
        {
            // Locked per route, not for the whole test, so other searches can get in between.
            std::lock_guard<std::mutex> cierre(busqueda);
            hecha = datos.error.Es_Vacia() && Calcula_Ruta(datos);
        }
        for (const auto& [c, sufijo] : {std::pair{datos.inicio, "-start"}, std::pair{datos.fin, "-end"}}) {
            TBaliza* b = new TBaliza(nullptr);
            b->coord = c;
            b->nombre.Formatea("%d%s%s", i, sufijo, hecha ? "" : " FAILED");
            if (!hecha) b->descripcion = datos.error;
            puntos.Anyadir_Baliza(b, -1, true);
        }
        (hecha ? bien : mal)++;
    }
    if (ConfigGPS) ConfigGPS->Params_Shortest_Route = opciones;
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre(carpeta.c_str(), "wpt_test_100.wpt");
    if (!puntos.Guarda_Como(fichero, error, nullptr)) return -1;
    return mal;
}
