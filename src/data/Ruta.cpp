/*
 * Holds a route as an ordered list of waypoints, where each waypoint may own the geometry of the
 * leg that leaves it towards the next. Fields, distances, drawing and point indexes all derive
 * from those two, with a road route, when present, supplying leg distances and times by waypoint
 * index. Operations that reorder or remove waypoints must therefore move, reverse or drop the leg
 * geometry as well. Colour and widths are route properties copied into each leg, so a change has
 * to be passed on to them. Most edits end in Marca_Modificado, which also names an unnamed route
 * and keeps an FAI triangle closed.
 */
#include "data/Ruta.h"

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Vector_comandas.h"
#include "coords/Punto_utm.h"
#include "coords/Unidades.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Lote_balizas.h"
#include "data/Polilinea_coords.h"
#include "data/Ruta_on_road.h"
#include "drawing/Idc_coord.h"

#include <algorithm>
#include <cmath>

namespace {

// Routes section: the default file name of a new route.
constexpr int Texto_Nombre_Fichero = 17;
// Pentaloc section: the GPS submenu; menu section: the tools and the conversions.
constexpr int Texto_Menu_Gps = 96;
constexpr int Texto_Menu_Herramientas = 150;
constexpr int Texto_Menu_Conversiones = 88;

constexpr double Factor_UTM = 0.9996;
// FAI radii are in metres like the distances, as Distancia_FAI subtracts one from the other.
constexpr float Radio_FAI_Baliza = 400.0f;
constexpr float Radio_FAI_Extremo = 2500.0f;
// Start and finish of an FAI triangle closer than this are one spot.
constexpr double Cierre_FAI = 0.1;
// A leg geometry that starts farther than this from its waypoint gets the waypoint's position as
// an extra first vertex.
constexpr double Primer_Vertice_Separado = 1.0;

const char* Nombre_Tipo_Ruta(int tipo)
{
    return tipo ? "FAI Triangle" : "No FAI route";
}

int Vertices(const TBaliza& b)
{
    return b.polilinea_tramo ? b.polilinea_tramo->puntos.Num() : 0;
}

} // namespace

TRuta::TRuta(TElementoGPS* padre) : TTrackRutaBase(Tipo_Ruta, padre)
{
    Color_Ruta = uint32_t(Config_Base().Colores_Rutas.Valor());
    Pon_Flag(Flag_Nuevo, true);
}

TRuta::~TRuta()
{
    perfil.reset();
    subrutas.reset();
    ruta_carretera.reset();
}

// --- Element operations ---

void TRuta::Pinta(IDC& dc, int modo, int64_t sub1, int64_t, void*)
{
    // Only a coordinate drawing context can show a route; on any other nothing is drawn.
    auto* c = dynamic_cast<IDCcoord*>(&dc);
    if (!c) return;
    // A sub1 that is no waypoint index becomes -1, so no waypoint is singled out.
    const int completa = sub1 >= 0 && sub1 < Num_Balizas() ? int(sub1) : -1;
    Pinta_Tramos(*c, (modo & 3) != 0, completa, Primera_Baliza(), -1, true);
}

void TRuta::Texto_Info(DString& texto, int sub1, int sub2, int)
{
    texto = fichero.Nombre();
    const int n = Num_Balizas();
    // A negative sub1 names a leg as -(leg + 1): -3 gives k = 2, the leg from waypoint 2 to 3,
    // which needs at least 4 waypoints. The pair -30000 and -1 is excepted and gets the route's
    // total, as does any sub2 of 0 or more.
    if (sub2 < 0 && !(sub1 == -30000 && sub2 == -1)) {
        const int k = -sub1 - 1;
        if (sub1 < 0 && k <= n - 2) {
            const TPuntoCoord& a = Retorna_Baliza(k).coord;
            const TPuntoCoord& b = Retorna_Baliza(k + 1).coord;
            double d = a.Distancia(b, 1);
            TEnumUnidades unidad;
            DString t;
            Texto_Distancia(d, unidad, t, true, 0, true);
            DString rumbo;
            rumbo.Formatea("%.0fº", a.Rumbo(b) * 180 / M_PI);
            texto << "\r\n" << t << "  " << rumbo;
        }
        return;
    }
    double d = Retorna_Distancia_Total();
    TEnumUnidades unidad;
    DString t;
    Texto_Distancia(d, unidad, t, true, 0, true);
    texto << "  " << t;
}

void TRuta::Vacia()
{
    balizas.Vacia();
    TElementoGPS::Vacia();
    // The road records are looked up by waypoint index, so they cannot outlive the waypoints.
    ruta_carretera.reset();
}

bool TRuta::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    return Abre_Ex(nombre, error, monitor, 0, nullptr);
}

