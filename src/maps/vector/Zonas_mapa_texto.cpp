/*
 * Small text helpers for the zone readers, plus one that appends fixed layers to a layer tree.
 * Recorta and Corta copy no characters: their views point into the caller's text, which must
 * outlive them.
 */
#include "maps/vector/Zonas_mapa_texto.h"

#include "base/Fichero_ulx.h"
#include "base/Xml_ulx.h"
#include "maps/vector/Capas.h"

#include <cstdlib>
#include <string>

int Lee_Linea_Mapa_Texto(TFicheroULX& f, DString& linea)
{
    const int antes = f.Lee_Linea(linea);
    // A line still empty after the read means the end of the file, reported as 0.
    if (linea.Es_Vacia()) return 0;
    TItemXML::A_UTF8(linea);
    return antes + 1;
}

std::string_view Recorta(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

std::vector<std::string_view> Corta(std::string_view t, char separador, size_t maximo)
{
    std::vector<std::string_view> partes;
    for (;;) {
        // With "a,b,c" and a maximum of 2, "a" is cut off and "b,c" stays whole; an empty text
        // gives one empty piece.
        const size_t p = t.find(separador);
        if (p == std::string_view::npos || (maximo && partes.size() + 1 == maximo)) break;
        partes.push_back(t.substr(0, p));
        t.remove_prefix(p + 1);
    }
    partes.push_back(t);
    return partes;
}

bool Lee_Numero_Inicio(std::string_view t, double& valor)
{
    // The copy gives strtod the terminating zero that a view lacks; only 64 characters are looked
    // at. Text after the number is accepted, so "12abc" gives 12.
    const std::string s(Recorta(t).substr(0, 64));
    char* fin = nullptr;
    valor = std::strtod(s.c_str(), &fin);
    // Only decimal numbers: strtod also takes "inf", "nan" and hexadecimal forms.
    if (fin == s.c_str() || s.find_first_of("xXnN") < size_t(fin - s.c_str())) {
        valor = 0;
        return false;
    }
    return true;
}

void Anyade_Capas_Fijas(TCapasPolilineas& capas, std::initializer_list<TCapaFijaTexto> lista, float opacidad)
{
    for (const TCapaFijaTexto& c : lista) {
        TCapaPolilineas& capa = capas.Anyade_Capa_Id(c.id);
        capa.Pon_Flag(Flag_Visible, true);
        capa.atributos.opacidad = opacidad;
        capa.atributos.color_linea = c.color;
        capa.atributos.color_relleno = c.color;
        capa.escala_max = c.escala_max;
    }
}
