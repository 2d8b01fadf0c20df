// The contest claim of a flight: preparing it from the track, searching and scoring
// its route under the contest rules, and describing the result.

#include "flight/Olc.h"

#include "app/settings/Config.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "base/Reloj_tierra.h"
#include "coords/Punt_coords.h"
#include "coords/Unidades.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <strings.h>

namespace {

// Lines of the contest section.
enum : int {
    Linea_Triangulo = 11, Linea_Triangulo_FAI = 12, Linea_Libre_5 = 13, Linea_Tipo_Ruta = 14,
    Linea_Despegue = 18, Linea_Aterrizaje_Pos = 19, Linea_Aterrizaje = 20, Linea_Baliza_Inicio = 21,
    Linea_Baliza = 22, Linea_Baliza_Fin = 23, Linea_Distancia_Libre = 24, Linea_Distancia_Puntuada = 25,
    Linea_Puntos = 26, Linea_Triangulo_Recorrido = 27, Linea_No_Triangulo = 28, Linea_No_FAI = 29,
    Linea_Cierre = 34, Linea_No_Cerrado = 35, Linea_Cerrado = 36, Linea_Libre_2 = 38, Linea_Libre_3 = 39,
    Linea_Libre_4 = 40, Linea_Ida_Vuelta = 41, Linea_Cuadrilatero = 42, Linea_Libre_6 = 43,
};
// Line of the general section before a course distance.
constexpr int Linea_Distancia_GPS = 7;
// Days from 1 January 1601 to the day 0 of the date values, 30 December 1899.
constexpr int Dias_1601_a_1899 = 109205;
// Data fields of the source element.
constexpr int Campo_Nombre = 502, Campo_Apellido = 503, Campo_Nacimiento = 518;
// Closing within 3 km closes a course of the French cup.
constexpr double Cierre_Maximo_Cfd = 3000.0;
// A claim's waypoint lies on its track point within this: an IGC file rounds both
// to a thousandth of a minute (under 2 m).
constexpr double Tolerancia_Punto_Claim = 5.0;
// Line of the contest section before the declared task.
constexpr int Linea_Tarea_Declarada = 48;

struct TFactores {
    double libre, plano, fai;
};
// Points are scored metres times these factors: 50 km of FAI triangle give 50000 * 1.4 = 70000
// under the French rule and 50000 * 2.0 = 100000 under the others.
TFactores Factores(int regla) { return regla == Regla_Cfd ? TFactores{1.0, 1.2, 1.4} : TFactores{1.5, 1.75, 2.0}; }

// Relies on the free kinds being neighbours in the enumeration, from Ruta_Olc_Libre_5 to
// Ruta_Olc_Libre_4; a kind added between them would be scored as free.
bool Es_Libre(int tipo) { return tipo >= Ruta_Olc_Libre_5 && tipo <= Ruta_Olc_Libre_4; }

// Points per metre of a kind's scored distance.
double Factor_Tipo(const TFactores& f, int tipo)
{
    return tipo == Ruta_Olc_Triangulo_FAI ? f.fai : Es_Libre(tipo) ? f.libre : f.plano;
}

// The claim route is what the search or the track gave, no file of the user's:
// nothing asks to save it, and saving it asks for a name.
void Sin_Fichero(TRuta& ruta)
{
    ruta.Marca_Guardado();
    ruta.Pon_Flag(Flag_Nuevo, true);
}

// The kinds whose search writes n waypoints; more than 6 waypoints read as a free
// distance.
std::vector<int> Tipos_De_Balizas(int n)
{
    switch (n) {
    case 2: return {Ruta_Olc_Libre_2};
    case 3: return {Ruta_Olc_Libre_3};
    case 4: return {Ruta_Olc_Libre_4, Ruta_Olc_Ida_Vuelta};
    case 5: return {Ruta_Olc_Triangulo, Ruta_Olc_Triangulo_FAI, Ruta_Olc_Libre_5};
    case 6: return {Ruta_Olc_Libre_6, Ruta_Olc_Cuadrilatero};
    default: return {Ruta_Olc_Libre_5};
    }
}

// Waypoints a closed kind's search writes.
int Balizas_Cerradas(int tipo)
{
    // A start and an end besides the turning points: 2 + 2 for the out and return, 3 + 2 for
    // triangles, 4 + 2 for the quadrilateral.
    return tipo == Ruta_Olc_Ida_Vuelta ? 4 : tipo == Ruta_Olc_Cuadrilatero ? 6 : 5;
}

// The first character is the class code and the name starts at the third. Codigo_Clase and
// Nombres_Clases depend on this layout, so a code has to stay one digit.
const char* const Clases_Veleros[] = {"0 Unknown",  "1 PW5",      "2 Club",          "3 standard",
                                      "4 15-meter", "5 18-meter", "6 Double Sitter", "7 Open"};
const char* const Clases_Parapente[] = {"1 HG Flexible Wing", "2 HG Rigid Wing",    "3 Paraglider",
                                        "3 Paraglider Open",  "4 Paraglider Sport", "5 Paraglider Tandem"};

DString Texto_Metros(double metros, bool con_unidad)
{
    TEnumUnidades unidad;
    DString t;
    Texto_Distancia(metros, unidad, t, false, 0, con_unidad);
    return t;
}

double Metros_Elipsoide(const TPuntoCoord& a, const TPuntoCoord& b)
{
    TPuntoGrados ga, gb;
    a.Get_Grados(ga);
    b.Get_Grados(gb);
    return ga.Distancia_Elipsoide(gb);
}

DString Texto_Campo(TElementoGPS& e, int id)
{
    TValCampo v;
    if (!e.Retorna_Val_Campo_Global(id, v, true, false)) return DString();
    return v.texto;
}

} // namespace