bool TRuta::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    try {
        v.texto = "";
        v.valor = 0;
        v.unidad = 0;
        // Cases that break leave a number for Formatea_Val_Campo to turn into text; those that
        // return true have already set what they need. A false answer means that the value is
        // unknown or the field is not a route's.
        switch (id) {
        case 108:
            if (!ruta_carretera) {
                v.texto = "Internal Error";
                return false;
            }
            TDifTemps(ruta_carretera->Tiempo_Total()).Texto_HMS(v.texto);
            return true;
        // Without waypoint altitudes these are unknown, not 0.
        case 119:
            if (!Alguna_Altitud()) return false;
            v.valor = Altura_Maxima();
            break;
        case 121:
            if (!Alguna_Altitud()) return false;
            v.valor = Altura_Minima();
            break;
        case 122: {
            double primera = 0, ultima = 0;
            const int n = Num_Balizas();
            // The difference needs an altitude at both ends. An empty route leaves before index n
            // - 1 is asked for.
            if (n == 0 || !Altitud_Baliza(0, primera) || !Altitud_Baliza(n - 1, ultima)) return false;
            v.valor = ultima - primera;
            break;
        }
        case 123:
            if (!Alguna_Altitud()) return false;
            v.valor = Altura_Maxima() - Altura_Minima();
            break;
        case 124:
            if (!Alguna_Altitud()) return false;
            v.valor = Desnivel_Acumulado();
            break;
        case 1201:
            v.texto = fichero.Nombre();
            return true;
        case 1202:
            v.valor = Retorna_Distancia_Total();
            break;
        case 1203:
            // Area is signed by the direction of travel, which does not matter to the reader of
            // the field.
            v.valor = std::fabs(Area());
            break;
        case 1204:
            v.valor = Color_Ruta;
            break;
        case 1205:
            v.valor = ancho_linea;
            break;
        case 1206:
            v.valor = ancho_real;
            // Below 0: no ground width, no text.
            if (ancho_real < 0) return true;
            break;
        case 1207:
            v.valor = tipo_ruta;
            v.texto = Nombre_Tipo_Ruta(tipo_ruta);
            return true;
        case 1208:
            v.valor = Distancia_FAI();
            break;
        case 1803:
            v.valor = Num_Balizas();
            break;
        default:
            v.texto = "Internal Error";
            return false;
        }
        Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        return true;
    } catch (...) {
        v.texto = "Undef. error in TRuta::Retorna_Val_Campo_Global";
        return false;
    }
}

bool TRuta::Calcula_Extension(TRectCoord& rect)
{
    // The answer speaks for the waypoints alone; leg geometries take part in the rectangle but do
    // not change the result.
    const bool con_extension = TBalizasBase::Calcula_Extension(rect);
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i) && Retorna_Baliza(i).polilinea_tramo)
            Retorna_Baliza(i).polilinea_tramo->Calcula_Extension(rect);
    return con_extension;
}

int TRuta::Indice_Punto(TElementoGPS* sub)
{
    return sub && sub->Tipo() == Tipo_Baliza ? Indice_Baliza(static_cast<TBaliza*>(sub)) : -1;
}

bool TRuta::Copia_En(int tipo, TElementoGPS* destino)
{
    if (tipo != Tipo_Ruta || !destino || destino->Tipo() != Tipo_Ruta) return false;
    static_cast<TRuta*>(destino)->Copia(*this);
    return true;
}

TDibIGyMask* TRuta::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 5;
    return nullptr;
}

void TRuta::Retorna_Campos(TCampos& campos)
{
    campos.Anyadir_Campo(1201);
    campos.Anyadir_Campo(1202);
    if (ruta_carretera) campos.Anyadir_Campo(108);
    for (int id : {1803, 1203, 1204, 1205, 1206, 119, 121, 122, 123, 124, 1207}) campos.Anyadir_Campo(id);
    if (tipo_ruta != Ruta_Normal) campos.Anyadir_Campo(1208);
}

bool TRuta::Campo_Editable(int id)
{
    // The same four ids that Asigna_Val_Campo_Texto handles; a new editable field has to be added
    // in both.
    return id >= 1204 && id <= 1207;
}

bool TRuta::Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores)
{
    if (id != 1207) return TElementoGPS::Retorna_Valores_Campo(vista, id, valores);
    for (int tipo : {Ruta_Normal, Ruta_FAI}) valores.Inserta(new TValCampo(tipo, Nombre_Tipo_Ruta(tipo), nullptr));
    return true;
}

bool TRuta::Admite_Visible()
{
    return true;
}

