#pragma once
// The lines of a landscape under construction (TCjtoPolilineas3D) and their
// preparation steps: closed lines cut in two, self-crossings refused, crossings
// turned into nodes, close points merged. The steps poll the relief stopper and
// draw their progress on the map view's context when one is given.

#include "coords/Polilinea_3d.h"

class IDCcoord;

// Draws the line with a green pen of width 1.
void Pinta(const TPolilinea3D& linea, IDCcoord& dc);

class TCjtoPolilineas3D : public VectorP<TPolilinea3Drel> {
public:
    TCjtoPolilineas3D() : VectorP<TPolilinea3Drel>(1000, 1000, true) {}

    // Cuts every closed line held when the call begins; the second halves are
    // appended. Each cut is drawn on the context (may be null).
    void Divide_Cerradas(IDCcoord* dc);
    // Throws TErrorTriang (text 58) at the first self-crossing.
    void Comprueba_Autocruces();
    // The crossings of every line become nodes; a crossing on none of its line's
    // segments draws that line and throws TErrorTriang (text 61).
    void Inserta_Nodos(IDCcoord* dc, double tolerancia);
    // Merges the points of every line closer than the distance; true when any went.
    bool Simplifica(double distancia_minima);
};
