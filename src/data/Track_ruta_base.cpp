/*
 * Follows a position along a chain of marks and supplies default answers to the queries about
 * points, times and distances. The caller keeps the state between calls: progreso is negative
 * before the start, and afterwards its whole part is the current leg and its fraction the place
 * within it. Avanza_Posicion updates it either by matching the drawn geometry of the legs or,
 * without geometry, by testing whether the next mark has been reached. The marks are read through
 * Elemento_Balizas, which starts as the object itself.
 */
#include "data/Track_ruta_base.h"

#include "base/Config_base.h"
#include "base/Segmentos.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "data/Polilinea_coords.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Radio_Llegada_Minimo = 0.01;
constexpr double Radio_Llegada_Defecto = 400;
// Closer than this to the next mark counts as passed, whatever side it lies on.
constexpr double Paso_Seguro = 20;
// A matched point this close ends the search of further legs.
constexpr double Distancia_Suficiente = 2;
constexpr double Radio_Geometria = 1000;
constexpr int Tramos_Buscados = 3;
// Below this sine of the turn the legs are taken as straight (no bisector).
constexpr double Giro_Minimo = 0.0001;

// The sign tells on which side of a the vector b lies; the passage test in Avanza_En_Tramos rests
// on it.
double Cruz(const vector2D& a, const vector2D& b)
{
    return a.x * b.y - a.y * b.x;
}

// A zero vector, as from two marks in the same place, comes back unchanged instead of being
// divided by zero.
vector2D Unitario(const vector2D& v)
{
    const double l = std::hypot(v.x, v.y);
    return l > 0 ? vector2D(v.x / l, v.y / l) : v;
}

} // namespace

TTrackRutaBase::TTrackRutaBase(uint8_t tipo, TElementoGPS* padre) : TBalizasBase(tipo, padre), Elemento_Balizas(this)
{
}

int TTrackRutaBase::Num_Puntos()
{
    return 0;
}

int TTrackRutaBase::Busca_Punto_Hora(const TTempsUTC&, bool)
{
    return -1;
}

bool TTrackRutaBase::Existe_Punto(int)
{
    return false;
}

bool TTrackRutaBase::Rango_Campo(int, double&, double&, bool, int, int)
{
    return false;
}

bool TTrackRutaBase::Horas_No_Validas()
{
    return true;
}

TTempsLocal TTrackRutaBase::Hora_Local_Punto(int)
{
    return TTempsLocal();
}

TTempsUTC TTrackRutaBase::Hora_Punto(int)
{
    return TTempsUTC();
}

TTempsUTC TTrackRutaBase::Hora_Punto_Elemento(TTrackRutaBase* elemento, int, int indice)
{
    return (elemento ? elemento : this)->Hora_Punto(indice);
}

double TTrackRutaBase::Retorna_Distancia_Total()
{
    return 0;
}

double TTrackRutaBase::Distancia_Punto(int)
{
    return 0;
}

double TTrackRutaBase::Distancia_Punto_Tramo(int, int vertice)
{
    return Distancia_Punto(vertice);
}

const char* TTrackRutaBase::Nombre_Tramo_Punto(int)
{
    return nullptr;
}

bool TTrackRutaBase::Hay_Tramos_Con_Nombre()
{
    return true;
}

int TTrackRutaBase::Busca_Punto_Distancia(double)
{
    return -1;
}

bool TTrackRutaBase::Descompone_Indice(int, int&, int&)
{
    return false;
}

bool TTrackRutaBase::Retorna_Val_Campo_Punto(int, int, int, TValCampo&, bool, bool)
{
    return false;
}

bool TTrackRutaBase::Hay_Altitudes()
{
    return true;
}

bool TTrackRutaBase::Tiene_Ruta_Carretera()
{
    return false;
}

bool TTrackRutaBase::Tiempo_Tramo(int, double, double&, TDifTemps&)
{
    return false;
}

// Measured through Distancia_Entre_Balizas, so a class that overrides that method changes this one
// and Distancia_Hasta_Final with it.
double TTrackRutaBase::Distancia_Desde_Inicio(int marca)
{
    return Distancia_Entre_Balizas(0, marca);
}

double TTrackRutaBase::Distancia_Entre_Balizas(int, int)
{
    return 33.0;
}

double TTrackRutaBase::Distancia_Hasta_Final(int marca)
{
    return Distancia_Entre_Balizas(marca, Elemento_Balizas->Num_Balizas() - 1);
}

bool TTrackRutaBase::Tiene_Geometria()
{
    return true;
}

bool TTrackRutaBase::Tramo_Tiene_Geometria(int)
{
    return true;
}