void TRuta::Marca_Modificado()
{
    TElementoGPS::Marca_Modificado();
    // The pattern is the configured folder, a slash if it lacks one, a translated base name and
    // %d.rte; Asigna_Nombre_Libre receives it whole.
    if (fichero.Es_Vacia()) {
        DString patron(Config_Base().Directorios_Rutas.Valor());
        if (!patron.Es_Vacia() && patron.Ultimo_Caracter() != '/') patron << '/';
        patron << IdiomaRutas.Texto(Texto_Nombre_Fichero) << "%d.rte";
        Asigna_Nombre_Libre(*this, patron.c_str());
    }
    const int n = Num_Balizas();
    if (n == 0) return;
    TPuntoCoord& inicio = Retorna_Baliza(0).coord;
    // The first call with waypoints only records the start, as there is no earlier position to
    // compare with.
    if (!inicio_recordado.Es_Valido()) {
        inicio_recordado = inicio;
        return;
    }
    // An FAI triangle is start, two turnpoints and finish, hence exactly 4 waypoints. If the
    // finish is dragged 500 m, the start is 0 m and the finish 500 m from the remembered start, so
    // the start moves onto the finish. If the start is dragged, the finish follows it.
    if (tipo_ruta == Ruta_FAI && n == 4) {
        TPuntoCoord& fin = Retorna_Baliza(3).coord;
        if (inicio.Distancia(fin, 1) > Cierre_FAI) {
            // The end that moved away from the remembered start takes the other along.
            if (inicio.Distancia(inicio_recordado, 1) >= fin.Distancia(inicio_recordado, 1))
                fin = inicio;
            else
                inicio = fin;
        }
    }
    // Recorded last, after any correction, so that the next edit is compared with the closed
    // triangle.
    inicio_recordado = inicio;
}

bool TRuta::Esta_Modificado()
{
    if (TElementoGPS::Esta_Modificado()) return true;
    // A waypoint can be changed without the route being told, so each one is asked as well.
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i) && Retorna_Baliza(i).Esta_Modificado()) return true;
    return false;
}

int TRuta::Modos_Arrastre(int modo)
{
    return modo == 2 ? 2 : 0;
}

bool TRuta::Admite_Soltar(TElementoGPS* arrastrado, bool convirtiendo)
{
    if (!arrastrado) return false;
    // A route may be dropped here only when the drop is a conversion; a waypoint always may.
    return arrastrado->Tipo() == Tipo_Baliza || (convirtiendo && arrastrado->Tipo() == Tipo_Ruta);
}

bool TRuta::Inserta_Punto(const TPuntoCoord& posicion, int anterior, int, TElementoGPS* origen, DString&, int)
{
    const int n = Num_Balizas();
    TBaliza* b;
    if (origen && origen->Tipo() == Tipo_Baliza) {
        b = new TBaliza(this);
        origen->Copia_En(Tipo_Baliza, b);
        // A copied waypoint keeps its own name; only a nameless one gets a default.
        Nombra_Baliza(*b);
    } else {
        b = Nueva_Baliza(posicion);
    }
    // The new waypoint goes just after anterior, kept within the list. With 3 waypoints, -1 gives
    // 0 (the front), 1 gives 2, and 2 or more gives 3 (the end).
    const int donde = n == 0 ? 0 : std::clamp(anterior + 1, 0, n);
    Anyadir_Baliza(b, donde, true);
    // False does not mean failure: the waypoint has been inserted by now. It tells the caller that
    // it went to the front or that anterior equalled the old count.
    return donde > 0 && anterior != n;
}

bool TRuta::Anyade_Elemento(TElementoGPS* elemento, int reservado, DString& error)
{
    if (!elemento || elemento->Tipo() != Tipo_Ruta) return TBalizasBase::Anyade_Elemento(elemento, reservado, error);
    Copia_Balizas(*static_cast<TRuta*>(elemento));
    Marca_Modificado();
    // On success the route passed in is used up: its waypoints have been copied, and the caller
    // must not touch the pointer again.
    delete elemento;
    return true;
}

int TRuta::Comandas_Extra()
{
    return 15;
}

bool TRuta::Anyade_Comandas_Menu(TVectorComandas& comandas, int reservado)
{
    const bool en_arbol = reservado & 2;
    comandas.Anyadir_Comanda(851, en_arbol);
    for (int id : {860, 866, 852, 10, 865}) comandas.Anyadir_Comanda(id);
    if (en_arbol) comandas.Anyadir_Comanda(123);
    for (int id : {10, 850, 10}) comandas.Anyadir_Comanda(id);
    auto* gps = new TVectorComandas();
    for (int id : {855, 859, 580}) gps->Anyadir_Comanda(id);
    comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Menu_Gps), gps);
    auto* herramientas = new TVectorComandas();
    for (int id : {854, 861, 862}) herramientas->Anyadir_Comanda(id);
    if (!en_arbol) herramientas->Anyadir_Comanda(856, false, "Insert Route WPT here");
    comandas.Anyadir_Submenu(IdiomaMenu.Texto(Texto_Menu_Herramientas), herramientas);
    auto* conversiones = new TVectorComandas();
    for (int id : {863, 864}) conversiones->Anyadir_Comanda(id);
    comandas.Anyadir_Submenu(IdiomaMenu.Texto(Texto_Menu_Conversiones), conversiones);
    comandas.Anyadir_Comanda(10);
    comandas.Anyadir_Comanda(853);
    return true;
}

