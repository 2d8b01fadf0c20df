/*
 * Turns the raw text of a name into a TResolucion by passing it through a fixed chain of steps.
 * Resuelve_Nombre drives the chain: a factory extension or a web address ends it early, and other
 * names are rewritten in place until their extension decides the type. The helpers keep no state
 * between calls; each edits the name it is given or only reads it.
 */
#include "app/mainwindow/Resuelve_apertura.h"

#include <string>
#include <string_view>

namespace {
constexpr const char* Macro_Programa = "$(ZarvoGPS)";
constexpr const char* Prefijo_Seleccion = "|sel:";

bool Empieza_Por(std::string_view s, std::string_view prefijo)
{
    return s.substr(0, prefijo.size()) == prefijo;
}

} // namespace

const char* Texto_Tipo_Apertura(TTipoApertura tipo)
{
    // There is no default case, so a compiler can warn when a new enumerator is left out; Nada
    // leaves the switch for the final return.
    switch (tipo) {
    case TTipoApertura::Abrir: return "open";
    case TTipoApertura::Script: return "script";
    case TTipoApertura::Programa: return "program";
    case TTipoApertura::Fabrica: return "factory";
    case TTipoApertura::Descarga: return "download";
    case TTipoApertura::Rechazado: return "refused";
    case TTipoApertura::Nada: break;
    }
    return "nothing";
}

TFabricaMapa Fabrica_De_Nombre(const char* nombre)
{
    const TStringNomFitx n(nombre);
    for (const char* ext : {"ta_creator", "ta_creatorB", "ta_creatorX"})
        if (n.Es_Extension(ext)) return TFabricaMapa::TeleAtlas;
    return n.Es_Extension("ign_zarvo") ? TFabricaMapa::CNIG : TFabricaMapa::Ninguna;
}

void Separa_Parametros(TStringNomFitx& nombre, DString& parametros)
{
    const std::string s = nombre.Std();
    if (s.empty() || s[0] != '"') return;
    const size_t p = s.find('"', 1);
    // Quoted text shorter than two characters is left alone: in "a" the closing quote is at index
    // 2. With "ab" -x it is at 3, giving the name ab and the parameters " -x".
    if (p == std::string::npos || p <= 2) return;
    parametros = s.substr(p + 1).c_str();
    nombre = s.substr(1, p - 1).c_str();
}

void Expande_Macro_Programa(TStringNomFitx& nombre, const char* carpeta_programa)
{
    if (Empieza_Por(nombre.Vista(), Macro_Programa)) nombre.Reemplaza(Macro_Programa, carpeta_programa, false);
}

bool Nombre_Junto_Seleccion(TStringNomFitx& nombre, const char* fichero_seleccionado)
{
    if (!Empieza_Por(nombre.Vista(), Prefijo_Seleccion) || !fichero_seleccionado || !*fichero_seleccionado)
        return false;
    const TStringNomFitx seleccionado(fichero_seleccionado);
    DString n = seleccionado.Directorio();
    if (!n.Es_Vacia() && n.Ultimo_Caracter() != '/' && n.Ultimo_Caracter() != '\\') n += "/";
    // 5 is the length of Prefijo_Seleccion; change both together.
    n += nombre.c_str() + 5;
    nombre = n;
    return true;
}

TTipoApertura Tipo_Por_Extension(const TStringNomFitx& nombre, TOrigenNombre origen)
{
    if (nombre.Es_Vacia()) return TTipoApertura::Nada;
    DString ext = nombre.Retorna_Extension();
    ext.Mayusculas(true);
    if (ext == "MGA") return TTipoApertura::Rechazado;
    const bool ejecutable = ext == "VMQ" || ext == "EXE";
    // The origin is checked before the script and program cases, so a VMQ or EXE name from a
    // profile or a download ends as Nada.
    if (ejecutable && origen != TOrigenNombre::Usuario) return TTipoApertura::Nada;
    if (ext == "VMQ") return TTipoApertura::Script;
    if (ext == "EXE") return TTipoApertura::Programa;
    return TTipoApertura::Abrir;
}

TResolucion Resuelve_Nombre(const char* nombre, const char* fichero_seleccionado, TOrigenNombre origen,
                            const char* carpeta_programa)
{
    TResolucion r;
    r.nombre = nombre ? nombre : "";
    // Tested on the name as received, before quotes or the macro are touched.
    r.fabrica = Fabrica_De_Nombre(r.nombre);
    if (r.fabrica != TFabricaMapa::Ninguna) {
        r.tipo = TTipoApertura::Fabrica;
        return r;
    }
    // Quotes go first because the macro is recognised only at the very start of the name, where a
    // quote would hide it.
    Separa_Parametros(r.nombre, r.parametros);
    Expande_Macro_Programa(r.nombre, carpeta_programa);
    if (Es_Direccion_Web(r.nombre)) {
        r.tipo = TTipoApertura::Descarga;
        return r;
    }
    // The result can be ignored: without the prefix or a selected file the name goes on unchanged.
    Nombre_Junto_Seleccion(r.nombre, fichero_seleccionado);
    r.tipo = Tipo_Por_Extension(r.nombre, origen);
    return r;
}