// Tells whether a route lies on this track in flying order, and gives the track point of each
// waypoint. indices needs room for Max_Indices_Ruta entries and may be partly written when the
// result is false, which is why Inicializa passes a local array.
bool Indices_Ruta_En_Track(const TVolGPS& track, const TRuta& ruta, int* indices)
{
    const int n = ruta.Num_Balizas();
    if (n < 2 || n > Max_Indices_Ruta) return false;
    // Each waypoint is the nearest point from the previous waypoint's on: a slow
    // flight has several points within the tolerance, and may pass a place again.
    int desde = 0;
    for (int k = 0; k < n; k++) {
        if (!ruta.Existe_Baliza(k)) return false;
        const TPuntoCoord& b = ruta.Retorna_Baliza(k).coord;
        double menor = Tolerancia_Punto_Claim;
        int hallado = -1;
        // A distance of exactly 5 m still counts; after a first hit only a smaller one replaces
        // it. Distances of 6, 4, 3 and 3 choose the third point, the earlier of the equal ones.
        for (int i = desde; i < track.Num(); i++)
            if (const double d = b.Distancia(track.Punto(i).Posicion, 1); d <= menor && (hallado < 0 || d < menor)) {
                menor = d;
                hallado = i;
            }
        if (hallado < 0) return false;
        indices[k] = desde = hallado;
    }
    return true;
}

DString Hora_Olc(const TTemps& t)
{
    DString s;
    if (t.Es_Nulo())
        s = "00:00:00";
    else
        t.Hora_a_Texto(s);
    return s;
}

const char* Nombre_Tipo_Ruta_OLC(int tipo)
{
    // Stands in the order of the Ruta_Olc constants, which index it; a new kind needs its line
    // here and a new bound in the test below.
    static const int lineas[] = {Linea_Triangulo, Linea_Triangulo_FAI, Linea_Libre_5,    Linea_Libre_6,
                                 Linea_Libre_2,   Linea_Libre_3,       Linea_Libre_4,    Linea_Ida_Vuelta,
                                 Linea_Cuadrilatero};
    if (tipo < 0 || tipo > Ruta_Olc_Cuadrilatero) return "!!!!!!";
    return IdiomaOLC.Texto(lineas[tipo]);
}

