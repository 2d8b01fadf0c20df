/*
 * Prepares catalogue entries and checks the plug-ins they name. Calcula_Extremos_Mapa opens a map
 * to fill in the corners and scale of an entry it is given, while Entrada_Mapa_Propio and
 * Entrada_ECWP make new entries from a file name or an address. Nothing is stored here: the caller
 * puts the entries into a TListaMapaDownload, whose Guarda_Proto writes only those marked
 * modificado. Verifica_PlugIns walks such a list and gathers the failures into one report.
 */
#include "net/Mantenimiento_catalogo.h"

#include "base/Nom_fitx.h"
#include "base/Rect_double.h"
#include "coords/Punto_proy.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/Mapa.h"
#include "net/Lista_mapas_descargar.h"

#include <cstring>

namespace {

// Below this a chart's pixels a metre are taken as they are.
constexpr double Minimo_Pixels_Metro = 0.000001;
constexpr int Version_Entradas = 561;
// The text of the user's own vector map entries, in its languages.
constexpr const char* Descripcion_Propios =
    "|0=Vector maps based on the DCW (Digital Chart of the World), the single one free vector map of the world."
    "|1=Mapas vectoriales basados en el DCW (Digital Chart of the World), el único mapa vectorial gratuito del "
    "mundo.|2=Cartes vectorielles basées sur DCW (Digital Chart of the World), les seules cartes vectorielles "
    "gratuites du monde.|3=Mappe Vettoriali basate sul DCW (Carta Digitale del Mondo), l'unica mappa vettoriale "
    "gratuita del mondo.|4=Vektorkarten basierend auf den DCW-Karten (Digital Chart of the World). Einzige freie "
    "Vektorkarte der Erde.|8=Mapes vectorials basats en el DCW (Digital Chart of the World), l'únic mapa vectorial "
    "del món gratuït.";

bool Es_ECWP(const DString& d)
{
    return std::strncmp(d.c_str(), "ecwp://", 7) == 0;
}

// The server's address without its scheme, as the catalogue keeps icon addresses.
DString Sin_Esquema(const char* servidor)
{
    const char* s = servidor ? servidor : "";
    if (const char* p = std::strstr(s, "://")) s = p + 3;
    return s;
}

void Verifica(const DString& plugin, int version, DString& informe)
{
    if (plugin.Es_Vacia()) return;
    DString error;
    if (!ListaMapasPlugIn().Actualiza_PlugIn(plugin.c_str(), version, nullptr, error, true))
        informe << plugin.c_str() << " Error: " << error.c_str() << "\r\n";
}

} // namespace

bool Calcula_Extremos_Mapa(const char* mapa, TMapaDownload& m, DString& error)
{
    TMapa chart(nullptr);
    if (!chart.Abre(TStringNomFitx(mapa), error, nullptr)) return false;
    TRectCoord rect;
    if (!chart.Calcula_Extension(rect) || !rect.Es_Valido()) {
        if (error.Es_Vacia()) error = "The map has no extent";
        return false;
    }
    TRectDouble g;
    rect.A_RectDouble_WGS84(g);
    for (double lon : {g.left, g.right})
        for (double lat : {g.top, g.bottom})
            if (lon < -180 || lon > 180 || lat < -90 || lat > 90) {
                error = "lat/lon error";
                return false;
            }
    // The entry is touched only after the checks have passed, so a failure leaves it as it was.
    // The south-west corner goes first and the north-east second, the order in which
    // Calcula_Visibles passes them on.
    m.Lon1 = g.left;
    m.Lat1 = g.bottom;
    m.Lon2 = g.right;
    m.Lat2 = g.top;
    const double pixels_metro = chart.Retorna_Pixels_Metro();
    // The scale is in metres a pixel: 0.5 pixels a metre gives 2. A value of 0.000001 or less is
    // kept as it is, which avoids a division by zero.
    m.Escala = pixels_metro > Minimo_Pixels_Metro ? 1 / pixels_metro : pixels_metro;
    m.modificado = true;
    return true;
}

DString Direccion_ECWP(const TMapaDownload& m)
{
    if (Es_ECWP(m.URL)) return m.URL;
    if (Es_ECWP(m.URLprivate)) return m.URLprivate;
    return {};
}

// The new entry keeps IdMapa at -1 and modificado false: Guarda_Proto inserts it as a new row once
// the caller has set modificado.
std::unique_ptr<TMapaDownload> Entrada_Mapa_Propio(const char* fichero, const char* servidor)
{
    auto m = std::make_unique<TMapaDownload>();
    const DString nombre = TStringNomFitx(fichero).Nombre();
    m->Tipo = 3;
    m->Nombre = nombre;
    m->Descripcion = Descripcion_Propios;
    m->URLicon = Sin_Esquema(servidor) + "/download/plugins/vector.png";
    m->Escala = 100;
    m->DLLDownload = "ZarvoPlugIn_DCWDownload.so";
    m->DLLDownloadVersion = 4;
    m->DLLDownloadParam = nombre;
    m->VersionZarvo = Version_Entradas;
    return m;
}

std::unique_ptr<TMapaDownload> Entrada_ECWP(const char* direccion, const char* servidor)
{
    auto m = std::make_unique<TMapaDownload>();
    m->Tipo = 1;
    m->Nombre = TStringNomFitx(direccion).Nombre();
    // Direccion_ECWP looks in URL first and finds the address there. No plug-in is named, so
    // Verifica_PlugIns passes over such an entry.
    m->URL = m->URLprivate = direccion;
    m->URLicon = Sin_Esquema(servidor) + "/download/plugins/ecw.png";
    m->Escala = 100;
    m->VersionZarvo = Version_Entradas;
    return m;
}

DString Verifica_PlugIns(const TListaMapaDownload& lista)
{
    DString informe;
    for (int i = 0; i < lista.Num(); i++) {
        const TMapaDownload& m = lista[i];
        Verifica(m.DLLDownload, m.DLLDownloadVersion, informe);
        // A plug-in named in both roles is checked once, with DLLDownloadVersion.
        if (!(m.DLLMap == m.DLLDownload)) Verifica(m.DLLMap, m.DLLMapVersion, informe);
    }
    return informe;
}
