#pragma once
// TTablaStringGrid drives a table widget as a simple table with one header row:
// titled columns, rows appended as tab-separated texts, the current row and the
// selection read back as data-row numbers (data rows from 0). The table widget's
// header is the header row, so widget row r is data row r; an empty table still
// shows one empty row, and the widget never has fewer than two columns.

class QTableWidget;

class TTablaStringGrid {
public:
    explicit TTablaStringGrid(QTableWidget* grid);

    // The number of the new column.
    int Anyade_Columna(const char* titulo, int ancho);
    void Borra_Columnas();
    // The header and one empty row stay.
    void Borra_Filas();
    // The number of the new data row.
    int Anyade_Fila(const char* texto);
    // The current data row, -1 when the current row holds no data.
    int Fila_Actual() const;
    // Makes the data row (clamped to the rows there are) current and returns it.
    int Selecciona_Fila(int fila);
    // Rows the grid shows, the empty row of an empty table included.
    int Num_Filas() const;
    int Num_Seleccionadas() const;
    // Writes at most `tamano` selected data rows from the top of the selection;
    // returns how many it wrote.
    int Seleccionadas(int* filas, int tamano) const;

private:
    void Seleccion(int& arriba, int& abajo) const;

    QTableWidget* grid_;
    int columnas_ = 0;
    int filas_ = 0;
};