const char* Nombre_Regla_Concurso(int regla)
{
    static const char* const nombres[] = {"DHV, HG/PG OLC", "Gliders OLC", "French CFD"};
    return regla >= 0 && regla < Num_Reglas_Concurso ? nombres[regla] : "";
}

std::vector<DString> Nombres_Clases(int regla)
{
    std::vector<DString> nombres;
    if (regla == Regla_Olc_Parapente)
        for (const char* c : Clases_Parapente) nombres.emplace_back(c + 2);
    else
        for (const char* c : Clases_Veleros) nombres.emplace_back(c + 2);
    return nombres;
}

int TDatosOLC::Codigo_Clase(const char* nombre)
{
    // Case is ignored, and code 3 stands for both Paraglider and Paraglider Open. A name in
    // neither table gives 0, the code of Unknown.
    for (const auto& tabla : {std::span<const char* const>(Clases_Veleros), std::span<const char* const>(Clases_Parapente)})
        for (const char* c : tabla)
            if (strcasecmp(c + 2, nombre) == 0) return c[0] - '0';
    return 0;
}

// Fills the claim from the track, then decides what the track's own route is. A route whose
// waypoints lie on the track in order is taken as a saved claim and scored; any other is kept as
// the declared task, and ruta stays empty for a search. fuente may be null, but ruta must exist
// once the track has two points. A shorter track sets just the two pointers and leaves ruta as it
// came.
void TDatosOLC::Inicializa(TVolGPS* track, TRuta* ruta, TElementoGPS* fuente)
{
    Track = track;
    Ruta = ruta;
    if (!fuente) fuente = track;
    if (!track || track->Num() < 2) return;
    Id_Competicion = track->Id_Competicion;
    Tipo_Ruta = Ruta_Olc_Libre_5;
    std::vector<DString> palabras;
    DString palabra;
    // Words are split at blanks and underscores, and runs of these make no empty words. "A_B C"
    // gives the first name "A B" and the surname "C"; a single word is all first name.
    for (const char c : std::string_view(track->Piloto.c_str())) {
        if (c == '_' || c == ' ') {
            if (!palabra.Es_Vacia()) palabras.push_back(palabra);
            palabra = "";
        } else {
            palabra << c;
        }
    }
    if (!palabra.Es_Vacia()) palabras.push_back(palabra);
    if (palabras.size() >= 2) {
        Nombre = "";
        for (size_t i = 0; i + 1 < palabras.size(); i++) {
            if (i) Nombre += " ";
            Nombre += palabras[i];
        }
        Apellido = palabras.back();
    } else {
        Nombre = track->Piloto;
        Apellido = "";
    }
    Fecha_Nacimiento = ConfigGPS->Default_Birth_Date.Valor_Temps();
    Tipo_Ala = track->Tipo_Ala;
    Despegue = track->Despegue;
    Indice = 100;
    Planeador_Puro = 1;
    Clase = track->Clase_Competicion;
    // Counts whole days and drops the time of day. 1 January 1900 has the date value 2 and gives
    // 109207.
    Dia_Vuelo = int(std::floor(track->Retorna_Hora_Inicio().A_TDateTime().Valor)) + Dias_1601_a_1899;
    Fichero_IGC = track->fichero;
    Fichero_IGC.Cambia_Extension("IGC");
    Hora_Despegue = track->Punto(0).Hora;
    Hora_Aterrizaje = track->Punto(track->Num() - 1).Hora;
    // Fields of the source win over the values from the track and the settings; a birth date that
    // cannot be read leaves the default.
    if (DString t = Texto_Campo(*fuente, Campo_Nombre); !t.Es_Vacia()) Nombre = t;
    if (DString t = Texto_Campo(*fuente, Campo_Apellido); !t.Es_Vacia()) Apellido = t;
    if (DString t = Texto_Campo(*fuente, Campo_Nacimiento); !t.Es_Vacia()) {
        TTemps fecha;
        if (fecha.Lee_Fecha(t.c_str())) Fecha_Nacimiento = fecha;
    }
    ruta->Vacia();
    Distancia_Puntuada = Distancia_Recorrido = Distancia_Cierre = Ratio_Cierre = 0;
    Tarea_Declarada = nullptr;
    std::fill(std::begin(Indices), std::end(Indices), -1);
    if (!track->Ruta || track->Ruta->Num_Balizas() == 0) return;
    int indices[Max_Indices_Ruta];
    if (!Indices_Ruta_En_Track(*track, *track->Ruta, indices)) {
        // Points into the track, so it is valid only as long as the track keeps this route object.
        Tarea_Declarada = track->Ruta.get();
        return;
    }
    ruta->Copia(*track->Ruta);
    Sin_Fichero(*ruta);
    std::copy(std::begin(indices), std::end(indices), std::begin(Indices));
    // The number of waypoints does not settle the kind: four may be a free distance or an out and
    // return. Each candidate is scored on the same route and the highest stays; on a tie, the one
    // listed first.
    int mejor = Tipo_Ruta;
    double mas = -1;
    for (int tipo : Tipos_De_Balizas(ruta->Num_Balizas())) {
        Tipo_Ruta = tipo;
        Calcula_Puntuacion();
        if (Puntos > mas) {
            mas = Puntos;
            mejor = tipo;
        }
    }
    Tipo_Ruta = mejor;
    // Scored again, because the fields hold the last candidate tried.
    Calcula_Puntuacion();
}