void TRuta::Asigna_Val_Campo_Texto(int id, const char*, double numero)
{
    // The text argument is ignored. Whole-number fields take this bounded integer, while the
    // ground width takes the number itself.
    const int entero = Entero_Acotado(numero);
    switch (id) {
    case 1204:
        Color_Ruta = uint32_t(entero);
        Aplica_Estilo_Tramos();
        break;
    case 1205:
        ancho_linea = entero;
        Aplica_Estilo_Tramos();
        break;
    case 1206:
        ancho_real = Float_Acotado(numero);
        Aplica_Estilo_Tramos();
        break;
    case 1207:
        tipo_ruta = entero;
        if (tipo_ruta != Ruta_Normal) {
            // All waypoints get the turnpoint radius first and the two ends are then overwritten,
            // so the order matters. Going back to a normal route leaves the radii as they are.
            for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
                if (Existe_Baliza(i)) Retorna_Baliza(i).radio = Radio_FAI_Baliza;
            if (Num_Balizas() > 0) {
                Retorna_Baliza(0).radio = Radio_FAI_Extremo;
                Retorna_Baliza(Num_Balizas() - 1).radio = Radio_FAI_Extremo;
            }
        }
        break;
    default:
        // Leaves before the route is marked as modified, since an unknown id changes nothing.
        return;
    }
    Marca_Modificado();
}

// --- The line of points ---

int TRuta::Num_Puntos()
{
    // Points are numbered with each waypoint followed by the vertices of its leg. If waypoint 0
    // has 3 vertices and waypoint 1 none, 0 is the first waypoint, 1 to 3 are vertices and 4 is
    // the second waypoint, 5 points in all.
    int n = 0;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) n += 1 + Vertices(Retorna_Baliza(i));
    return n;
}

bool TRuta::Existe_Punto(int)
{
    return true;
}

bool TRuta::Rango_Campo(int id, double& minimo, double& maximo, bool, int primero, int ultimo)
{
    // Only altitude has a range here, and it is taken from the waypoints, not from the leg
    // vertices.
    if (id != 6) return false;
    const int n = Num_Balizas();
    if (primero < 0) primero = 0;
    if (ultimo < 0 || ultimo >= n) ultimo = n - 1;
    bool alguna = false;
    for (int i = primero; i <= ultimo; i++) {
        double a;
        if (!Altitud_Baliza(i, a)) continue;
        // The first altitude found sets both limits, whatever the caller left in them. With none
        // found they stay untouched and the answer is false.
        if (!alguna || a < minimo) minimo = a;
        if (!alguna || a > maximo) maximo = a;
        alguna = true;
    }
    return alguna;
}

double TRuta::Retorna_Distancia_Total()
{
    return Distancia_Entre_Balizas(0, Num_Balizas() - 1);
}

double TRuta::Distancia_Punto(int k)
{
    if (k <= 0) return 0;
    double suma = 0;
    const int n = Num_Balizas();
    // Walks waypoint by waypoint, taking from k the points of each one passed. With 3 vertices and
    // a length of 100 on leg 0, and no geometry on waypoint 1, k = 4 passes the first 4 points and
    // returns 100.
    for (int w = 0; w < n; w++) {
        TBaliza& b = Retorna_Baliza(w);
        const int puntos = 1 + Vertices(b);
        if (k < puntos) {
            if (!b.polilinea_tramo) return suma;
            // Brings the running distances up to date before Distancia_Entre reads them.
            b.polilinea_tramo->Calcula_Distancias(nullptr);
            return suma + b.polilinea_tramo->Distancia_Entre(0, k - 1);
        }
        if (b.polilinea_tramo)
            suma += b.polilinea_tramo->longitud;
        else if (w + 1 < n)
            suma += b.coord.Distancia(Retorna_Baliza(w + 1).coord, 1);
        k -= puntos;
    }
    return suma;
}

double TRuta::Distancia_Punto_Tramo(int tramo, int vertice)
{
    double d = Distancia_Desde_Inicio(tramo);
    // Here the vertex counts within the leg geometry itself, from 0, not in the numbering where 0
    // is the waypoint.
    if (vertice > 0 && Existe_Baliza(tramo) && Retorna_Baliza(tramo).polilinea_tramo) {
        TPolilineaCoords& g = *Retorna_Baliza(tramo).polilinea_tramo;
        g.Calcula_Distancias(nullptr);
        d += g.Distancia_Entre(0, vertice);
    }
    return d;
}

const char* TRuta::Nombre_Tramo_Punto(int indice)
{
    return Existe_Baliza(indice) ? Retorna_Baliza(indice).nombre.c_str() : nullptr;
}

