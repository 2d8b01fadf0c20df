#pragma once
// TRedMapaMPVF: a road network of a fast vector map, whose links are drawn by the
// map's road lines (a link's road id is the line's element id; ids from 0x10000000
// name lines of the second level). It gives the search the geometry of a link and
// the place of a point on it.

#include "routing/Red_mapa.h"

class TMapaVectorialFast;

class TRedMapaMPVF : public TRedMapa {
public:
    // Ids of this value and above name lines of the second level.
    static constexpr int32_t Id_Segundo_Nivel = 0x10000000;

    TRedMapaMPVF(TMapaVectorialFast* mapa, bool marcas_enlace) : TRedMapa(marcas_enlace), mapa(mapa) {}

    bool Geometria_Carretera(int32_t& carretera, float posicion, const TPuntoCoord& desde, const TPuntoCoord& hasta,
                             TPolilineaCoords& polilinea) override;
    bool Proyecta_En_Carretera(int32_t carretera, const TPuntoCoord& a, const TPuntoCoord& b, const TPuntoCoord& punto,
                               double& limite2, float& posicion, TPuntoCoord& proyectado) override;

    TMapaVectorialFast* mapa;

private:
    // The whole line of the road around both points, joined across cells.
    bool Une_Polilinea(int32_t carretera, const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& polilinea);
    double Tolerancia_Vertices() const;
};
