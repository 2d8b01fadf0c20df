#pragma once
// Point reduction: thins a track (or a polyline's positions) to about a target
// number of points while keeping its shape. Near duplicates go first; then each
// step removes the points where the heading changes least and then those whose
// legs are shortest, never two neighbours at once and never a point carrying
// attachments or segment data while that is possible.

#include "coords/Punto_utm.h"

#include <cstdint>
#include <utility>
#include <vector>

class TPolilineaCoords;
class TPuntoCoord;
class TVolGPS;

// The positions of a selection sort of the values, largest first: each step swaps
// the leftmost largest of the rest into the next place. Equal values therefore come
// out in the order those swaps leave them, which the reduction's choices follow.
std::vector<int> Orden_Seleccion(const std::vector<double>& valores);
// Its working arrays, kept by a caller that sorts again and again: not allocated,
// nor their pages touched anew, each time.
struct TTrabajoOrden {
    std::vector<std::pair<uint64_t, int>> claves, otras;
    std::vector<std::pair<double, int>> orden;
    std::vector<int> lugar;
    std::vector<size_t> cuentas;
};
void Orden_Seleccion(const std::vector<double>& valores, std::vector<int>& orden, TTrabajoOrden& trabajo);

// The points to reduce: a track's, or else a polyline's (never protected).
struct Fuente_Reduccion {
    bool Protege_Puntos = true;
    TVolGPS* Track = nullptr;               // not owned
    TPolilineaCoords* Polilinea = nullptr;  // not owned

    int Num() const;
    const TPuntoCoord& Posicion(int i) const;
    // A track's point with attachments or segment data, while protection is on.
    bool Protegido(int i) const;
    // Deletes the flagged points; later ones move down.
    void Quita(const std::vector<char>& borrar);
    // The element is marked modified; a track is recalculated.
    void Termina();
};

// One interior point under review.
struct TPuntReduce {
    int32_t Indice = 0;
    double Giro = 0;            // radians, absolute heading change
    double Longitud_Media = 0;  // metres, mean of the two legs
    bool Borrar = false;
    bool Protegido = false;
    TPuntReduce* Anterior = nullptr;  // not owned
    TPuntReduce* Siguiente = nullptr; // not owned

    bool Borrable() const;
};

class TReductorPuntosTrack {
public:
    explicit TReductorPuntosTrack(Fuente_Reduccion& fuente) : Fuente(fuente) {}

    // False when it stopped before the steps (target below 3, or not below the count).
    // With `quedan` the source is left as it is and quedan gets the indices of the
    // points the reduction keeps, in order.
    bool Reduce(int objetivo, std::vector<int32_t>* quedan = nullptr);

private:
    // The points not flagged, with their UTM positions and protection, once a
    // reduction.
    void Prepara_Puntos(const std::vector<char>& borrar);
    // The source without the points the steps removed.
    void Quita_De_Fuente();
    void Calcula_Puntos();
    void Ordena_Por_Giro();
    void Ordena_Por_Longitud();
    void Ordena_Por_Indice();
    void Marca_Borrables(int objetivo);
    // Removes the marked points; their number.
    int Quita_Marcados();
    void Ordena_Seleccion(double TPuntReduce::*clave);

    Fuente_Reduccion& Fuente;
    // The steps work on these alone; the source loses its points once, at the end.
    std::vector<int32_t> Indices;       // of the points left in the source, in order
    std::vector<TPuntoUTM> Utm;         // of the points left, in their order
    std::vector<char> Protegidos;       // likewise
    // Of each leg between points left: a step leaves most legs as they were.
    std::vector<double> Direcciones;
    std::vector<double> Largos;
    std::vector<char> Piernas_Hechas;   // whether the leg's two are computed
    std::vector<TPuntReduce> Registros; // in index order; the records' own storage
    std::vector<TPuntReduce*> Lista;    // the review list in its current order
    // The sorts' arrays, kept across steps.
    std::vector<double> Valores;
    std::vector<int> Orden;
    std::vector<TPuntReduce*> Ordenada;
    TTrabajoOrden Trabajo;
};