bool TDatosOLC::Tiene_Claim_Guardado() const
{
    return Ruta && Ruta->Num_Balizas() > 0;
}

double TDatosOLC::Distancia_Balizas(int i, int j) const
{
    if (!Elipsoide) return Ruta->Distancia_Entre_Balizas(i, j);
    double d = 0;
    // Adds the legs along the route, not the straight line from i to j; directa in
    // Calcula_Puntuacion measures that.
    for (int k = i + 1; k <= j; k++) d += Metros_Elipsoide(Ruta->Retorna_Baliza(k - 1).coord, Ruta->Retorna_Baliza(k).coord);
    return d;
}

TCierreRuta TDatosOLC::Cierre_Regla() const
{
    // These limits mirror the No_Cerrado test of Calcula_Puntuacion and have to change with it.
    // The French rule bounds the gap in metres, the others as a share of the course, and 1e300
    // lifts the bound a rule does not use. The setting is in percent, hence the division.
    if (Regla == Regla_Cfd) return {1e300, Cierre_Maximo_Cfd, false, Elipsoide};
    return {ConfigGPS->Guilty_Triangle_Percent.Valor() / 100.0, 1e300, true, Elipsoide};
}

// Replaces the route with the one found for a single kind, names its waypoints and scores it. mas
// is the score to beat; zero or less searches without a floor. When nothing is found the route is
// empty and Texto_Nula gives the reason.
void TDatosOLC::Optimiza(int tipo, TMonitorProc* monitor, double mas, const TPreparacionRutas* preparada)
{
    Tipo_Ruta = tipo;
    if (monitor) monitor->Texto = Texto_Monitor();
    Ruta->Vacia();
    std::fill(std::begin(Indices), std::end(Indices), -1);
    // The search's score is the scored distance the points come from, summed in
    // another order: a metre below the distance of `mas` points keeps every route
    // that scores more.
    const double piso = mas > 0 ? mas / Factor_Tipo(Factores(Regla), tipo) - 1.0 : 0.0;
    // With 90000 points to beat and a factor of 2.0 the floor is 90000 / 2.0 - 1 = 44999 m.
    // Indices receives the track point of each waypoint, used below and by the scoring.
    Optimiza_Ruta_Track(*Track, *Ruta, tipo, Cierre_Regla(), monitor, Indices, piso, preparada);
    const int n = Ruta->Num_Balizas();
    for (int k = 0; k < n; k++) {
        TBaliza& b = Ruta->Retorna_Baliza(k);
        if (k == 0)
            b.nombre = IdiomaOLC.Texto(Linea_Baliza_Inicio);
        else if (k == n - 1)
            b.nombre = IdiomaOLC.Texto(Linea_Baliza_Fin);
        else
            b.nombre.Formatea("%s%d", IdiomaOLC.Texto(Linea_Baliza), k);
        // The waypoint carries its track point's time and altitude.
        if (k < Max_Indices_Ruta && Track->Existe_Punto(Indices[k])) {
            const TPuntVol& p = Track->Punto(Indices[k]);
            b.fecha = p.Hora;
            b.altitud = p.Retorna_Altitud();
        }
    }
    Sin_Fichero(*Ruta);
    Calcula_Puntuacion();
    // Set after Calcula_Puntuacion, which clears the text.
    if (n == 0) Texto_Nula = IdiomaOLC.Texto(tipo == Ruta_Olc_Triangulo_FAI ? Linea_No_FAI : Linea_No_Triangulo);
}

