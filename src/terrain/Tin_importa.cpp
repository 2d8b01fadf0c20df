// Level lines of a landscape taken from a vector map file.

#include "maps/vector/Mapa_vectorial.h"
#include "terrain/Tin.h"

bool Ttin::Importa_Lineas(const TStringNomFitx& nombre)
{
    TMapaVectorial mapa(nullptr);
    DString error;
    if (!mapa.Abre_Cabecera(nombre.c_str(), error, nullptr, nullptr, false)) return false;
    for (int i = 0; i < mapa.polilineas.Num_Polilineas(); i++) {
        if (!mapa.polilineas.Existe(i)) continue;
        auto* linea = new TPolilineaCoords();
        linea->Copia(mapa.polilineas.Polilinea(i));
        // The map's layers go with the map: the line takes one of the landscape's.
        linea->capa = nullptr;
        linea->Pon_Padre(this);
        lineas.Inserta(linea);
    }
    lineas.Asigna_Capas();
    lineas_cambiadas = true;
    Marca_Modificado();
    return true;
}
