// Cell statistics of fast vector maps and the "stat2" report of an open map.

#include "maps/production/Estadisticas_mpvf.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "maps/vector/Mapa_vectorial_fast.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Sums the sizes of one decoded cell and derives a weighted memory figure from them, which Acumula
// later uses to tell an empty cell from a filled one.
TEstadisticasCelda TEstadisticasCelda::De(const TDibVect& g)
{
    TEstadisticasCelda e;
    e.puntos = g.Num_Puntos();
    e.registros = g.Num_Polilineas();
    for (int i = 0; i < g.Num_Polilineas(); i++) {
        const char* nombre = g.Nombre(i);
        // A name given by the geometry wins over the polyline's own. Neither length counts a
        // terminator, whereas each label text below adds one character.
        e.caracteres += int32_t(nombre ? std::strlen(nombre) : g.Polilinea(i).nombre.Longitud());
    }
    e.labels = g.labels.Num();
    for (int i = 0; i < g.labels.Num(); i++) e.caracteres_labels += g.labels.Elem(i).texto.Longitud() + 1;
    // For 10 points, 2 records, 5 name characters and 1 label of 4 letters (counted as 5): 30 + 14
    // + 5 + 16 + 5 = 70.
    e.memoria = e.puntos * 3 + e.registros * 7 + e.caracteres + e.labels * 16 + e.caracteres_labels;
    return e;
}

// Each quantity keeps its own maximum, so the maxima may come from different cells. Cells of
// memory 70, 0 and 30 give maximum 70, total 100 and two non-empty cells.
void TEstadisticasNivel::Acumula(const TEstadisticasCelda& c)
{
    auto suma = [](int32_t& maximo, int32_t& total, int32_t v) {
        maximo = std::max(maximo, v);
        total += v;
    };
    suma(maximos.memoria, totales.memoria, c.memoria);
    suma(maximos.registros, totales.registros, c.registros);
    suma(maximos.puntos, totales.puntos, c.puntos);
    suma(maximos.caracteres, totales.caracteres, c.caracteres);
    suma(maximos.labels, totales.labels, c.labels);
    suma(maximos.caracteres_labels, totales.caracteres_labels, c.caracteres_labels);
    if (c.memoria > 0) no_vacias++;
}

namespace {

void Lineas(DString& texto, const char* prefijo, const TEstadisticasCelda& e, int divisor)
{
    static const char* const nombres[] = {"tamany_ram   =", "vectors      =", "punts        =",
                                          "caracs       =", "labels       =", "caracs_labels="};
    // The order must match the names above, as the two arrays are paired by index. The division
    // below drops the fraction, and the caller must pass a divisor other than 0.
    const int32_t valores[] = {e.memoria, e.registros, e.puntos, e.caracteres, e.labels, e.caracteres_labels};
    for (int i = 0; i < 6; i++) {
        DString l;
        l.Formatea("  %s%s%d\r\n", prefijo, nombres[i], int(valores[i] / divisor));
        texto += l;
    }
}

} // namespace

// Here n must be the number of cells passed to Acumula, or the empty count comes out wrong. The
// "mig_" averages divide by the non-empty cells: total 100 over two gives 50, and with none the
// divisor is 1.
void TEstadisticasNivel::Texto(int n, DString& texto) const
{
    DString l;
    l.Formatea("  ncells vacios=%d\r\n", int(n - no_vacias));
    texto += l;
    Lineas(texto, "tot_", totales, 1);
    Lineas(texto, "max_", maximos, 1);
    Lineas(texto, "mig_", totales, no_vacias > 0 ? no_vacias : 1);
}

// Reads the level cell by cell, row after row, feeding the statistics and also updating the map's
// layer tree. A cancelled run returns with just the size lines added to the text, while the layer
// counts made so far remain.
void Estadisticas_Leidas(TMapaVectorialFast& mapa, int i, DString& texto, TMonitorProc* monitor)
{
    TCapaVectorialFast& nivel = mapa.niveles.Elem(i);
    DString l;
    l.Formatea("  ncellsx:%d    ncellsy:%d\r\n  escala:%f\r\n", int(nivel.columnas), int(nivel.filas), nivel.umbral);
    texto += l;
    if (monitor) monitor->Pon_Total(nivel.filas);
    TEstadisticasNivel estadisticas;
    int leidas = 0;
    std::vector<int32_t> huerfanas;
    for (int fila = 0; fila < nivel.filas; fila++) {
        if (monitor) {
            monitor->Avanza();
            if (monitor->Cancelado()) return;
        }
        for (int columna = 0; columna < nivel.columnas; columna++) {
            std::unique_ptr<TCeldaMapaVectFast> celda = mapa.Lee_Celda(i, columna, fila);
            if (!celda) continue;
            const TDibVect& g = celda->geometria;
            estadisticas.Acumula(TEstadisticasCelda::De(g));
            leidas++;
            for (int k = 0; k < g.Num_Polilineas(); k++) {
                // The low 14 bits are the id looked up; higher bits are dropped, so 0x4005 finds
                // layer 5.
                const int32_t id = g.Polilinea(k).id_capa & 0x3FFF;
                if (TCapaPolilineas* capa = mapa.capas.Busca_Capa(id)) {
                    capa->num_elementos++;
                    // The first record met is kept and later ones leave it alone. Polyline 3 of
                    // level 2 in column 5, row 1 is packed as 770 and 65541, which can be taken
                    // apart while the level is below 256 and the column below 65536.
                    if (!TMapaVectorialFast::Tiene_Primera_Celda(*capa))
                        TMapaVectorialFast::Pon_Primera_Celda(*capa, k * 256 + i, columna + fila * 65536);
                } else if (std::find(huerfanas.begin(), huerfanas.end(), id) == huerfanas.end()) {
                    // Each unknown id is listed once, in the order it was met.
                    huerfanas.push_back(id);
                }
            }
        }
    }
    // Cells for which Lee_Celda returned nothing are not in this count, so they do not appear
    // among the empty ones.
    estadisticas.Texto(leidas, texto);
    if (huerfanas.empty()) return;
    texto += "Capas huerfanas: ";
    for (int32_t id : huerfanas) {
        l.Formatea("%d,", int(id));
        texto += l;
    }
    texto += "\r\n";
}

void Escribe_Estadisticas_MPVF(TMapaVectorialFast& mapa, TMonitorProc* monitor)
{
    TStringNomFitx nombre(mapa.fichero.c_str());
    nombre.Cambia_Extension("stat2");
    TFicheroULX f;
    // Opened before the counters are touched: when it fails, the map is left unchanged and no
    // error is reported.
    if (!f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO | FITX_ULX_SEGURO)) return;
    // Must precede the loop, since the layer counts run on across levels: 2 records in level 0 and
    // 3 in level 1 leave 5.
    mapa.capas.Reinicia_Contadores();
    DString texto;
    texto.Formatea("Number of layers:%d\r\n", mapa.niveles.Num());
    for (int i = 0; i < mapa.niveles.Num(); i++) {
        DString l;
        l.Formatea("Layer %d\r\n", i);
        texto += l;
        Estadisticas_Leidas(mapa, i, texto, monitor);
        texto += "\r\n";
    }
    // The report is built whole in memory and written in one go after the last level.
    f.Escribe(texto.c_str(), texto.Longitud());
    f.Cierra();
}
