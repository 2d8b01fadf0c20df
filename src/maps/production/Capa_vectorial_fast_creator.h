#pragma once
// The levels of a fast vector map being written: TNivelFastCreator a level's grid
// of cells over the map's projected bounds with its row strips, TCeldaFastCreator
// one cell filled with the clipped pieces of the polylines it crosses.

#include "base/Gpc_polygon.h"
#include "base/Rect_double.h"
#include "maps/production/Datos_f2.h"
#include "maps/production/Estadisticas_mpvf.h"
#include "maps/vector/Tdibvect.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCapasPolilineas;
class TFicheroULX;
class TMonitorProc;

// A cell's points as they are appended: the buffer grows by realloc (large ones
// are moved by the system without copying) and is handed to the cell codec as it is.
class TPuntosCelda {
public:
    // n more points at the end.
    void Anyade(const TPuntoFloat* v, size_t n);
    void Reserva(size_t n);
    size_t size() const { return num_; }
    const TPuntoFloat& operator[](size_t i) const { return datos_[i]; }
    const TPuntoFloat& back() const { return datos_[num_ - 1]; }
    const TPuntoFloat* data() const { return datos_.get(); }
    // The buffer, left empty.
    TFlotantes Cede();

private:
    TFlotantes datos_;
    size_t num_ = 0, capacidad_ = 0;
};

class TCeldaFastCreator {
public:
    TCeldaFastCreator(int columna, int fila, const TRectDouble& rect);

    // Appends the piece as records of at most 2047 points: a longer line goes on in
    // further records from its last point, a larger polygon is cut in two across
    // until each piece fits.
    void Anyade_Polilinea(const TDatosF2& pieza);
    // The points of a line (of the piece's attributes) as those records.
    void Anyade_Linea(const TDatosF2& atributos, const TPuntoFloat* v, int n);
    // Records layer by layer in the order given, by name within a layer; records of
    // other layers after them as they were; the points follow their records.
    void Ordena_Por_Capas(const std::vector<int32_t>& orden);
    // Through the cell codec; the counts of what was written into `estadisticas`.
    bool Escribe(TFicheroULX& f, int modo, TCapasPolilineas* capas, int16_t version, int bits,
                 TEstadisticasCelda& estadisticas, DString& error);

    int32_t columna, fila;
    // The points foreseen before the cell fills, to size its buffer once.
    size_t previstos = 0;
    TRectDouble rect;
    Tgpc_polygon recorte;
    TPuntosCelda puntos;
    TDibVect geometria;

private:
    void Anyade_Registro(const TDatosF2& pieza, const TPuntoFloat* v, int n);
};

class TNivelFastCreator {
public:
    void Prepara_Celdas(const TRectDouble& extension, int celdas_x, int celdas_y, double escala, int bits,
                        int numero);
    // Columns and rows under the box, kept inside the grid.
    void Rango_Celdas(const TRectDouble& caja, int& c1, int& c2, int& f1, int& f2) const;
    // Clips the feature to the cells it overlaps within the row window (negative
    // first row: all rows) and appends the pieces; features over more than three
    // cells both ways go through the row strips first.
    void Reparte_Polilinea(const TDatosF2& f, int fila1, int fila2);
    // Counts, before the level fills, the points that Reparte_Polilinea will put of a
    // line into each cell; Reserva_Celdas then sizes each cell's buffer for them.
    void Preve_Polilinea(const TDatosF2& f);
    void Reserva_Celdas();
    // Grid, scale, coordinate bits from version 20, and the cell offset table as zeros.
    void Escribe_Cabecera(TFicheroULX& f, int version);
    // Writes the cells of the rows and frees each once written.
    bool Escribe_Celdas(TFicheroULX& f, TMonitorProc* monitor, int fila1, int fila2, int modo,
                        TCapasPolilineas* capas, int version, DString& error);
    void Ordena_Celdas(TMonitorProc* monitor, int fila1, int fila2, const std::vector<int32_t>& orden);
    // Level, grid, scale, bytes from the level header to the end of the file, counts.
    void Texto_Estadisticas(int64_t fin_fichero, DString& texto) const;
    TCeldaFastCreator* Celda(int columna, int fila) const
    {
        return celdas[size_t(fila) * size_t(columnas) + size_t(columna)].get();
    }

    int32_t numero = 0;
    int32_t columnas = 1, filas = 1;
    TRectDouble extension;
    double escala = 0;
    int32_t bits = 12;
    int64_t offset_cabecera = 0, inicio_tabla = 0;
    TEstadisticasNivel estadisticas;

private:
    void Filas_Ventana(int& fila1, int& fila2) const;
    void Recorta_En_Celda(const TDatosF2& f, int columna, int fila);

    std::vector<std::unique_ptr<TCeldaFastCreator>> celdas;
    std::vector<TRectDouble> filas_rect;
    std::vector<std::unique_ptr<Tgpc_polygon>> filas_recorte;
    // The pieces of the last line clipped to a cell.
    TPiezasLinea piezas_;
};

// An int64 written little-endian at a position, the file's position kept.
bool Escribe_Offset(TFicheroULX& f, int64_t posicion, int64_t valor);
// The cell codec version of a file version.
int16_t Version_Celda_Escrita(int version);
