/*
 * Fetches the elevation tile under the centre of a marked area and leaves it on disk with its
 * voids filled. Descarga drives the whole path: Busca_Zona picks the server folder, Lee_Lista
 * takes the server's base address from the list answer, Nombre_Tile_Zona gives the file name, and
 * Descomprime_y_Guarda unpacks the zip and hands over to Rellena_Huecos_Tile. The member fichero
 * carries the state between the last two: it names the unpacked tile first and the saved one
 * afterwards. A failing step stops the chain with false and its text in error.
 */
#include "terrain/Descargador_dem_hgt100.h"

#include "app/settings/Catalogo_comandas.h"
#include "app/settings/Config.h"
#include "app/view/Servicio_intercambio.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Interfaz_usuario.h"
#include "base/Monitor_proc.h"
#include "base/Vectores_dg.h"
#include "base/Ziper.h"
#include "coords/Punt_coords.h"
#include "terrain/Dem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Language lines of section Mapas.
constexpr int Texto_Guardar_Como = 33;
constexpr int Texto_Error_Lista = 35;
constexpr int Texto_Conectando = 36;
constexpr int Texto_Descripcion = 130;
// Data kind of the save dialog for SRTM tiles, and its save mode.
constexpr int Tipo_Dialogo_Tile = 45;
constexpr int Modo_Guardar_Tile = 4;
// Samples below this are voids.
constexpr double Umbral_Hueco = -9998;

// An http or https address with a host and no blank or control character.
bool Direccion_Http(const std::string& s)
{
    // Length of the scheme that matches, in any case of letters, or 0 for none. It is also the
    // index where the host must begin, so a bare scheme or a further slash at that place means
    // there is no host.
    const size_t n = !Compara_N_Sin_Mayusculas(s.c_str(), "http://", 7)    ? 7
                     : !Compara_N_Sin_Mayusculas(s.c_str(), "https://", 8) ? 8
                                                                           : 0;
    if (!n || n >= s.size() || s[n] == '/') return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

// The folder setting joined with a file name.
TStringNomFitx En_Relieves(const char* nombre)
{
    TStringNomFitx ruta;
    ruta.Pon_Dir_Nombre(ConfigGPS->Relieves.Valor().c_str(), nombre);
    return ruta;
}

// The monitor is optional, so progress texts go through here and are dropped when there is none.
void Pon_Texto(TMonitorProc* monitor, const char* texto)
{
    if (monitor) monitor->Texto = texto;
}

} // namespace

TDescargador_Dem_HGT100::TDescargador_Dem_HGT100()
{
    zonas_.reserve(10);
    // First match wins: the Eurasian rows come before the overlapping island zone.
    zonas_.push_back({TRectDouble(-20, 180, 60, 36), "Eurasia"});
    // The arguments run left, right, top, bottom: this row spans longitudes 60 to 180 and
    // latitudes 36 down to -10. A centre at longitude 100, latitude 10 stops here, although the
    // Islands row holds it too.
    zonas_.push_back({TRectDouble(60, 180, 36, -10), "Eurasia"});
    zonas_.push_back({TRectDouble(-180, -40, 60, 15), "North_America_3arcsec/3arcsec"});
    zonas_.push_back({TRectDouble(-85, -30, 15, -60), "South_America"});
    zonas_.push_back({TRectDouble(-30, 60, 35, -36), "Africa"});
    zonas_.push_back({TRectDouble(110, 160, -10, -45), "Australia"});
    // This row overlaps all the others, so it has to stay last; placed earlier it would take their
    // tiles to the wrong folder.
    zonas_.push_back({TRectDouble(-179, 179, 80, -80), "Islands"});
}

void TDescargador_Dem_HGT100::Descripcion(DString& texto) const
{
    texto = "The Shuttle Radar Topography Mission (SRTM)\r\n";
    texto += IdiomaMapas.Texto(Texto_Descripcion);
}

void TDescargador_Dem_HGT100::Nombre(DString& texto) const
{
    Nombre_Comanda(332, texto);
}

void TDescargador_Dem_HGT100::Direccion_Fuente(DString& texto) const
{
    texto = ConfigGPS->SRTM_Data_URL.Valor();
}