int TRuta::Busca_Punto_Distancia(double x)
{
    // Positions at or before the start and those past the end are settled here, so the walk below
    // only meets distances within the route.
    if (x <= 0) return 0;
    if (x > Retorna_Distancia_Total()) return Num_Puntos() - 1;
    const int n = Num_Balizas();
    int s = 0;
    double hasta_aqui = 0;
    for (int i = 0; i + 1 < n; i++) {
        const double hasta_siguiente = hasta_aqui + Longitud_Tramo(i);
        TPolilineaCoords* g = Retorna_Baliza(i).polilinea_tramo.get();
        if (x < hasta_siguiente) {
            if (!g) return s;
            g->Calcula_Distancias(nullptr);
            const int v = g->puntos.Num();
            for (int j = 0; j < v; j++)
                if (g->Distancia_Entre(0, j) > x - hasta_aqui) return s + j;
            return s + v - 1;
        }
        s += g ? g->puntos.Num() : 1;
        hasta_aqui = hasta_siguiente;
    }
    return -1;
}

bool TRuta::Descompone_Indice(int k, int& w, int& sub)
{
    if (k == 0) {
        w = sub = 0;
        return true;
    }
    // w goes in as well as out: the walk starts at the waypoint it holds, and k is counted from
    // there. From w = 0 with 3 vertices on that leg, k = 4 gives w = 1 and sub = 0. A sub of 0 is
    // the waypoint itself, and sub s is vertex s - 1.
    if (w < 0) w = 0;
    for (; w < Num_Balizas(); w++) {
        const int puntos = 1 + Vertices(Retorna_Baliza(w));
        if (k < puntos) {
            sub = k;
            return true;
        }
        k -= puntos;
    }
    return false;
}

