#pragma once
// TTrackRutaBase: the common base of routes and tracks. Both are seen as one line of
// points divided into legs by marks (the waypoints of the inherited list): the
// number of points, their times and distances, the point at a time or a distance,
// names and field values at a point, the nearest position on a leg; and on that
// view the following of the line by a moving position, which navigation uses.

#include "base/Temps.h"
#include "data/Cjto_balizas.h"

#include <cstdint>

struct TDatosBuscaPolilinea;
class TProyeccion;
class TPuntoCoord;
class TSegmento2D;
class TValCampo;

class TTrackRutaBase : public TBalizasBase {
public:
    // Type code 0 for tracks, 1 for routes.
    TTrackRutaBase(uint8_t tipo, TElementoGPS* padre);

    // The element operation of that name stays visible beside the point form below.
    using TElementoGPS::Retorna_Val_Campo_Punto;

    // --- Virtual operations after those of the element, in their slot order ---
    virtual int Num_Puntos();
    // The first point at or after the time; without `cualquiera`, -1 for a time
    // outside the first and last point times.
    virtual int Busca_Punto_Hora(const TTempsUTC& hora, bool cualquiera);
    virtual bool Existe_Punto(int indice);
    // The smallest and largest value of a field over the points first..last.
    virtual bool Rango_Campo(int id, double& minimo, double& maximo, bool unidades_base, int primero, int ultimo);
    virtual bool Horas_No_Validas();
    virtual TTempsLocal Hora_Local_Punto(int indice);
    virtual TTempsUTC Hora_Punto(int indice);
    virtual TTempsUTC Hora_Punto_Elemento(TTrackRutaBase* elemento, int sin_efecto, int indice);
    virtual double Retorna_Distancia_Total();
    // Metres along the line from its start to the point.
    virtual double Distancia_Punto(int indice);
    // Metres to vertex `vertice` of the leg that starts at mark `tramo`.
    virtual double Distancia_Punto_Tramo(int tramo, int vertice);
    virtual const char* Nombre_Tramo_Punto(int indice);
    virtual bool Hay_Tramos_Con_Nombre();
    // The first point whose distance from the start reaches the distance.
    virtual int Busca_Punto_Distancia(double distancia);
    // A point index as a mark index (in/out: where counting starts) and the vertex
    // within that mark's leg.
    virtual bool Descompone_Indice(int indice, int& elemento, int& sub);
    virtual bool Retorna_Val_Campo_Punto(int id, int elemento, int sub, TValCampo& valor, bool unidades_base,
                                         bool con_unidad);
    virtual bool Hay_Altitudes();
    virtual bool Tiene_Ruta_Carretera();
    // The time still needed from `distancia` metres into leg `tramo` to the end of
    // the line, and the seconds of that stretch of the leg alone.
    virtual bool Tiempo_Tramo(int tramo, double distancia, double& segundos_tramo, TDifTemps& tiempo);
    virtual double Distancia_Desde_Inicio(int marca);
    // Metres along the line between two marks.
    virtual double Distancia_Entre_Balizas(int primera, int segunda);
    virtual double Distancia_Hasta_Final(int marca);
    virtual bool Tiene_Geometria();
    virtual bool Tramo_Tiene_Geometria(int marca);
    // The nearest point or segment of the leg from the mark to the next one.
    virtual bool Punto_Mas_Cercano(int marca, const TPuntoCoord& posicion, TDatosBuscaPolilinea& datos) = 0;

    // Advances a following position. `progreso` is in and out: its whole part the
    // last mark passed, its fraction how far along the next leg; negative until the
    // following starts. `distancia` gets the metres along the line from the first
    // mark; `en_geometria` tells that the position was matched on a leg's points,
    // `punto` then being the matched point. True when a mark was passed (or the
    // following started).
    bool Avanza_Posicion(double& progreso, double& distancia, const TPuntoCoord& posicion, bool& en_geometria,
                         TPuntoCoord& punto, TProyeccion* proyeccion);
    // The line through the mark that counts it as passed, in the mark's UTM zone:
    // across the line at the ends, along the bisector at a turn; false with fewer
    // than two marks.
    bool Linea_Paso_Baliza(int marca, TSegmento2D& linea);

    // The element whose waypoint list holds the marks: the object itself.
    TBalizasBase* Elemento_Balizas;
    uint32_t Color_Ruta = 0;
    void* Dato_Reservado = nullptr;

private:
    bool Avanza_En_Geometria(double& progreso, double& distancia, const TPuntoCoord& posicion,
                             bool& en_geometria, TPuntoCoord& punto, TProyeccion* proyeccion);
    bool Avanza_En_Tramos(double& progreso, double& distancia, const TPuntoCoord& posicion, bool& en_geometria,
                          TPuntoCoord& punto, TProyeccion* proyeccion);
};