// Walks zonas_ in the order of the constructor and returns an index into it, which Descarga uses
// for the folder. An area that yields no centre counts as not covered.
int TDescargador_Dem_HGT100::Busca_Zona(const TRectCoord& area) const
{
    TPuntoCoord c;
    if (!area.Centro(c)) return -1;
    for (size_t i = 0; i < zonas_.size(); i++) {
        const TRectDouble& r = zonas_[i].rect;
        if (c.longitud >= r.left && c.longitud <= r.right && c.latitud >= r.bottom && c.latitud <= r.top)
            return int(i);
    }
    return -1;
}

// Truncation goes toward zero, so a negative coordinate needs the extra step to reach the
// south-west corner. Latitude 42.5 and longitude 1.5 give N42E001; latitude -33.5 and longitude
// -0.5 truncate to -33 and 0, become -34 and -1, and give S34W001. The letters carry the sign,
// hence the absolute values.
DString TDescargador_Dem_HGT100::Nombre_Tile(double lon, double lat)
{
    // The south-west corner: every negative coordinate steps one degree down, whole
    // ones too.
    const int a = int(std::trunc(lat)) - (lat < 0 ? 1 : 0);
    const int b = int(std::trunc(lon)) - (lon < 0 ? 1 : 0);
    DString nombre;
    nombre.Formatea("%c%02d%c%03d.hgt.zip", lat >= 0 ? 'N' : 'S', std::abs(a), lon >= 0 ? 'E' : 'W',
                    std::abs(b));
    return nombre;
}

// Only the tile under the middle of the limits is named, even when the area reaches into its
// neighbours. Limits 1.2 to 1.8 and 42.1 to 42.7 have their middle at 1.5, 42.4, which is N42E001.
DString TDescargador_Dem_HGT100::Nombre_Tile_Zona() const
{
    double lon1, lat1, lon2, lat2;
    zona.Limites_Grados(lon1, lat1, lon2, lat2);
    return Nombre_Tile((lon1 + lon2) / 2, (lat1 + lat2) / 2);
}

bool TDescargador_Dem_HGT100::Lee_Lista(const DString& respuesta, DString& base, DString& error)
{
    // Empty lines are no parts, the leading ones too.
    const std::string_view texto = respuesta.Vista();
    // An answer of nothing but line breaks finds no position; the minimum turns that into the
    // text's size, so the substring is empty instead of out of range.
    const size_t inicio = std::min(texto.find_first_not_of("\r\n"), texto.size());
    Vector<DString> partes;
    DString(texto.substr(inicio)).Separa("\r\n", partes, 2, false);
    if (partes.Num() < 2) {
        error = "Error downloadingmaps 55";
        return false;
    }
    // The first line is a status: VOID means that an address follows, and other text is the
    // server's own message, passed on as the error once trimmed.
    if (partes.Elem(0).Compara("VOID") != 0) {
        error = partes.Elem(0);
        error.Quita_Espacios_Tabs();
        error.Quita_Saltos();
        if (error.Es_Vacia()) error = "Error downloadingmaps 55";
        return false;
    }
    // The rest of the answer is the address; blanks and line breaks around it are no
    // part of it.
    std::string direccion = partes.Elem(1).Std();
    const size_t i = direccion.find_first_not_of(" \t\r\n");
    // Slashes at the end go as well, because Descarga puts its own slash between the base and the
    // zone's folder.
    const size_t j = direccion.find_last_not_of(" \t\r\n/");
    direccion = i == std::string::npos || j < i ? std::string() : direccion.substr(i, j + 1 - i);
    if (!Direccion_Http(direccion)) {
        error = "The SRTM server gave no http or https address: ";
        // Cut to 200 characters, so that a long unexpected answer does not flood the message.
        error += direccion.substr(0, 200);
        return false;
    }
    base = direccion;
    return true;
}

bool TDescargador_Dem_HGT100::Descarga(DString& error)
{
    // The zone is settled before any network access, so an area without coverage fails at once.
    const int z = Busca_Zona(zona);
    if (z < 0) {
        error = "Sorry, this area is not avaible in the SRTM server";
        return false;
    }
    DString lista = ConfigGPS->SRTM_List_URL.Valor();
    if (lista.Es_Vacia()) {
        error = "No SRTM server is configured";
        return false;
    }
    Pon_Texto(monitor, IdiomaMapas.Texto(Texto_Conectando));
    if (lista.Ultimo_Caracter() != '/') lista += "/";
    lista += Documento_Lista;
    DString respuesta, e;
    if (!internet.Descarga_Texto(lista, respuesta, e)) {
        // The download's own reason, held in e, gives way to the general text in the user's
        // language.
        error = IdiomaMapas.Texto(Texto_Error_Lista);
        return false;
    }
    DString base;
    if (!Lee_Lista(respuesta, base, error)) return false;
    const DString nombre = Nombre_Tile_Zona();
    DString url = base;
    url << "/" << zonas_[size_t(z)].carpeta << "/" << nombre;
    const TStringNomFitx local = En_Relieves(nombre);
    Pon_Texto(monitor, "");
    if (!internet.Descarga_Fichero(url, local, error, monitor)) return false;
    Pon_Texto(monitor, "Decompresing files...");
    return Descomprime_y_Guarda(local, error);
}