// Gives the line through mark a that has to be crossed to pass it: square to the only leg at the
// first and last mark, the bisector of the two legs at the others. Needs two marks at least.
bool TTrackRutaBase::Linea_Paso_Baliza(int a, TSegmento2D& linea)
{
    TBalizasBase& m = *Elemento_Balizas;
    const int n = m.Num_Balizas();
    if (n < 2 || !m.Existe_Baliza(a)) return false;
    const TPuntoCoord& c = m.Retorna_Baliza(a).coord;
    TPuntoUTM u;
    c.Get_UTM(u, -1);
    // Vectors from the mark, in its zone.
    auto desde = [&](int k) {
        vector2D v(0, 0);
        if (m.Existe_Baliza(k)) c.Vector_Metros(m.Retorna_Baliza(k).coord, v);
        return v;
    };
    vector2D direccion;
    if (a == 0) {
        direccion = (vector2D(0, 0) - desde(1)).Perpendicular();
    } else if (a == n - 1) {
        direccion = (vector2D(0, 0) - desde(a - 1)).Perpendicular();
    } else {
        const vector2D de_anterior = Unitario(vector2D(0, 0) - desde(a - 1));
        const vector2D de_siguiente = Unitario(vector2D(0, 0) - desde(a + 1));
        // Either way of turning takes the bisector; legs in one line (opposite
        // vectors, whose sum vanishes) take the normal of the leg that arrives.
        const double giro = std::asin(std::clamp(Cruz(de_anterior, de_siguiente), -1.0, 1.0));
        // With the previous mark to the west and the next to the north, the unit vectors are (1,0)
        // and (0,-1); their sum (1,-1) runs along the bisector of the corner. Unit length matters,
        // as otherwise the longer leg would pull the line towards itself.
        direccion = std::fabs(giro) >= Giro_Minimo ? de_anterior + de_siguiente : de_anterior.Perpendicular();
    }
    linea = TSegmento2D::Desde_Direccion(vector2D(u.x, u.y), direccion);
    return true;
}

bool TTrackRutaBase::Avanza_Posicion(double& progreso, double& distancia, const TPuntoCoord& posicion,
                                     bool& en_geometria, TPuntoCoord& punto, TProyeccion* proyeccion)
{
    if (Elemento_Balizas->Num_Balizas() == 0) return false;
    en_geometria = false;
    if (Tiene_Geometria()) return Avanza_En_Geometria(progreso, distancia, posicion, en_geometria, punto, proyeccion);
    return Avanza_En_Tramos(progreso, distancia, posicion, en_geometria, punto, proyeccion);
}

// Looks for the nearest geometry from the current leg onwards, never behind it, so progress does
// not fall back to an earlier leg. The result is true only when the leg changes; without a match
// the caller's progress, distance and point stay as they were.
bool TTrackRutaBase::Avanza_En_Geometria(double& progreso, double& distancia, const TPuntoCoord& posicion,
                                         bool& en_geometria, TPuntoCoord& punto, TProyeccion* proyeccion)
{
    const int n = Elemento_Balizas->Num_Balizas();
    const int f = progreso < 0 ? 0 : int(progreso);
    bool hallado = false;
    double mejor = 0, progreso_c = 0, distancia_c = 0;
    TPuntoCoord punto_c;
    int limite = f + Tramos_Buscados;
    for (int r = f; r < n && r < limite; r++) {
        TDatosBuscaPolilinea d;
        d.proyeccion = proyeccion;
        d.opciones = Busca_Vertices | Busca_Segmentos | Busca_Punto_Hallado | Busca_Distancia_Recorrida;
        d.radio = Radio_Geometria;
        if (!Tramo_Tiene_Geometria(r) || !Punto_Mas_Cercano(r, posicion, d)) {
            // A leg without geometry or without a match in range does not use up one of the three
            // tries: from leg 2 the limit is 5, and if leg 3 has nothing it becomes 6, so legs 2,
            // 4 and 5 are compared.
            limite++;
            continue;
        }
        const double dd = posicion.Distancia(d.punto, 1);
        if (!hallado || dd < mejor) {
            hallado = true;
            mejor = dd;
            // The half only marks the leg as under way; the exact place is in distancia_c.
            progreso_c = r + 0.5;
            distancia_c = Distancia_Desde_Inicio(r) + d.distancia_recorrida;
            punto_c = d.punto;
        }
        // Stopping here keeps a later leg that passes through the same place from taking over.
        if (dd < Distancia_Suficiente) break;
    }
    if (!hallado) return false;
    progreso = progreso_c;
    distancia = distancia_c;
    punto = punto_c;
    en_geometria = true;
    return int(progreso) != f;
}

