/*
 * Builds the page as one growing string that can be read or saved at any moment. The constructor
 * writes the head; the first row fixes the column widths, opens the table and writes the captions;
 * later rows are only appended. A column added after that would have no computed width and no
 * caption.
 */
#include "app/view/Pagina_web_tabla.h"

#include <cerrno>
#include <cstring>
#include <fstream>

std::string Escapa_HTML(const std::string& texto)
{
    // Works character by character into a new string, so the & of an entity just written is not
    // escaped again.
    std::string r;
    r.reserve(texto.size());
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

TPaginaWEBTabla::TPaginaWEBTabla(const char* titulo)
    : texto_("<html>\r\n<head>\r\n<meta name=\"GENERATOR\" content=\"ZarvoGPS\">\r\n"
             "<meta charset=\"utf-8\">\r\n<title>" +
             Escapa_HTML(titulo ? titulo : "") + "</title>\r\n</head>\r\n<body>\r\n")
{
}

void TPaginaWEBTabla::Anyade_Columna(const char* titulo, int peso)
{
    columnas_.push_back({titulo ? titulo : "", peso});
}

// Widths are whole percents of the sum of the weights, rounded to the nearest.
void TPaginaWEBTabla::Empieza_Tabla()
{
    long suma = 0;
    for (const THeaderTabla& c : columnas_) suma += c.peso;
    // No columns, or weights that are all 0, would otherwise divide by zero below.
    if (suma <= 0) suma = 1;
    // Adding half the divisor rounds: weights 1 and 2 give 203 / 6 = 33 and 403 / 6 = 67. Columns
    // are rounded separately, so three equal ones get 33 each and total 99.
    for (THeaderTabla& c : columnas_) c.ancho = int((long(c.peso) * 200 + suma) / (2 * suma));
    texto_ += "<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">\r\n";
    std::vector<std::string> titulos;
    for (const THeaderTabla& c : columnas_) titulos.push_back(c.titulo);
    // The captions skip Anyade_Fila, which would start the table again while empezada_ is still
    // false.
    Anyade_Celdas(titulos);
    empezada_ = true;
}

void TPaginaWEBTabla::Anyade_Celdas(const std::vector<std::string>& celdas)
{
    texto_ += "<tr>\r\n";
    for (size_t i = 0; i < columnas_.size(); i++) {
        texto_ += "   <td width=\"" + std::to_string(columnas_[i].ancho) + "%\">&nbsp;";
        if (i < celdas.size()) texto_ += Escapa_HTML(celdas[i]);
        texto_ += "</td>\r\n";
    }
    texto_ += "</tr>\r\n";
}

void TPaginaWEBTabla::Anyade_Fila(const char* texto)
{
    if (!empezada_) Empieza_Tabla();
    std::vector<std::string> celdas;
    const std::string t = texto ? texto : "";
    size_t inicio = 0;
    for (size_t tab; (tab = t.find('\t', inicio)) != std::string::npos; inicio = tab + 1)
        celdas.push_back(t.substr(inicio, tab - inicio));
    // The rest after the last tab is a cell too, so an empty text still gives one empty cell.
    celdas.push_back(t.substr(inicio));
    Anyade_Celdas(celdas);
}

bool TPaginaWEBTabla::Guarda(const char* fichero, DString& error) const
{
    std::ofstream f(fichero ? fichero : "", std::ios::binary | std::ios::trunc);
    if (f) f.write(texto_.data(), std::streamsize(texto_.size()));
    // The flush brings out a failure of the buffered bytes here, while it can still be reported.
    if (f && f.flush()) return true;
    error = "Cannot write ";
    error += fichero ? fichero : "";
    error += ": ";
    error += std::strerror(errno);
    return false;
}
