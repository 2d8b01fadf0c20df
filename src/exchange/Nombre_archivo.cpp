/*
 * Turns a proposed file name into what a file dialog opens with, and the name the user picks back
 * into a complete one. The path is Prepara_Dialogo, then the dialog, then Completa_Nombre with the
 * same prepared data, then Registra_Eleccion, whose stored folder and index are read back when
 * that kind is next prepared. Entry indices count from 1 here, while positions in subtipos count
 * from 0.
 */
#include "exchange/Nombre_archivo.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"

#include <algorithm>

namespace {

// A drive letter with a colon, a leading separator or a colon anywhere.
bool Es_Absoluto(const std::string& n)
{
    return !n.empty() && (n[0] == '/' || n[0] == '\\' || n.find(':') != std::string::npos);
}

} // namespace

bool Prepara_Dialogo(int tipo, int modo, const TStringNomFitx& propuesto, const char* titulo, const char* carpeta,
                     const int* codigo, TDialogoPreparado& d)
{
    d = TDialogoPreparado();
    d.guardar = Es_Modo_Guardar(modo);
    // Only the TDatosDialogo part of d is replaced by this call, so guardar, set before it,
    // survives.
    if (!Rellena_Datos_Dialogo(tipo, d.guardar, propuesto, d)) return false;
    TStringNomFitx nombre = propuesto;
    const DString extension = nombre.Retorna_Extension();
    if (d.guardar && !extension.Es_Vacia()) d.extension = extension;
    const int por_codigo = codigo ? d.subtipos.Busca_Codigo(*codigo) : -1;
    // An explicit code wins over the name's extension; a code that is not in the list falls
    // through to the search by extension when saving.
    if (por_codigo >= 0) d.indice = por_codigo + 1;
    else if (d.guardar && !nombre.Es_Vacia()) {
        const int i = d.subtipos.Busca_Extension(nombre);
        if (i >= 0) {
            d.indice = i + 1;
            // The extension comes off because Completa_Nombre adds that of the chosen entry:
            // "a.TRK" is shown as "a", and picking another format then gives that format's
            // extension.
            nombre.Quita_Extension();
        }
    }
    if (carpeta && *carpeta) d.carpeta = carpeta;

    std::string texto = nombre.Std();
    if (texto.find("://") != std::string::npos) texto.clear();
    const TStringNomFitx ruta(texto.c_str());
    // Runs after the caller's folder is set, so a folder inside the proposed name takes precedence
    // over it.
    if (Es_Absoluto(texto) && !ruta.Directorio().Es_Vacia()) d.carpeta = ruta.Directorio();
    std::string parte = ruta.Nombre().Std();
    std::replace(parte.begin(), parte.end(), ':', '_');
    if (parte.find('|') != std::string::npos) parte.clear();
    d.nombre = parte.c_str();

    std::string t = titulo ? titulo : "";
    if (const size_t amp = t.find('&'); amp != std::string::npos) t.erase(amp, 1);
    d.titulo = t.c_str();
    return true;
}

TStringNomFitx Completa_Nombre(const TDialogoPreparado& d, const char* elegido, int indice, int* codigo)
{
    std::string extension = d.extension.Std();
    if (indice >= 1 && indice <= int(d.subtipos.size())) {
        const TDatosSubtipo& s = d.subtipos[size_t(indice - 1)];
        extension = s.extensiones.empty() ? std::string() : s.extensiones[0];
        if (codigo) *codigo = s.codigo;
    }
    TStringNomFitx nombre(elegido);
    // A name that already has an extension is kept, yet codigo has by now been set from the entry.
    if (!nombre.Retorna_Extension().Es_Vacia()) return nombre;
    std::string texto = nombre.Std();
    // A name that already ends in a dot gets no second one: "ruta" and "ruta." both become
    // "ruta.RTE" when the extension is RTE.
    if (texto.empty() || texto.back() != '.') texto += '.';
    texto += extension;
    return TStringNomFitx(texto.c_str());
}

void Registra_Eleccion(int tipo, const TStringNomFitx& nombre, TConfigRecent* lista_dialogo, int indice)
{
    Pon_Ultima_Carpeta(tipo, nombre.Directorio());
    Guarda_Carpeta_Reciente(nombre);
    if (lista_dialogo) lista_dialogo->Anyade_Reciente(nombre);
    if (tipo == 42 && ConfigGPS) ConfigGPS->Last_Open_Format = indice;
}

TConfigRecent* Lista_Reciente_Dialogo(int tipo)
{
    if (!ConfigGPS) return nullptr;
    switch (tipo) {
    case 2:
    case 32: return &ConfigGPS->Recent_Maps;
    case 0: return &ConfigGPS->Recent_Tracks;
    case 4: return &ConfigGPS->Recent_Wpts;
    case 5: return &ConfigGPS->Recent_Rtes;
    case 14: return &ConfigGPS->Recent_Dems;
    default: return nullptr;
    }
}

bool Usa_Dialogo_Propio(int tipo, bool con_pintor)
{
    static const int propios[] = {0, 2, 4, 5, 14, 27, 28, 32};
    return con_pintor || std::find(std::begin(propios), std::end(propios), tipo) != std::end(propios);
}

bool Tiene_Enlaces_Mapas(int tipo)
{
    return tipo == 2 || tipo == 27 || tipo == 28 || tipo == 32;
}
