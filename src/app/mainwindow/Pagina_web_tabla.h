#pragma once
// A page with one HTML table: a title, titled columns with their widths and rows
// given as tab-separated texts, written to a file as UTF-8. Every text is escaped,
// so names such as "A<B" show as they are.

#include "base/Dstring.h"

#include <string>
#include <vector>

class TPaginaWEBTabla {
public:
    explicit TPaginaWEBTabla(const char* titulo);

    void Anyade_Columna(const char* titulo, int ancho);
    // The text split at tabs, empty parts kept; a row shorter than the header gets
    // empty cells.
    void Anyade_Fila(const char* texto);
    // The whole page.
    std::string Texto() const;
    // False with the error text when the file cannot be written.
    bool Guarda(const char* fichero, DString& error) const;

private:
    struct TColumna {
        std::string titulo;
        int ancho;
    };
    std::string titulo_;
    std::vector<TColumna> columnas_;
    std::vector<std::vector<std::string>> filas_;
};

// The text with &, <, >, " and ' written as HTML entities.
std::string Escapa_HTML(const std::string& texto);