// The tile's path is the zip's path without its last four characters: N42E001.hgt.zip becomes
// N42E001.hgt in the same folder.
bool TDescargador_Dem_HGT100::Descomprime_y_Guarda(const char* zip, DString& error)
{
    if (!TStringNomFitx(zip).Existe()) {
        error = "Error: zipped file not found";
        return false;
    }
    TStringNomFitx tile(zip);
    tile = DString(tile.Vista().substr(0, tile.Longitud() >= 4 ? size_t(tile.Longitud() - 4) : 0));
    // The member goes to a temporary first, so a bad archive leaves an earlier tile
    // of that name as it was.
    const TStringNomFitx temporal = tile + ".part";
    const bool extraido = Descomprime_Archivo_Zip(zip, tile, temporal);
    // Extraction alone is not enough: the size of the extracted file must also correspond to a
    // known tile side. The size is asked for only after a successful extraction.
    const bool valido = extraido && Tdem::Lado_HGT(temporal.Tamanyo()) > 0;
    if (!valido || std::rename(temporal.c_str(), tile.c_str()) != 0) {
        temporal.Borra_Fichero();
        if (extraido && !valido) {
            error = "The downloaded file holds no SRTM tile of 1201 x 1201 or 3601 x 3601 samples: ";
            error += tile.Nombre();
        } else {
            error = "Error unziping the downloaded file.";
        }
        return false;
    }
    // Set before the dialog, so that after a cancel fichero still names the unpacked tile. In that
    // case its voids are not filled.
    fichero = tile;

    const TStringNomFitx propuesta = En_Relieves(tile.Nombre());
    DString nombre = propuesta;
    // Repeats until the user cancels or keeps the tile's name; the folder may change freely, since
    // only the file names are compared, without regard to case.
    for (;;) {
        if (!Pregunta_Nombre_Archivo(Tipo_Dialogo_Tile, nombre, Modo_Guardar_Tile,
                                     IdiomaMapas.Texto(Texto_Guardar_Como)))
            return true;
        // The reader takes the tile's corner from its name, extension included.
        if (Compara_Sin_Mayusculas(TStringNomFitx(nombre).Nombre(), propuesta.Nombre()) == 0) break;
        Mensaje_Usuario("Please, do not change the file name!", IdiomaGPS.Texto(1), TIconoMensaje::Aviso);
        nombre = propuesta;
    }
    return Rellena_Huecos_Tile(TStringNomFitx(nombre), error);
}

bool TDescargador_Dem_HGT100::Rellena_Huecos_Tile(const TStringNomFitx& destino, DString& error)
{
    Tdem dem(nullptr, nullptr);
    error = "";
    if (!dem.Lee2(fichero, error, true, false, nullptr) ||
        !dem.Arregla_Agujeros(nullptr, Umbral_Hueco, error, nullptr)) {
        // A failure that brought no text of its own still gets a message naming the tile.
        if (error.Es_Vacia()) error = DString("The voids of the tile could not be filled: ") + fichero;
        return false;
    }
    dem.fichero = destino;
    if (!dem.Guarda_Datos(error, nullptr)) return false;
    // The unpacked file is removed only after the new one is written, and not when both are the
    // same path, which would delete the result.
    if (!(destino == fichero)) fichero.Borra_Fichero();
    fichero = destino;
    huecos_restantes = 0;
    // Counts on the filled grid in memory, with i as column and j as row; a sample of -32768
    // counts as a void, one of -5 does not.
    for (int32_t i = 0; i < dem.columnas; i++)
        for (int32_t j = 0; j < dem.filas; j++)
            if (dem.Valor(i, j, 1) < Umbral_Hueco) huecos_restantes++;
    return true;
}
