// The fast vector map as a data element: its layer tree as its one child, its
// extent, its field answers and its memory.

#include "maps/vector/Mapa_vectorial_fast.h"

#include "data/Campos.h"

TMapaVectorialFast::TMapaVectorialFast(TElementoGPS* chart)
    : TMapaVectorialBase(Tipo_Mapa_Vectorial, chart), capas(chart)
{
}

TMapaVectorialFast::~TMapaVectorialFast()
{
    // Each level drops its cells from the shared cache as it goes.
    niveles.Vacia();
    fichero_datos.Cierra();
}

bool TMapaVectorialFast::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool, bool)
{
    valor.texto.Vacia();
    valor.valor = 0;
    if (id == 819 || id == 821 || id == 822) return true;
    // A road network is read with the routing: until then the map holds none.
    if (id == 835) return true;
    valor.texto = "Internal Error";
    return false;
}

bool TMapaVectorialFast::Calcula_Extension(TRectCoord& rect)
{
    if (!extension.Es_Valido()) return false;
    TPuntoCoord a, b;
    extension.Esquina_SO(a);
    extension.Esquina_NE(b);
    rect.Anyadir_Punto(a, 0, false);
    rect.Anyadir_Punto(b, 0, false);
    return true;
}

void TMapaVectorialFast::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    hijos.Inserta(&capas);
}

bool TMapaVectorialFast::Contiene(TElementoGPS* elemento)
{
    return capas.Contiene(elemento);
}

int64_t TMapaVectorialFast::Memoria_Usada(bool)
{
    return int64_t(sizeof(*this)) + int64_t(niveles.Num()) * int64_t(sizeof(TCapaVectorialFast));
}
