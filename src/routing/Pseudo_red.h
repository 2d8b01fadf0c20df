#pragma once
// TPseudoRed: the temporary nodes that join a start and a destination lying between
// two nodes to a network for one search, without touching the stored network: a start
// node with links to both ends of its road, a destination node that both ends of its
// road lead into, and copies of those end nodes whose road is cut at the temporary
// node. Also the merged node that stands for a cluster of junction-internal nodes.

#include "coords/Punt_coords.h"
#include "data/Polilinea_coords.h"
#include "routing/Red_mapa.h"

#include <cstdint>
#include <vector>

// A position snapped onto a road between two nodes.
struct TPosicionRed {
    int32_t carretera = -1;
    float posicion = -1.0f;
    TPuntoCoord punto;
    int32_t desde = -1, hasta = -1;
};

class TPseudoRed {
public:
    static constexpr int Max_Enlaces = 7;
    static constexpr int Max_Uniones = 30;

    void Vacia();
    // Puts a temporary node in place of whichever end lies on a road (index below 0):
    // the start becomes -2048 and the destination -2049. Rumbo in radians, below
    // -0.001 none. May throw TXErrorRouting; the caller's Vacia restores the network.
    void Prepara(int32_t& inicio, const TPosicionRed& pi, double rumbo, int32_t& fin, const TPosicionRed& pf,
                 TRedMapa& red);
    // The record of a temporary node or of a copied node (destination side first);
    // null for any other id.
    const uint8_t* Nodo(int32_t id, const TUnionRed** uniones) const;
    bool Posicion(int32_t id, TPuntoCoord& c) const;
    bool Activa() const { return activa; }

    // --- The merged junction node ---
    void Vacia_Agrupado();
    bool Anyade_Agrupado(int32_t nodo, const TPuntoCoord& c);
    void Anyade_Enlace_Agrupado(int32_t destino, const TUnionRed& u, int categoria, int velocidad);
    const std::vector<int32_t>& Agrupados() const { return agrupado; }

    // The polylines from the start to its road's ends and from them to the destination.
    TPolilineaCoords polilineas[4];

private:
    struct THueco {
        int32_t id = -1;
        TPuntoCoord posicion;
        uint8_t registro[4 + Max_Enlaces * red::Bytes_Enlace_Completo] = {};
    };
    int Copia_Nodo(THueco& hueco, const TVistaNodo& origen);
    static void Redirige_Enlace(uint8_t* registro, int k, int32_t nuevo, float longitud);
    float Tramo(TRedMapa& red, const TPosicionRed& p, const TPuntoCoord& desde, const TPuntoCoord& hasta,
                TPolilineaCoords& polilinea);
    void Reemplaza(TRedMapa& red, int a, int b, int32_t carretera, int32_t nodo_a, int32_t nodo_b, int32_t temporal,
                   float la, float lb);

    uint8_t inicio[4 + 2 * red::Bytes_Enlace_Completo] = {};
    TPuntoCoord posicion_inicio;
    THueco huecos[4];
    uint8_t fin[4] = {};
    TPuntoCoord posicion_fin;
    TUnionRed uniones[Max_Uniones];
    int num_uniones = 0;
    bool activa = false;

    uint8_t unido[4 + Max_Enlaces * red::Bytes_Enlace_Completo] = {};
    std::vector<int32_t> agrupado;
    TPuntoCoord posicion_unido;
    float suma_lon = 0, suma_lat = 0;
    TUnionRed uniones_unido[Max_Enlaces];
};
