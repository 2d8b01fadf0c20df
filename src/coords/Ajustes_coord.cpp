#include "coords/Ajustes_coord.h"

#include <cstring>

namespace {

const char* const Claves_Unidades[] = {
    "Unidad_Distancia",   "Unidad_Anillo",      "Unidad_Velocidad",   "Unidad_Alturas", "Unidad_Vario",
    "Unidad_Temperatura", "Unidad_Aceleracion", "Unidad_Escala_Mapa", "Unidad_Area",    "Unidad_Energia"};

int Indice_Clave(const char* clave)
{
    for (int i = 0; i < 10; i++)
        if (clave && std::strcmp(clave, Claves_Unidades[i]) == 0) return i;
    return -1;
}

TAjustesCoordMemoria& Ajustes_Memoria()
{
    static TAjustesCoordMemoria ajustes;
    return ajustes;
}

TAjustesCoord* instalados = nullptr;

} // namespace

int TAjustesCoordMemoria::Unidad(const char* clave) const
{
    int i = Indice_Clave(clave);
    return i < 0 ? -1 : unidades_[i];
}

void TAjustesCoordMemoria::Pon_Unidad(const char* clave, int valor)
{
    int i = Indice_Clave(clave);
    if (i >= 0) unidades_[i] = valor;
}

void TAjustesCoordMemoria::Datum_Eliminado(int eliminado)
{
    datum = Indice_Datum_Tras_Eliminar(datum, eliminado);
    datum_import = Indice_Datum_Tras_Eliminar(datum_import, eliminado);
}

int Indice_Datum_Tras_Eliminar(int indice, int eliminado)
{
    if (indice == eliminado) return 0;
    return indice > eliminado ? indice - 1 : indice;
}

TAjustesCoord& Ajustes_Coord()
{
    return instalados ? *instalados : Ajustes_Memoria();
}

void Instala_Ajustes_Coord(TAjustesCoord* ajustes)
{
    instalados = ajustes;
}
