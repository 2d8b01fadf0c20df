// Cells read outside the cache and the layer operations of fast vector maps: the
// extent of a layer's first element and the removal of a layer.

#include "maps/vector/Mapa_vectorial_fast.h"

#include "base/Monitor_proc.h"

// Finds the extent of the first element met of a layer, trying the cheapest source first: cells
// already in the cache, then the place packed into the layer's localizador, then a scan of the
// first level row by row. The level, column and row of the cell used are left in celda_hallada.
// Cells read here go to the caller as its own copies and never enter the cache, so a long scan
// pushes nothing out of it. Removing a layer works on the layer list alone.
bool TCacheCeldas_MPVF::Caja_Capa(const TMapaVectorialFast* mapa, int id, TRectDouble& caja, int32_t donde[3])
{
    TCriticalSectionULXEntra cierre(&seccion);
    for (int i = 0; i < entradas.Num(); i++) {
        TElemCeldaCache_MPVF& e = entradas.Elem(i);
        // The cache is shared between maps, and the same layer id may occur in several of them.
        if (e.capa->mapa != mapa) continue;
        const int k = e.celda->geometria.Busca_Capa(id);
        if (k < 0) continue;
        caja = e.celda->geometria.Rect_Polilinea(k);
        donde[0] = e.capa->numero;
        donde[1] = e.columna;
        donde[2] = e.fila;
        return true;
    }
    return false;
}

std::unique_ptr<TCeldaMapaVectFast> TMapaVectorialFast::Lee_Celda(int i, int columna, int fila)
{
    if (i < 0 || i >= niveles.Num()) return nullptr;
    TCapaVectorialFast& nivel = niveles.Elem(i);
    if (columna < 0 || columna >= nivel.columnas || fila < 0 || fila >= nivel.filas) return nullptr;
    // Counts attempts within the grid, including those whose read then fails.
    celdas_leidas++;
    // The file's lock: chart loading threads read cells of the same file.
    TFicheroThreaded& f = fichero_datos;
    TCriticalSectionULXEntra cierre(&f.seccion);
    auto celda = std::make_unique<TCeldaMapaVectFast>(i, columna, fila);
    int64_t offset = 0;
    bool leida = f.Seek(nivel.inicio_tabla + (int64_t(columna) + int64_t(fila) * nivel.columnas) * 8) >= 0;
    if (leida) f >> offset;
    // An offset of zero, one past the end or a failed seek ends the chain before the geometry is
    // read.
    leida = leida && !f.Hay_Fallo() && offset > 0 && offset < f.Longitud64() && f.Seek(offset) >= 0 &&
            celda->geometria.Lee(f, modo_celdas, &capas, Version_Celda(), nivel.bits_coordenadas);
    // Done while the file's lock is still held, so the next reader doesn't inherit this failure.
    f.Limpia_Fallo();
    if (!leida) return nullptr;
    return celda;
}

// A localizador with every bit set means that no place is recorded.
bool TMapaVectorialFast::Tiene_Primera_Celda(const TCapaPolilineas& capa)
{
    return capa.localizador != ~uint64_t(0);
}

// The casts to unsigned stop a negative half from spreading its sign into the other. With 0x201
// and 0x50003 the result is 0x0005000300000201, which Primera_Polilinea_Capa unpacks as level 1,
// element 2, column 3, row 5.
void TMapaVectorialFast::Pon_Primera_Celda(TCapaPolilineas& capa, int32_t registro_nivel, int32_t columna_fila)
{
    capa.localizador = uint64_t(uint32_t(registro_nivel)) | uint64_t(uint32_t(columna_fila)) << 32;
}

bool TMapaVectorialFast::Caja_a_Extension(const TCeldaMapaVectFast& celda, int k, TRectCoord& rect)
{
    celda_hallada[0] = celda.nivel;
    celda_hallada[1] = celda.columna;
    celda_hallada[2] = celda.fila;
    return proyeccion.Proy_a_Rect(celda.geometria.Rect_Polilinea(k), rect);
}

bool TMapaVectorialFast::Primera_Polilinea_Capa(int id, TRectCoord& rect, TPolilineaCoords*& polilinea,
                                                TMonitorProc* monitor)
{
    polilinea = nullptr;
    // The -1 values remain when no source yields a cell.
    celda_hallada[0] = celda_hallada[1] = celda_hallada[2] = -1;
    TRectDouble caja;
    // A cached cell of any level will do, so the element may differ from the one the recorded
    // place or the scan would give.
    if (Cache_Celdas_MPVF().Caja_Capa(this, id, caja, celda_hallada)) return proyeccion.Proy_a_Rect(caja, rect);
    TCapaPolilineas* capa = capas.Busca_Capa(id);
    if (capa && Tiene_Primera_Celda(*capa)) {
        const int32_t registro_nivel = int32_t(capa->localizador & 0xFFFFFFFF);
        const int32_t columna_fila = int32_t(capa->localizador >> 32);
        std::unique_ptr<TCeldaMapaVectFast> celda =
            Lee_Celda(registro_nivel & 255, columna_fila & 0xFFFF, columna_fila >> 16);
        const int k = registro_nivel >> 8;
        // A recorded place that no longer matches the cell gives false at once; the scan below is
        // not tried.
        if (!celda || k >= celda->geometria.Num_Polilineas()) return false;
        return Caja_a_Extension(*celda, k, rect);
    }
    if (niveles.Num() == 0) return false;
    const TCapaVectorialFast& nivel = niveles.Elem(0);
    if (monitor) monitor->Pon_Total(nivel.filas);
    for (int fila = 0; fila < nivel.filas; fila++) {
        if (monitor) {
            monitor->Avanza();
            // Cancelling is noticed between rows, so a started row is read to its end.
            if (monitor->Cancelado()) return false;
        }
        for (int columna = 0; columna < nivel.columnas; columna++) {
            std::unique_ptr<TCeldaMapaVectFast> celda = Lee_Celda(0, columna, fila);
            const int k = celda ? celda->geometria.Busca_Capa(id) : -1;
            if (k >= 0) return Caja_a_Extension(*celda, k, rect);
        }
    }
    return false;
}

void TMapaVectorialFast::Borra_Capa(TElementoGPS* capa, bool)
{
    TElementoGPS* padre = capa ? capa->Retorna_Padre() : nullptr;
    // The cast below relies on this test: only a parent of type Tipo_Capas is taken as a layer
    // list. A null layer or one without a parent is ignored.
    if (!padre || padre->Tipo() != Tipo_Capas) return;
    auto* lista = static_cast<TCapasPolilineas*>(padre);
    lista->Quita_Capa_Nivel(static_cast<TCapaPolilineas*>(capa));
    lista->Marca_Modificado();
}