bool TTrackRutaBase::Avanza_En_Tramos(double& progreso, double& distancia, const TPuntoCoord& posicion,
                                      bool& en_geometria, TPuntoCoord& punto, TProyeccion* proyeccion)
{
    TBalizasBase& m = *Elemento_Balizas;
    const int n = m.Num_Balizas();
    TConfigBase& cfg = Config_Base();
    const double radio_defecto = cfg.Radio_Default_Balizas_Ruta;
    // The mark to reach: 0 before the start, 4 at a progress of 3.4. Its own radius is used first,
    // then the configured one, then 400.
    const int siguiente = (progreso < 0 ? -1 : int(progreso)) + 1;
    double radio = m.Existe_Baliza(siguiente) ? m.Retorna_Baliza(siguiente).radio : 0;
    if (radio <= Radio_Llegada_Minimo) radio = radio_defecto;
    if (radio <= Radio_Llegada_Minimo) radio = Radio_Llegada_Defecto;

    // Not started: starting within the radius of the first mark ends the step.
    if (progreso < 0) {
        const bool empieza = posicion.Distancia(m.Retorna_Baliza(0).coord, 1) < radio;
        progreso = distancia = empieza ? 0.001 : -1;
        return empieza;
    }
    bool respuesta = false;
    const int algoritmo = cfg.Algoritmo_Rutas;
    if (algoritmo == 2) {
        // Algorithm 2 lets the user join further on or go back: at progress 1.4, a position within
        // a tenth of the default radius of mark 5 sets progress to 4, which makes 5 the next mark.
        // The current and next marks are left to the normal steps.
        const int k = m.Baliza_Mas_Cercana(posicion);
        const int actual = int(progreso);
        if (k > 0 && k != actual && k != actual + 1 &&
            posicion.Distancia(m.Retorna_Baliza(k).coord, 1) < radio_defecto / 10)
            progreso = k - 1;
    }
    int f = int(progreso);
    // With n marks the last leg is n - 2, so from the last mark on there is nothing to advance to.
    if (f >= n - 1) return false;
    const int destino = f + 1;
    const double d = posicion.Distancia(m.Retorna_Baliza(destino).coord, 1);
    if (d < radio) {
        // Algorithm 0 is content with entering the radius; the others also want the mark passed,
        // by coming very close or by crossing its line.
        if (algoritmo == 0) {
            progreso = destino + 0.001;
            return true;
        }
        bool cruzada = d < Paso_Seguro;
        TSegmento2D linea;
        if (!cruzada && Linea_Paso_Baliza(destino, linea)) {
            const TPuntoCoord& c = m.Retorna_Baliza(destino).coord;
            vector2D anterior, aqui;
            c.Vector_Metros(m.Retorna_Baliza(f).coord, anterior);
            c.Vector_Metros(posicion, aqui);
            const double lado_anterior = Cruz(linea.direccion, anterior);
            const double lado_aqui = Cruz(linea.direccion, aqui);
            // Crossed when the position and the mark left behind lie on opposite sides of the
            // line, whichever way the line points.
            cruzada = (lado_anterior < 0) != (lado_aqui < 0);
        }
        if (cruzada) {
            f = destino;
            progreso = f + 0.001;
            distancia = Distancia_Desde_Inicio(f);
            respuesta = true;
        }
    }
    if (Tramo_Tiene_Geometria(f)) {
        TDatosBuscaPolilinea datos;
        datos.proyeccion = proyeccion;
        datos.opciones = Busca_Segmentos | Busca_Punto_Hallado | Busca_Distancia_Recorrida;
        datos.radio = Radio_Geometria;
        if (Punto_Mas_Cercano(f, posicion, datos) && (datos.vertice_real >= 0 || datos.tramo >= 0)) {
            progreso = f + 0.5;
            distancia = Distancia_Desde_Inicio(f) + datos.distancia_recorrida;
            en_geometria = true;
            punto = datos.punto;
            return respuesta;
        }
    }
    const double tramo = Distancia_Entre_Balizas(f, destino);
    // Progress comes from the straight distance still to go: on leg 2, 1000 m long with 250 m
    // left, 750 m are done and progreso is 2.7501. Farther from the mark than the leg is long, the
    // part done is held at 0.
    const double hecho = std::max(0.0, tramo - d);
    progreso = f + (tramo > 0.001 ? hecho / tramo : 0) + 0.0001;
    distancia = Distancia_Desde_Inicio(f) + hecho;
    return respuesta;
}