void TDatosOLC::Optimiza_Automatico(int regla, TMonitorProc* monitor)
{
    Regla = regla;
    // The online contest of hang gliders and paragliders knows triangles and the
    // 5-point free distance; the other rules the 6-point free distance.
    const std::vector<int> tipos = regla == Regla_Olc_Parapente
                                       ? std::vector<int>{Ruta_Olc_Triangulo, Ruta_Olc_Triangulo_FAI, Ruta_Olc_Libre_5}
                                       : std::vector<int>{Ruta_Olc_Libre_6};
    int elegido = tipos.front();
    // Below zero, so the first kind is kept even with no points and there is a route to put back.
    double mas = -1;
    // The best route so far, put back when a later kind scored less.
    TRuta mejor(nullptr);
    int indices[Max_Indices_Ruta];
    // The kinds search the same positions in the same metric.
    const TPreparacionRutas preparada(*Track, Elipsoide);
    for (int tipo : tipos) {
        if (monitor && monitor->Cancelado()) return;
        // A later kind counts only when it scores more than the best so far.
        Optimiza(tipo, monitor, mas, &preparada);
        if (Puntos > mas) {
            mas = Puntos;
            elegido = tipo;
            mejor.Copia(*Ruta);
            std::copy(std::begin(Indices), std::end(Indices), std::begin(indices));
        }
    }
    // When the last kind searched won, its route and scores are still in place. When an earlier
    // one won, its route is copied back and scored again, as the fields hold the last kind's
    // results.
    if (elegido == Tipo_Ruta || (monitor && monitor->Cancelado())) return;
    Tipo_Ruta = elegido;
    Ruta->Copia(mejor);
    Sin_Fichero(*Ruta);
    std::copy(std::begin(indices), std::end(indices), std::begin(Indices));
    Calcula_Puntuacion();
    if (Ruta->Num_Balizas() == 0)
        Texto_Nula = IdiomaOLC.Texto(elegido == Ruta_Olc_Triangulo_FAI ? Linea_No_FAI : Linea_No_Triangulo);
}