bool TRuta::Retorna_Val_Campo_Punto(int id, int i, int k, TValCampo& v, bool unidades_base, bool con_unidad)
{
    if (k == 0) return Retorna_Val_Campo_Baliza(i, id, v, unidades_base, con_unidad);
    // Vertices carry nothing but an altitude, so any other field fails on them.
    if (id != 6 || !Existe_Baliza(i)) return false;
    const TPolilineaCoords* g = Retorna_Baliza(i).polilinea_tramo.get();
    if (!g || !g->puntos.Existe(k - 1) || g->Altitud(k - 1) <= Altitud_Minima) return false;
    v.texto = "";
    v.valor = g->Altitud(k - 1);
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

bool TRuta::Hay_Altitudes()
{
    return !ruta_carretera;
}

bool TRuta::Tiene_Ruta_Carretera()
{
    return ruta_carretera != nullptr;
}

bool TRuta::Tiempo_Tramo(int tramo, double distancia, double& segundos_tramo, TDifTemps& tiempo)
{
    if (!ruta_carretera) return false;
    const auto& r = ruta_carretera->puntos;
    // The next record must exist too, so the last one gives no time.
    if (!r.Existe(tramo) || !r.Existe(tramo + 1)) return false;
    double t = 0;
    // The result is the time left to the end of the route: distancia at this record's speed plus
    // the times of all later records. With times 60, 120 and 30, leg 0, 500 m left and a speed of
    // 10, it is 50 + 120 + 30 = 200 s.
    for (int i = tramo + 1; i < r.Num(); i++)
        if (r.Existe(i)) t += r.Elem(i).tiempo;
    segundos_tramo = distancia / r.Elem(tramo).velocidad;
    tiempo = TDifTemps(t + segundos_tramo);
    return true;
}

// Waypoint i + 1 has to exist, which Distancia_Entre_Balizas ensures by stopping short of the last
// one.
double TRuta::Longitud_Tramo(int i)
{
    const TBaliza& b = Retorna_Baliza(i);
    double l;
    // A road route without a record for the leg counts it straight.
    if (ruta_carretera && ruta_carretera->puntos.Existe(i))
        l = ruta_carretera->puntos.Elem(i).distancia;
    else
        l = b.coord.Distancia(Retorna_Baliza(i + 1).coord, 1);
    // The longer figure wins. A road record of 950 m with a geometry of 1000 m counts 1000; with a
    // geometry of 900 m it stays 950.
    if (b.polilinea_tramo && b.polilinea_tramo->longitud > l) l = b.polilinea_tramo->longitud;
    return l;
}

double TRuta::Distancia_Entre_Balizas(int a, int b)
{
    const int ultima = Num_Balizas() - 1;
    // Bounds outside the route are pulled in, and an empty or reversed range gives 0, so callers
    // may pass Num_Balizas() - 1 for an empty route.
    if (b > ultima) b = ultima;
    if (a < 0) a = 0;
    double d = 0;
    for (int i = a; i < b; i++) d += Longitud_Tramo(i);
    return d;
}

bool TRuta::Tiene_Geometria()
{
    // The first leg answers for the whole route; Tramo_Tiene_Geometria asks about a given one.
    return Num_Balizas() > 0 && Retorna_Baliza(0).polilinea_tramo != nullptr;
}

bool TRuta::Tramo_Tiene_Geometria(int marca)
{
    return Existe_Baliza(marca) && Retorna_Baliza(marca).polilinea_tramo != nullptr;
}

bool TRuta::Punto_Mas_Cercano(int marca, const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos)
{
    if (!Tramo_Tiene_Geometria(marca)) return false;
    return Retorna_Baliza(marca).polilinea_tramo->Busca_Cercano(posicion, datos);
}

// --- Own operations ---

bool TRuta::Retorna_Val_Campo_Baliza(int i, int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    try {
        if (!Existe_Baliza(i)) return false;
        v.texto = "";
        v.valor = 0;
        v.unidad = 0;
        switch (id) {
        case 6:
            if (!Altitud_Baliza(i, v.valor)) return false;
            break;
        case 1301:
            // The first waypoint has no leg arriving at it, so leg length and bearing have no
            // value there.
            if (i == 0) return false;
            v.valor = Distancia_Entre_Balizas(i - 1, i);
            break;
        case 1302:
            v.valor = Distancia_Desde_Inicio(i);
            break;
        case 1303:
            if (i == 0) return false;
            v.valor = Rumbo_Tramo(i);
            break;
        case 1304:
            v.valor = i + 1;
            v.texto << (i + 1);
            return false;
        case 1305:
            v.texto = Retorna_Baliza(i).nombre;
            return true;
        case 1307: {
            double a0, a1;
            if (i > 0 && Altitud_Baliza(i - 1, a0) && Altitud_Baliza(i, a1)) {
                // Gives the distance travelled per metre of climb, negative when descending.
                // Altitudes of 100.9 and 150.2 are cut to 100 and 150, so 1000 m gives 20. A
                // difference of 1 m or less leaves 0, which also avoids dividing by zero.
                const double desnivel = std::trunc(a1) - std::trunc(a0);
                if (std::fabs(desnivel) > 1) v.valor = Distancia_Entre_Balizas(i - 1, i) / desnivel;
            }
            break;
        }
        default:
            v.texto = "Internal Error";
            // Fields that do not depend on the position in the route are answered by the waypoint
            // itself.
            return Retorna_Baliza(i).Retorna_Val_Campo_Global(id, v, unidades_base, con_unidad);
        }
        Formatea_Val_Campo(id, v, unidades_base, con_unidad);
        return true;
    } catch (...) {
        v.texto = "Undef. error in TRuta::Retorna_Val_Campo_Baliza";
        return false;
    }
}

void TRuta::Invierte()
{
    const int n = Num_Balizas();
    if (n == 0) return;
    // No leg leaves the last waypoint, so anything it holds is dropped to make room for the leg
    // that moves there.
    Retorna_Baliza(n - 1).Borra_Polilinea_Tramo();
    // A leg belongs to the waypoint it leaves, which after the reversal is its old far end. For A,
    // B, C, leg B-C goes reversed to C, then A-B to B, and once swapped the list reads C, B, A.
    // Going down from the end, each receiver has already given its own leg away.
    for (int i = n - 2; i >= 0; i--) {
        std::unique_ptr<TPolilineaCoords> g = std::move(Retorna_Baliza(i).polilinea_tramo);
        if (g) g->Invierte();
        Retorna_Baliza(i + 1).polilinea_tramo = std::move(g);
    }
    for (int i = 0, j = n - 1; i < j; i++, j--) balizas.Intercambia(i, j);
    Marca_Modificado();
}

void TRuta::Intercambia_Balizas(int p, int q)
{
    if (p == q || !Existe_Baliza(p) || !Existe_Baliza(q)) return;
    const int a = std::min(p, q), b = std::max(p, q);
    // Legs that touch either waypoint lose their end. Swapping 1 and 4 drops the geometry of legs
    // 0, 1, 3 and 4, while leg 2, between unmoved waypoints, survives.
    if (Existe_Baliza(a - 1)) Retorna_Baliza(a - 1).Borra_Polilinea_Tramo();
    if (Existe_Baliza(b + 1)) Retorna_Baliza(b).Borra_Polilinea_Tramo();
    // Between neighbours the shared leg keeps its ends, so it is reversed and handed to b, which
    // will come first after the swap.
    if (b == a + 1) {
        std::unique_ptr<TPolilineaCoords> g = std::move(Retorna_Baliza(a).polilinea_tramo);
        if (g) g->Invierte();
        Retorna_Baliza(b).polilinea_tramo = std::move(g);
    } else {
        Retorna_Baliza(a).Borra_Polilinea_Tramo();
        Retorna_Baliza(b - 1).Borra_Polilinea_Tramo();
    }
    balizas.Intercambia(a, b);
}

void TRuta::Borra_Baliza(int i)
{
    if (!Existe_Baliza(i)) return;
    Borra(i);
    // The removed waypoint's own leg goes with it. The leg before it still leads to the vanished
    // place, so its geometry goes too, and the route runs straight there.
    if (Existe_Baliza(i - 1)) Retorna_Baliza(i - 1).Borra_Polilinea_Tramo();
}

// Unlike setting field 1204, this recolours the legs without marking the route as modified.
void TRuta::Asigna_Color(uint32_t color)
{
    Color_Ruta = color;
    Aplica_Estilo_Tramos();
}

// Each leg carries its own copy of the style, so whatever changes the route's colour or widths has
// to call this for the legs to show it.
void TRuta::Aplica_Estilo_Tramos()
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i) || !Retorna_Baliza(i).polilinea_tramo) continue;
        TPolilineaCoords& g = *Retorna_Baliza(i).polilinea_tramo;
        g.Crea_Atributos();
        g.atributos->color_linea = Color_Ruta;
        g.atributos->ancho_pixels = ancho_linea;
        g.atributos->ancho_metros = ancho_real;
    }
}

