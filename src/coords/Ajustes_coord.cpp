/*
 * Gives the coordinate code its settings through one interface, answered either by the program's
 * settings object or by a set held in memory. Unit items are found by key: Indice_Clave turns the
 * key into a position, and that position picks the config member or the array slot. Ajustes_Coord
 * returns the installed settings, or the program's when none are installed.
 */
#include "coords/Ajustes_coord.h"

#include "base/Config_base.h"

#include <cstring>

namespace {

// The order is shared with Items_Unidades and with unidades_ of TAjustesCoordMemoria: a new key
// needs the same place there, and the 10 in Indice_Clave and Num_Claves raised with it.
const char* const Claves_Unidades[] = {
    "Unidad_Distancia",   "Unidad_Anillo",      "Unidad_Velocidad",   "Unidad_Alturas", "Unidad_Vario",
    "Unidad_Temperatura", "Unidad_Aceleracion", "Unidad_Escala_Mapa", "Unidad_Area",    "Unidad_Energia"};

// A null or unknown key gives -1, which the readers pass on as "not chosen" and the writers
// ignore.
int Indice_Clave(const char* clave)
{
    for (int i = 0; i < 10; i++)
        if (clave && std::strcmp(clave, Claves_Unidades[i]) == 0) return i;
    return -1;
}

TintConfig TConfigBase::*const Items_Unidades[] = {
    &TConfigBase::Unidad_Distancia,   &TConfigBase::Unidad_Anillo,      &TConfigBase::Unidad_Velocidad,
    &TConfigBase::Unidad_Alturas,     &TConfigBase::Unidad_Vario,       &TConfigBase::Unidad_Temperatura,
    &TConfigBase::Unidad_Aceleracion, &TConfigBase::Unidad_Escala_Mapa, &TConfigBase::Unidad_Area,
    &TConfigBase::Unidad_Energia};

TAjustesCoordConfig& Ajustes_Programa()
{
    static TAjustesCoordConfig ajustes;
    return ajustes;
}

// Not owned: whoever installs an object keeps it alive until another one, or null, replaces it.
TAjustesCoord* instalados = nullptr;

} // namespace

int TAjustesCoordConfig::Datum() const
{
    return Config_Base().Datum;
}
void TAjustesCoordConfig::Pon_Datum(int indice)
{
    Config_Base().Datum = indice;
}
int TAjustesCoordConfig::Modo_Grados_Min_Seg() const
{
    return Config_Base().Modo_Grados_Min_Seg;
}
double TAjustesCoordConfig::Resolucion_Pant_mmPIX() const
{
    return Config_Base().Resolucion_Pant_mmPIX;
}

TConfigRecent& TAjustesCoordConfig::Datums_Recientes()
{
    return Config_Base().Recent_Datums;
}

int TAjustesCoordConfig::Unidad(const char* clave) const
{
    int i = Indice_Clave(clave);
    return i < 0 ? -1 : int(Config_Base().*Items_Unidades[i]);
}

void TAjustesCoordConfig::Pon_Unidad(const char* clave, int valor)
{
    int i = Indice_Clave(clave);
    if (i >= 0) (Config_Base().*Items_Unidades[i]).Pon(valor);
}

void TAjustesCoordConfig::Datum_Eliminado(int eliminado)
{
    TConfigBase& config = Config_Base();
    config.Datum = Indice_Datum_Tras_Eliminar(config.Datum, eliminado);
    config.Datum_Import = Indice_Datum_Tras_Eliminar(config.Datum_Import, eliminado);
}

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
    // Deleting 3 turns 5 into 4 and leaves 2 alone; 3 itself became 0 above.
    return indice > eliminado ? indice - 1 : indice;
}

TAjustesCoord& Ajustes_Coord()
{
    return instalados ? *instalados : Ajustes_Programa();
}

void Instala_Ajustes_Coord(TAjustesCoord* ajustes)
{
    instalados = ajustes;
}
