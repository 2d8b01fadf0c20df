// Addresses of a zone: its address index answers when it has one; otherwise the
// zone's own lines and polygons, by nearness and by name and kilometre post.

#include "maps/vector/Zonas_mapa.h"

#include "data/Polilinea_coords.h"

namespace {

// The record reset and named after the polyline of the zone's file.
void Direccion_De_Polilinea(const TPolilineaCoords& p, const TStringNomFitx& fichero, TGeoCode& direccion)
{
    direccion.Inicializa();
    direccion.street = p.nombre;
    direccion.map_name = fichero.Nombre();
    direccion.element_id = p.id_externo;
}

} // namespace

bool TZonaMapa::Coordenada_a_GeoCode(const TPuntoCoord& c, double tolerancia, TGeoCode& direccion, int,
                                     TProyeccion*, double escala)
{
    // With an index its answer is final, even when it finds nothing.
    if (indice_geocodes) return indice_geocodes->Coordenada_a_GeoCode(c, direccion);
    TDatosBuscaPolilinea b;
    b.proyeccion = &polilineas.proyeccion;
    // A tolerance of zero or less is passed as -1. The scale is inverted, so 4 becomes 0.25, and
    // zero or less becomes 1.
    const int i = polilineas.Busca_Polilinea_Punto(c, b, tolerancia > 0 ? tolerancia : -1, escala > 0 ? 1 / escala : 1);
    if (i >= 0) {
        const TPolilineaCoords& p = polilineas.Polilinea(i);
        Direccion_De_Polilinea(p, fichero, direccion);
        // The kilometre is taken at the vertex found, or at the segment when vertice_real is
        // negative.
        p.Datos_Km(b.vertice_real >= 0 ? b.vertice_real : b.tramo, direccion.pk, direccion.pk_metres);
        return true;
    }
    int poligono = -1;
    // Polygons are tried only when no line is near enough, and their address gets no kilometre
    // post.
    if (!polilineas.Busca_Poligono_Punto(c, poligono, &polilineas.proyeccion)) {
        direccion.Inicializa();
        return false;
    }
    Direccion_De_Polilinea(polilineas.Polilinea(poligono), fichero, direccion);
    return true;
}

int TZonaMapa::Busca_GeoCode(const TGeoCode& consulta, VectorP<TGeoCode>& resultado, int reservado, int maximo,
                             DString& mensaje)
{
    if (indice_geocodes) return TMapaVectorialBase::Busca_GeoCode(consulta, resultado, reservado, maximo, mensaje);
    // Without an index, a search needs both a street and a kilometre that is not negative.
    if (consulta.street.Es_Vacia() || consulta.pk < 0) return 0;
    TPuntoCoord punto;
    for (int i = polilineas.Primero(); i < polilineas.Num_Polilineas(); i++) {
        if (!polilineas.Existe(i)) continue;
        const TPolilineaCoords& p = polilineas.Polilinea(i);
        // A polyline of the right name that does not reach the kilometre is passed over, so
        // another stretch of the same road can answer.
        if (p.nombre != consulta.street || !p.Punto_en_Km(consulta.pk, punto)) continue;
        // The result is the query with its position filled in, and the first match ends the
        // search.
        auto* g = new TGeoCode(consulta);
        g->position = punto;
        resultado.Inserta(g);
        return 1;
    }
    return 0;
}