double TRuta::Rumbo_Tramo(int i) const
{
    // The bearing is that of the leg arriving at i, in radians; 0 also stands for no such leg.
    if (i <= 0 || !Existe_Baliza(i)) return 0;
    return Retorna_Baliza(i - 1).coord.Rumbo(Retorna_Baliza(i).coord);
}

double TRuta::Area() const
{
    const int n = Num_Balizas();
    if (n == 0) return 0;
    TPuntoUTM anterior;
    // Starting from the last waypoint adds the side that closes the figure.
    Retorna_Baliza(n - 1).coord.Get_UTM(anterior, -1);
    double suma = 0;
    for (int i = 0; i < n; i++) {
        TPuntoUTM u;
        Retorna_Baliza(i).coord.Get_UTM(u, -1);
        // Sums the trapezoids between each side and the x axis. For (0,0), (0,10), (10,10), (10,0)
        // the terms are 0, 0, 100 and 0; the same square taken the other way round gives -100.
        suma += (u.y + anterior.y) / 2 * (u.x - anterior.x);
        anterior = u;
    }
    return suma * Factor_UTM * Factor_UTM;
}

double TRuta::Distancia_FAI()
{
    double d = Retorna_Distancia_Total();
    const int n = Num_Balizas();
    // The ends lose their radius once and the turnpoints twice, on the way in and on the way out.
    // Radii of 2500, 400, 400 and 2500 take off 2500 + 800 + 800 + 2500 = 6600 m.
    for (int i = 0; i < n; i++) d -= Retorna_Baliza(i).radio * (i == 0 || i == n - 1 ? 1 : 2);
    return d;
}

bool TRuta::Altitud_Baliza(int i, double& altitud) const
{
    // When it answers false, altitud is left as it was, so callers must test the result before
    // using it.
    if (!Existe_Baliza(i) || !Retorna_Baliza(i).Tiene_Altitud()) return false;
    altitud = Retorna_Baliza(i).altitud;
    return true;
}

bool TRuta::Alguna_Altitud() const
{
    double a;
    for (int i = 0; i < Num_Balizas(); i++)
        if (Altitud_Baliza(i, a)) return true;
    return false;
}

double TRuta::Altura_Maxima() const
{
    // Without altitudes the answer is 0, the same as at sea level, so the field code asks
    // Alguna_Altitud first. Altura_Minima works alike.
    double maxima = 0;
    bool alguna = false;
    for (int i = 0; i < Num_Balizas(); i++) {
        double a;
        if (Altitud_Baliza(i, a) && (!alguna || a > maxima)) maxima = a, alguna = true;
    }
    return maxima;
}

double TRuta::Altura_Minima() const
{
    double minima = 0;
    bool alguna = false;
    for (int i = 0; i < Num_Balizas(); i++) {
        double a;
        if (Altitud_Baliza(i, a) && (!alguna || a < minima)) minima = a, alguna = true;
    }
    return minima;
}

double TRuta::Desnivel_Acumulado() const
{
    double suma = 0;
    for (int i = 1; i < Num_Balizas(); i++) {
        double a0, a1;
        // Only climbs between neighbours that both have an altitude count. 100, 150, 120, 180
        // gives 50 + 60 = 110, but 100, unknown, 300 gives 0.
        if (Altitud_Baliza(i - 1, a0) && Altitud_Baliza(i, a1) && a1 > a0) suma += a1 - a0;
    }
    return suma;
}