// Works out distances, closing and points from the waypoints as they stand, without a search, so
// it must run again after a change of route, kind or rule. Waypoint 0 is the start and the last
// one the end; in the closed kinds the course runs over those between. -1 marks a distance that
// does not apply, and Texto_Descripcion leaves it out.
void TDatosOLC::Calcula_Puntuacion()
{
    Tramos.clear();
    Texto_Nula = "";
    Distancia_Libre = Distancia_Puntuada = Distancia_Recorrido = Distancia_Cierre = Ratio_Cierre = Puntos = 0;
    if (!Ruta || Ruta->Num_Balizas() < 2) return;
    TRuta& r = *Ruta;
    auto tramo = [&](int i, int j) { return Distancia_Balizas(i, j); };
    auto directa = [&](int i, int j) {
        const TPuntoCoord& a = r.Retorna_Baliza(i).coord;
        const TPuntoCoord& b = r.Retorna_Baliza(j).coord;
        return Elipsoide ? Metros_Elipsoide(a, b) : a.Distancia(b, 1);
    };
    double l = 0;
    for (int k = 1; k < r.Num_Balizas(); k++) l += tramo(k - 1, k);
    const bool libre = Es_Libre(Tipo_Ruta);
    // A closed kind on fewer waypoints than its search writes has no course.
    const bool completa = libre || r.Num_Balizas() >= Balizas_Cerradas(Tipo_Ruta);
    double d = -1;
    Distancia_Cierre = -1;
    bool fai = false;
    if (completa && (Tipo_Ruta == Ruta_Olc_Triangulo || Tipo_Ruta == Ruta_Olc_Triangulo_FAI)) {
        Tramos = {tramo(1, 2), tramo(2, 3), directa(1, 3)};
        d = Tramos[0] + Tramos[1] + Tramos[2];
        // Sides of 30, 30 and 40 km pass, since 30 is more than 28% of 100; 25, 35 and 40 km do
        // not.
        fai = *std::min_element(Tramos.begin(), Tramos.end()) >= 0.28 * d;
        Distancia_Cierre = directa(0, 4);
    } else if (completa && Tipo_Ruta == Ruta_Olc_Ida_Vuelta) {
        // The same leg there and back, entered twice so that the description lists both: 20 km
        // give a 40 km course.
        Tramos = {tramo(1, 2), tramo(1, 2)};
        d = 2 * Tramos[0];
        Distancia_Cierre = directa(0, 3);
    } else if (completa && Tipo_Ruta == Ruta_Olc_Cuadrilatero) {
        Tramos = {tramo(1, 2), tramo(2, 3), tramo(3, 4), directa(1, 4)};
        d = Tramos[0] + Tramos[1] + Tramos[2] + Tramos[3];
        Distancia_Cierre = directa(0, 5);
    }
    // The 100 avoids dividing by a missing or zero-length course; read as 10000 percent, it counts
    // as not closed where closing is a share of the course.
    Ratio_Cierre = d > 1 ? Distancia_Cierre / d : 100;
    No_Cerrado = Regla == Regla_Cfd ? Distancia_Cierre > Cierre_Maximo_Cfd
                                    : 100 * Ratio_Cierre > ConfigGPS->Guilty_Triangle_Percent.Valor();
    r.triangulo_concurso = 0;
    const TFactores f = Factores(Regla);
    auto cerrada = [&](double factor) {
        Distancia_Recorrido = d;
        // The French rule scores the whole course and the others take the gap off: 60 km with a 3
        // km gap give 60000 * 1.2 = 72000 or 57000 * 1.75 = 99750 as a flat course.
        Distancia_Puntuada = Regla == Regla_Cfd ? d : d - Distancia_Cierre;
        Puntos = Distancia_Puntuada * factor;
        Distancia_Libre = -1;
        r.triangulo_concurso = 1;
    };
    if (libre) {
        Distancia_Libre = Distancia_Puntuada = l;
        Puntos = l * f.libre;
        Distancia_Recorrido = Ratio_Cierre = Distancia_Cierre = -1;
        // A free route has no course, so the test above can call it not closed; without this line
        // its points would be taken away below.
        No_Cerrado = false;
    } else if (!completa) {
        Texto_Nula = IdiomaOLC.Texto(Linea_No_Triangulo);
        Puntos = 0;
    } else if (Tipo_Ruta == Ruta_Olc_Triangulo_FAI) {
        if (fai && d > 1) {
            cerrada(f.fai);
        } else {
            // A triangle with a side under 28% gets nothing as this kind; scoring it flat is left
            // to Ruta_Olc_Triangulo.
            Texto_Nula = IdiomaOLC.Texto(Linea_No_FAI);
            Distancia_Recorrido = Distancia_Puntuada = Puntos = 0;
            Distancia_Libre = -1;
        }
    } else if (Tipo_Ruta == Ruta_Olc_Triangulo && d <= 1) {
        Texto_Nula = IdiomaOLC.Texto(Linea_No_Triangulo);
    } else {
        cerrada(f.plano);
    }
    // Only the points go; the distances stay so that the description can show how far the course
    // is from closing.
    if (No_Cerrado) Puntos = 0;
    if (Track && Track->Existe_Punto(Indices[0])) Hora_Inicio = Track->Punto(Indices[0]).Hora;
    const int ultima = r.Num_Balizas() - 1;
    if (Track && ultima < Max_Indices_Ruta && Track->Existe_Punto(Indices[ultima]))
        Hora_Fin = Track->Punto(Indices[ultima]).Hora;
}

