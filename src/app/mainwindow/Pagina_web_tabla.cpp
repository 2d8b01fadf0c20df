/*
 * Collects a title, columns and rows and renders them as one complete HTML page. The adding
 * methods store the raw texts; escaping happens in Texto(), as each text enters the page. Guarda()
 * writes what Texto() gives at that moment, so columns and rows may be added in any order before
 * it.
 */
#include "app/mainwindow/Pagina_web_tabla.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

std::string Escapa_HTML(const std::string& texto)
{
    std::string r;
    r.reserve(texto.size());
    // Each source character is looked at once, so the & of an entity just written is not escaped
    // again: "A<B" gives "A&lt;B".
    for (const char c : texto) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&#39;"; break;
        default: r += c;
        }
    }
    return r;
}

TPaginaWEBTabla::TPaginaWEBTabla(const char* titulo) : titulo_(titulo ? titulo : "") {}

void TPaginaWEBTabla::Anyade_Columna(const char* titulo, int ancho)
{
    columnas_.push_back({titulo ? titulo : "", ancho});
}

void TPaginaWEBTabla::Anyade_Fila(const char* texto)
{
    std::vector<std::string> celdas;
    const std::string t = texto ? texto : "";
    size_t inicio = 0;
    // The loop takes the parts that end at a tab and the line after it takes the rest: "a", tab,
    // tab, "b" gives "a", "" and "b". A null or empty text gives one empty cell.
    for (size_t tab; (tab = t.find('\t', inicio)) != std::string::npos; inicio = tab + 1)
        celdas.push_back(t.substr(inicio, tab - inicio));
    celdas.push_back(t.substr(inicio));
    filas_.push_back(std::move(celdas));
}

std::string TPaginaWEBTabla::Texto() const
{
    const std::string titulo = Escapa_HTML(titulo_);
    std::string p = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + titulo +
                    "</title>\n</head>\n<body>\n<h1>" + titulo + "</h1>\n<table border=\"1\">\n<tr>";
    for (const TColumna& c : columnas_)
        p += "<th style=\"width:" + std::to_string(c.ancho) + "px\">" + Escapa_HTML(c.titulo) + "</th>";
    p += "</tr>\n";
    for (const std::vector<std::string>& fila : filas_) {
        p += "<tr>";
        // Runs to the longer of row and header: under 3 columns a row of 2 gets one empty cell,
        // and a row of 5 keeps its 2 extra cells without a heading.
        for (size_t i = 0; i < std::max(fila.size(), columnas_.size()); i++)
            p += "<td>" + (i < fila.size() ? Escapa_HTML(fila[i]) : std::string()) + "</td>";
        p += "</tr>\n";
    }
    return p + "</table>\n</body>\n</html>\n";
}

bool TPaginaWEBTabla::Guarda(const char* fichero, DString& error) const
{
    std::ofstream f(fichero ? fichero : "", std::ios::binary | std::ios::trunc);
    const std::string texto = Texto();
    if (f) f.write(texto.data(), std::streamsize(texto.size()));
    // The flush sends the buffered bytes out now, so that a failed write shows here and not in the
    // destructor, which could not report it.
    if (f && f.flush()) return true;
    error = "Cannot write ";
    error += fichero ? fichero : "";
    error += ": ";
    error += std::strerror(errno);
    return false;
}
