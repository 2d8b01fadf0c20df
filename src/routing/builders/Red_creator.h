#pragma once
// TRedCreator: a road network from the polylines of a vector map whose layers carry
// a routing category. Roads are cut where they share a vertex with another road
// (optionally), their ends within the tolerance are joined into the nodes, and the
// nodes are grouped into cells and written with their links.

#include "routing/builders/Red_creator_base.h"

class DString;

class TExtremoLinea2 : public TExtremoLinea {
public:
    bool Esta_Absorbido() const override { return absorbido; }
    // The other end's roads join this joint; its position is summed in.
    void Absorbe(TExtremoLinea2& otro);

    float suma_lon = 0, suma_lat = 0;
    uint8_t absorbido = 0;
};

class TRedCreator : public TRedCreatorBase {
public:
    // Builds into the network (emptied first) from the polylines of the level (-1:
    // all) of the sets, numbered on across them; tolerance in metres. False with the
    // error text, or with the text left as it was when cancelled during the
    // intersection search.
    bool Crea(const std::vector<TCjtoPolilineasCoords*>& datos, TRedMapa& red, TMonitorProc* monitor, DString& error, int nivel,
              double tolerancia, bool intersecciones, int datum);

    // Nodes per cell; 0: 1000, or 4000 on level 1.
    int limite_celda = 0;

    // Steps 2-4: roads cut at vertices within d of another road's; false when cancelled.
    bool Busca_Intersecciones(TCarreteras& carreteras, TMonitorProc* monitor, double d2);
    // Loops, near nodes, parallel roads and chains of the coarse level merged.
    void Simplifica_Grafo(TRedMapa& red, TExtremos& nodos, TCarreteras& carreteras, TMonitorProc* monitor, double metros);
    // Throws the text of the first broken reference between nodes and roads.
    static void Comprueba_Grafo(const TExtremos& nodos, const TCarreteras& carreteras);

private:
    static void Borra_Carretera(TExtremos& nodos, TCarreteras& carreteras, int32_t r);
    static void Une_Nodos(TExtremos& nodos, TCarreteras& carreteras, int32_t a, int32_t b, float x, int c);
    static double Velocidad_Media_Nodo(const TExtremos& nodos, const TCarreteras& carreteras, int32_t n);
    static void Renumera(TRedMapa& red, TExtremos& nodos, TCarreteras& carreteras);
};