void TDatosOLC::Anyade_Tarea_Declarada(DString& texto) const
{
    if (!Tarea_Declarada) return;
    TRuta& tarea = const_cast<TRuta&>(*Tarea_Declarada);
    if (!texto.Es_Vacia()) texto << "\r\n";
    texto << IdiomaOLC.Texto(Linea_Tarea_Declarada) << " " << tarea.fichero.c_str() << ", "
          << Texto_Metros(tarea.Retorna_Distancia_Total(), true) << "\r\n";
}

bool TDatosOLC::Texto_Descripcion(DString& texto) const
{
    if (!Texto_Nula.Es_Vacia()) {
        texto = Texto_Nula;
        Anyade_Tarea_Declarada(texto);
        return false;
    }
    if (!Track || Track->Num() == 0) {
        texto = "This track is void!";
        return false;
    }
    const char* const fin = "\r\n";
    texto = "";
    texto << IdiomaOLC.Texto(Linea_Despegue) << " " << Hora_Olc(Hora_Despegue) << fin;
    const int n = Ruta ? Ruta->Num_Balizas() : 0;
    for (int k = 0; k < n; k++) {
        const TBaliza& b = Ruta->Retorna_Baliza(k);
        DString pos;
        b.coord.Texto(pos, false);
        const int i = k < Max_Indices_Ruta ? Indices[k] : -1;
        texto << b.nombre << "\t" << pos << "    " << Hora_Olc(Track->Existe_Punto(i) ? Track->Punto(i).Hora : TTemps());
        if (k > 0) texto << "    \t" << Texto_Metros(Distancia_Balizas(k - 1, k), true);
        texto << fin;
    }
    DString pos;
    Track->Punto(Track->Num() - 1).Posicion.Texto(pos, false);
    texto << IdiomaOLC.Texto(Linea_Aterrizaje_Pos) << pos << fin;
    texto << IdiomaOLC.Texto(Linea_Aterrizaje) << " " << Hora_Olc(Hora_Aterrizaje) << fin;
    const int legs = int(Tramos.size());
    for (int j = 0; j < legs; j++) {
        DString linea;
        // The last leg returns to b1: three legs read b1-b2, b2-b3 and b3-b1.
        linea.Formatea("     Dist. b%d-b%d  ", j + 1, j + 1 < legs ? j + 2 : 1);
        DString pct;
        pct.Formatea("   %.2f%%", Distancia_Recorrido > 0 ? Tramos[size_t(j)] * 100 / Distancia_Recorrido : 0.0);
        texto << linea << Texto_Metros(Tramos[size_t(j)], true) << pct << fin;
    }
    if (Distancia_Libre > 0)
        texto << IdiomaOLC.Texto(Linea_Distancia_Libre) << "\t" << Texto_Metros(Distancia_Libre, true) << fin;
    if (Distancia_Puntuada > 0 && Regla != Regla_Cfd)
        texto << IdiomaOLC.Texto(Linea_Distancia_Puntuada) << "\t" << Texto_Metros(Distancia_Puntuada, true) << fin;
    if (Distancia_Recorrido > 0) {
        texto << (legs == 3 ? IdiomaOLC.Texto(Linea_Triangulo_Recorrido) : IdiomaGPS.Texto(Linea_Distancia_GPS))
              << "\t" << Texto_Metros(Distancia_Recorrido, true) << fin;
        // A gap of up to 1% of the course is not listed. 3 km on 60 km read 5.00% and 3.00 Km.
        if (Ratio_Cierre > 0.01) {
            DString c;
            c.Formatea("\t%.2f%%    %.2f Km", Ratio_Cierre * 100, Distancia_Cierre * 0.001);
            texto << IdiomaOLC.Texto(Linea_Cierre) << c << fin;
        }
        texto << IdiomaOLC.Texto(No_Cerrado ? Linea_No_Cerrado : Linea_Cerrado) << fin;
    }
    if (Puntos >= 0) texto << IdiomaOLC.Texto(Linea_Puntos) << "\t" << Texto_Puntos_Concurso(Puntos) << fin;
    Anyade_Tarea_Declarada(texto);
    return true;
}