void TRuta::Copia(const TRuta& o)
{
    // Copying onto itself would empty the source at the next step.
    if (&o == this) return;
    Vacia();
    fichero = o.fichero;
    num_ruta = o.num_ruta;
    // Comes after the file name is copied, because Marca_Modificado gives a nameless route a new
    // one. There are no waypoints yet, so its start and triangle handling is skipped.
    if (const_cast<TRuta&>(o).Esta_Modificado()) Marca_Modificado();
    TLoteBalizas lote(*this);
    for (int i = o.Primera_Baliza(); i < o.Num_Balizas(); i++) {
        if (!o.Existe_Baliza(i)) continue;
        auto b = std::make_unique<TBaliza>(this);
        b->Copia(o.Retorna_Baliza(i));
        lote.Anyade(std::move(b));
    }
}

void TRuta::Anyade_Punto(const TPuntoCoord& posicion, const char* nombre)
{
    TBaliza* b = Nueva_Baliza(posicion);
    if (nombre) b->nombre = nombre;
    Anyadir_Baliza(b, -1, true);
}

void TRuta::Nombra_Baliza(TBaliza& baliza)
{
    if (baliza.nombre.Es_Vacia()) Nombre_Baliza_Defecto(baliza, "r");
}

// The waypoint returned has no owner yet; the callers here hand it to Anyadir_Baliza.
TBaliza* TRuta::Nueva_Baliza(const TPuntoCoord& posicion)
{
    auto* b = new TBaliza(this);
    b->coord = posicion;
    Nombre_Baliza_Defecto(*b, "r");
    const DString simbolo(Config_Base().Simbolo_WP_Ruta.Valor());
    // With no symbol configured the waypoint keeps the one it was created with.
    if (!simbolo.Es_Vacia()) b->simbolo = simbolo;
    return b;
}

// Takes ownership of g in every case: without a waypoint at i it is deleted, and a null g just
// clears the leg.
void TRuta::Asigna_Polilinea_Tramo(TPolilineaCoords* g, int i)
{
    if (!Existe_Baliza(i)) {
        delete g;
        return;
    }
    TBaliza& b = Retorna_Baliza(i);
    b.polilinea_tramo.reset(g);
    if (!g) return;
    g->Pon_Padre(this);
    if (g->puntos.Num() > 1 && b.coord.Distancia(g->puntos.Elem(0), 1) > Primer_Vertice_Separado) {
        // The altitudes stay one per vertex: the new first vertex takes the waypoint's.
        if (g->altitudes.size() == size_t(g->puntos.Num()))
            g->altitudes.insert(g->altitudes.begin(),
                                float(b.Tiene_Altitud() ? b.altitud : Sin_Altitud_Polilinea));
        g->puntos.Anyadir(new TPuntoCoord(b.coord), 0);
        g->Borra_Proyectados();
    }
    g->Calcula_Extremos();
    g->tipo = Polilinea_Linea;
    g->Crea_Atributos();
    g->atributos->ancho_pixels = ancho_linea;
    g->atributos->ancho_metros = ancho_real;
    g->atributos->color_linea = Color_Ruta;
    // Done last so that it includes an added first vertex; Longitud_Tramo and Distancia_Punto read
    // this length.
    g->Calcula_Longitud();
}

TPolilineaCoords& TRuta::Polilinea_Perfil()
{
    // Created on first use and kept by the route, so the reference holds until the route lets go
    // of its profile.
    if (!perfil) perfil = std::make_unique<TPolilineaCoords>(this);
    return *perfil;
}

void TRuta::Intercambia(TRuta& otra)
{
    Intercambia_Listas(otra);
    // Road records match waypoints by index, so they have to change sides along with the lists.
    std::swap(ruta_carretera, otra.ruta_carretera);
}

DString TRuta::Nombre_Ruta() const
{
    return fichero.Nombre_Sin_Ext();
}

bool TRuta::Toma_Rutas_Leidas(VectorP<TRuta>& leidas, DString& error)
{
    // Saved now because Copia overwrites this route's file name with that of the route read.
    const TStringNomFitx origen = fichero;
    // Routes without waypoints are dropped, from the end backwards so that the indexes still to
    // visit hold. If none remains, this route is left unchanged.
    for (int i = leidas.Num() - 1; i >= 0; i--)
        if (leidas.Existe(i) && leidas.Elem(i).Num_Balizas() == 0) leidas.Borra(i);
    if (leidas.Num() == 0) {
        error = "There are no routes in this file";
        return false;
    }
    Copia(leidas.Elem(0));
    fichero_origen = origen;
    leidas.Borra(0);
    if (leidas.Num() == 0) return true;
    if (!subrutas) subrutas = std::make_unique<VectorP<TRuta>>(10, 10, true);
    while (leidas.Num() > 0) {
        // The address is taken before Quita removes the entry without deleting it, unlike Borra.
        // Ownership thus passes from the list read to subrutas.
        TRuta* r = &leidas.Elem(0);
        leidas.Quita(0);
        r->fichero_origen = origen;
        subrutas->Inserta(r);
    }
    return true;
}
