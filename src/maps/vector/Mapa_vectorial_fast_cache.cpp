// The one cache of loaded cells of every fast vector map.

#include "maps/vector/Mapa_vectorial_fast.h"

#include <exception>

// Keeps loaded cells in one process-wide list, looked up by layer, row and column, so that maps
// share them instead of reading the file again. A lookup scans the list under the cache's own
// lock, pins the cell for the caller and stamps it with a rising use number. A miss takes the
// file's lock, looks again, reads the cell and inserts it after letting the least recently used
// unpinned one go. The file's lock is taken before the cache's, and code that needs both must keep
// that order.
TCacheCeldas_MPVF& Cache_Celdas_MPVF()
{
    static TCacheCeldas_MPVF cache;
    return cache;
}

TCacheCeldas_MPVF::~TCacheCeldas_MPVF() = default;

// The caller must already hold the cache's lock: the scan, the pin and the use stamp have to be
// one step, or another thread could discard the cell between finding and pinning it.
TCeldaMapaVectFast* TCacheCeldas_MPVF::Busca_Bloqueado(TCapaVectorialFast* capa, int fila, int columna,
                                                      TBlockerCelda& pin)
{
    for (int i = 0; i < entradas.Num(); i++) {
        TElemCeldaCache_MPVF& e = entradas.Elem(i);
        if (e.capa != capa || e.fila != fila || e.columna != columna) continue;
        pin.Block(e.celda.get());
        e.uso = siguiente_uso++;
        return e.celda.get();
    }
    return nullptr;
}

TCeldaMapaVectFast* TCacheCeldas_MPVF::Busca(TCapaVectorialFast* capa, int fila, int columna, TBlockerCelda& pin)
{
    TCriticalSectionULXEntra cierre(&seccion);
    return Busca_Bloqueado(capa, fila, columna, pin);
}

TCeldaMapaVectFast* TCacheCeldas_MPVF::Busca_o_Lee(TFicheroThreaded& f, TCapaVectorialFast* capa, int fila,
                                                  int columna, TBlockerCelda& pin)
{
    if (TCeldaMapaVectFast* c = Busca(capa, fila, columna, pin)) return c;
    if (fila < 0 || fila >= capa->filas || columna < 0 || columna >= capa->columnas) return nullptr;
    // The map's file lock first: another thread may have read the cell meanwhile.
    TCriticalSectionULXEntra cierre_fichero(&f.seccion);
    // Without this second look, two threads missing the same cell would each read and insert it.
    if (TCeldaMapaVectFast* c = Busca(capa, fila, columna, pin)) return c;
    auto celda = std::make_unique<TCeldaMapaVectFast>(capa->numero, columna, fila);
    TMapaVectorialFast& mapa = *capa->mapa;
    bool leida = false;
    try {
        int64_t offset = 0;
        const int64_t longitud = f.Longitud64();
        // The table holds 8-byte offsets row after row: with 10 columns, column 3 of row 2 lies (3
        // + 2 * 10) * 8 = 184 bytes past its start.
        if (f.Seek(capa->inicio_tabla + (int64_t(columna) + int64_t(fila) * capa->columnas) * 8) >= 0) {
            f >> offset;
            leida = !f.Hay_Fallo() && offset > 0 && offset < longitud && f.Seek(offset) >= 0 &&
                    celda->geometria.Lee(f, mapa.modo_celdas, &mapa.capas, mapa.Version_Celda(),
                                         capa->bits_coordenadas);
        }
    } catch (...) {
        leida = false;
    }
    // A failed read leaves the file's failure mark: the next cell starts clean.
    f.Limpia_Fallo();
    if (!leida) return nullptr;
    TCriticalSectionULXEntra cierre(&seccion);
    // Room is made before the insertion, so the new cell, not yet in the list, can't be the one
    // chosen.
    Descarga_Antiguo();
    pin.Block(celda.get());
    entradas.Inserta(new TElemCeldaCache_MPVF{std::move(celda), capa, columna, fila, siguiente_uso++});
    // The unique pointer was moved into the entry, so the cell's address is taken from the pin.
    return static_cast<TCeldaMapaVectFast*>(pin.Celda());
}

void TCacheCeldas_MPVF::Descarga_Antiguo()
{
    // A list holding exactly Limite entries passes, so it can reach Limite + 1; it grows further
    // only while no entry is free to go.
    if (entradas.Num() <= Limite) return;
    int elegida = -1;
    for (int i = 0; i < entradas.Num(); i++) {
        const TElemCeldaCache_MPVF& e = entradas.Elem(i);
        if (e.celda->blocked_use.load() != 0) continue;
        if (elegida < 0 || e.uso < entradas.Elem(elegida).uso) elegida = i;
    }
    if (elegida < 0) return;
    entradas.Borra(elegida);
    descartadas++;
}

void TCacheCeldas_MPVF::VaciaCapa(TCapaVectorialFast* capa)
{
    TCriticalSectionULXEntra cierre(&seccion);
    // Backwards, so that a removal shifts only entries already looked at.
    for (int i = entradas.Num() - 1; i >= 0; i--)
        if (entradas.Elem(i).capa == capa) entradas.Borra(i);
}

int64_t TCacheCeldas_MPVF::Memoria_Usada()
{
    TCriticalSectionULXEntra cierre(&seccion);
    int64_t total = 0;
    for (int i = 0; i < entradas.Num(); i++) total += entradas.Elem(i).celda->geometria.Memoria_Usada();
    return total;
}

int TCacheCeldas_MPVF::Num()
{
    TCriticalSectionULXEntra cierre(&seccion);
    return entradas.Num();
}

int64_t TCacheCeldas_MPVF::Descartadas()
{
    TCriticalSectionULXEntra cierre(&seccion);
    return descartadas;
}