// What is stored here comes back through Inicializa: waypoints taken from track points are found
// on the track again, so the route is recognised as a claim. The kind is not written and is chosen
// anew from the number of waypoints and the scores.
void TDatosOLC::Guarda_En_Track(TVolGPS& track) const
{
    if (!track.Ruta) track.Ruta = std::make_unique<TRuta>(nullptr);
    if (Ruta) track.Ruta->Copia(*Ruta);
    track.Piloto = Nombre;
    track.Piloto << " " << Apellido;
    track.Id_Competicion = Id_Competicion;
    track.Tipo_Ala = Tipo_Ala;
    track.Despegue = Despegue;
    track.Clase_Competicion = Clase;
    track.Actualiza_Firma_Tras_Edicion();
    track.Marca_Modificado();
}

DString TDatosOLC::Texto_Monitor() const
{
    if (Regla == Regla_Olc_Veleros) return IdiomaOLC.Texto(Linea_Libre_5);
    if (Regla != Regla_Olc_Parapente && Regla != Regla_Cfd) return "!!!!";
    switch (Tipo_Ruta) {
    case Ruta_Olc_Triangulo:
    case Ruta_Olc_Triangulo_FAI:
    case Ruta_Olc_Libre_5:
    case Ruta_Olc_Cuadrilatero: return Nombre_Tipo_Ruta_OLC(Tipo_Ruta);
    default: return "!!!!";
    }
}

void Claim_Del_Vuelo(TVolGPS& track, TRuta& ruta, TDatosOLC& claim, TMonitorProc* monitor)
{
    claim.Inicializa(&track, &ruta, nullptr);
    // A saved claim is kept and not searched again. The point count goes first, because for a
    // short track Inicializa leaves ruta as it came.
    if (track.Num() < 2 || claim.Tiene_Claim_Guardado()) return;
    claim.Optimiza_Automatico(Regla_Olc_Parapente, monitor);
}

TClaimVuelo Resumen_Claim(const TDatosOLC& claim)
{
    TClaimVuelo r;
    r.tipo = claim.Ruta && claim.Ruta->Num_Balizas() > 0 ? claim.Tipo_Ruta : -1;
    r.regla = claim.Regla;
    // A gap longer than the course makes the scored distance negative: 10 km with a 12 km gap
    // would give -2 km and is reported as 0.
    r.distancia = std::max(0.0, claim.Distancia_Puntuada);
    r.puntos = std::max(0.0, claim.Puntos);
    return r;
}

bool Puntua_Claim_Vuelo(TVolGPS& track, TClaimVuelo& resumen)
{
    if (track.Num() < 2) return false;
    TRelojTierra reloj;
    // claim keeps a pointer to ruta, so ruta is declared first and outlives it; the summary is
    // taken before both end.
    TRuta ruta(nullptr);
    TDatosOLC claim;
    Claim_Del_Vuelo(track, ruta, claim, nullptr);
    resumen = Resumen_Claim(claim);
    return true;
}

void Instala_Claim_Vuelos()
{
    Instala_Servicio_Concurso({&Puntua_Claim_Vuelo});
}
