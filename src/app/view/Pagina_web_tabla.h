#pragma once
// A page with one HTML table: a title, a header row of column captions and one row
// per tab-separated text, each cell as wide as its column's share of the weights.
// Every text is escaped, so names such as "A<B" show as they are; empty cells show a
// blank. The page is written as UTF-8.

#include "base/Dstring.h"

#include <string>
#include <vector>

class TPaginaWEBTabla {
public:
    explicit TPaginaWEBTabla(const char* titulo);

    // Columns are added before the first row.
    void Anyade_Columna(const char* titulo, int peso);
    // The text split at tabs, empty parts kept; missing cells are blank and cells
    // beyond the columns are dropped. The first row starts the table.
    void Anyade_Fila(const char* texto);
    // The page so far (it ends after the last row).
    const std::string& Texto() const { return texto_; }
    // False with the error text when the file cannot be written.
    bool Guarda(const char* fichero, DString& error) const;

private:
    struct THeaderTabla {
        std::string titulo;
        int peso;
        int ancho = 0; // percent of the table's width
    };
    void Empieza_Tabla();
    void Anyade_Celdas(const std::vector<std::string>& celdas);

    std::string texto_;
    std::vector<THeaderTabla> columnas_;
    bool empezada_ = false;
};

// The text with &, <, >, " and ' written as HTML entities.
std::string Escapa_HTML(const std::string& texto);
