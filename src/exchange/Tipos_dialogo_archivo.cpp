/*
 * Holds the catalogue of file formats and builds from it, for a kind of dialog, the filter text,
 * the matching records, the default extension and the starting folder. Rellena_Datos_Dialogo
 * drives this: Rellena_Tipo picks formats by code, Anyade_Subtipo turns a code into a filter entry
 * and a record, and then the folder is chosen. Where a kind has records, filter entry n, counted
 * from 1, goes with record n - 1, so both must grow together. The remembered folders are shared
 * state, set for later dialogs by Pon_Ultima_Carpeta and Pon_Carpeta_Defecto. Partes_Filtro and
 * its two users take a finished filter apart.
 */
#include "exchange/Tipos_dialogo_archivo.h"

#include "app/settings/Config.h"
#include "base/Fichero_idioma.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Elemento_gps.h"
#include "maps/raster/Lista_plugins.h"
#include "maps/raster/plugins/ZarvoPlugIn.h"
#include "platform/system/Carpetas_xdg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace {

// One entry of the entry table: a language text (none when sec is null) followed by
// a fixed text, and its extensions.
struct TEntrada {
    // The key by which Rellena_Tipo and callers of Anyade_Subtipo choose the entry; it also goes
    // into the record, where a chosen format is recognised by it. The search takes the first
    // match, so a code must stay unique in the table.
    int32_t codigo;
    // Section and line are kept instead of the text, so Anyade_Subtipo asks for the text anew on
    // each use. linea is not read when sec is null.
    const TIdiomaSeccion* sec;
    int linea;
    const char* fijo;
    // The first extension is the main one, which Completa_Nombre appends to a name typed without
    // any; the pattern gets all of them. They are written without a dot.
    std::vector<std::string> extensiones;
};

const std::vector<TEntrada>& Entradas()
{
    const TIdiomaSeccion *V = &IdiomaVuelos, *G = &IdiomaGPS, *M = &IdiomaMapas, *R = &IdiomaRelieves;
    static const std::vector<TEntrada> entradas = {
        {0, V, 0, " (*.TRK)", {"TRK"}},
        {1, V, 0, " (*.IGC)", {"IGC"}},
        {2, V, 0, " (*.IGZ)", {"IGZ"}},
        {3, V, 85, "", {"PLT"}},
        {4, nullptr, 0, "CSV File (*.CSV)", {"CSV"}},
        {5, V, 92, "", {"CMP"}},
        {6, nullptr, 0, "Tracks Binarios Fishing Plot(*.FPT)", {"FPT"}},
        {7, G, 83, "", {"TXT"}},
        {8, nullptr, 0, "APRS logs (*.APRS)", {"APRS"}},
        {9, nullptr, 0, "NMEA logs (*.NMEA)", {"NMEA"}},
        {10, nullptr, 0, "Text Format Tracks (*.txt)", {"TXT"}},
        {11, G, 178, "", {"GPX"}},
        {12, nullptr, 0, "Magellan Tracklogs (*.log)", {"LOG"}},
        {13, nullptr, 0, "Google Earth Track Files (*.kmz)", {"KMZ", "KML"}},
        {14, M, 3, " (*.BMP)", {"BMP"}},
        {15, M, 3, " (*.JPG)", {"JPG"}},
        {16, M, 3, " (*.PNG)", {"PNG"}},
        {17, M, 3, " (*.ECW)", {"ECW"}},
        {18, M, 3, " (*.TIF)", {"TIF"}},
        {19, nullptr, 0, "ZarvoGPS RASTER image(*.RMAP)", {"RMAP"}},
        {20, M, 3, " (*.SID)", {"SID"}},
        {21, M, 3, " (*.RAS)", {"RAS", "RS"}},
        {24, M, 3, " (*.GIF)", {"GIF"}},
        {26, M, 3, "jpeg2000 (*.JP2)", {"JP2"}},
        {190, V, 28, "", {"ICO"}},
        {191, M, 29, "", {"MPV"}},
        {192, nullptr, 0, "ZarvoGPS Fast Vector Maps (*.MPVF,*.VMAP)", {"MPVF", "VMAP"}},
        {193, M, 2, " (*.IMP)", {"IMP"}},
        {194, nullptr, 0, "Ozi-Exporer Maps (*.map)", {"MAP"}},
        {196, nullptr, 0, "Mapdekode (MapSource) Vector Maps (*.DBX)", {"DBX"}},
        {197, M, 28, "", {"ECW"}},
        {199, M, 27, "", {"TIF", "tiff"}},
        {200, M, 2, " (*.TFW)", {"TFW"}},
        {201, M, 2, " (*.JGW)", {"JGW"}},
        {202, nullptr, 0, "ZarvoGPS RASTER maps (*.RMAP)", {"RMAP"}},
        {203, nullptr, 0, "OpenAir maps (*.txt)", {"TXT"}},
        {205, M, 2, " MrSID (*.SID)", {"SID"}},
        {207, nullptr, 0, "Zonas (*.ZNA)", {"ZNA"}},
        {209, M, 2, " jpeg2000 (*.JP2)", {"JP2"}},
        {210, nullptr, 0, "Garmin IMG Maps (*.IMG)", {"IMG"}},
        {211, nullptr, 0, "ZarvoGPS HyperMaps (*.HMAP)", {"HMAP"}},
        {212, nullptr, 0, "GML Vector Maps (*.GML)", {"GML"}},
        {213, nullptr, 0, "MP Vector Maps (*.MP)", {"MP"}},
        {303, M, 85, " (*.DGN)", {"DGN"}},
        {304, M, 71, "(*.E00)", {"E00"}},
        {305, M, 71, "(*.SHP)", {"SHP"}},
        {306, M, 70, " (*.DWG)", {"DWG"}},
        {307, M, 70, " (*.DXF)", {"DXF"}},
        {500, R, 85, " (*.hdr)", {"HDR"}},
        {501, G, 46, "(*.3DR)", {"3DR"}},
        {502, nullptr, 0, "ZarvoGPS DEM (*.vdem)", {"VDEM"}},
        {503, nullptr, 0, "RIMINI DEM Format (*.dat)", {"DAT"}},
        {504, R, 134, "", {"TXT"}},
        {505, nullptr, 0, "GeoTIFF DEM (*.tif,*.tiff)", {"TIF", "TIFF"}},
        {506, nullptr, 0, "SRTM DEM (*.hgt)", {"HGT"}},
        {507, nullptr, 0, "Zipped header DEM (*.tar.gz)", {"TAR.GZ"}},
        {600, V, 0, " (*.trk,*.igc,*.plt,*.gpx)", {"TRK", "IGC", "PLT", "GPX"}},
        {602, M, 2, " (*.imp,*.map,*.mpvf,*.vmap)", {"IMP", "MAP", "ECW", "MPV", "RMAP", "MPVF", "VMAP"}},
        {604, R, 85, " (*.hdr,*.vdem)", {"HDR", "VDEM"}},
        {700, &IdiomaBalizas, 0, "", {"WPT"}},
        {701, nullptr, 0, "Marcas (*.MRK)", {"MRK"}},
        {702, G, 83, "", {"TXT"}},
        {704, nullptr, 0, "Text Format Waypoints (*.txt)", {"TXT"}},
        {705, G, 178, "", {"GPX"}},
        {706, nullptr, 0, "Google Earth Waypoint Files (*.kmz)", {"KMZ", "KML"}},
        {707, nullptr, 0, "Magellan POI file (*.upt)", {"UPT"}},
        {709, nullptr, 0, "Geocoding Waypoints (*.LOC)", {"LOC"}},
        {800, &IdiomaRutas, 0, "", {"RTE"}},
        {801, V, 165, "", {"OLC"}},
        {802, G, 83, "", {"TXT"}},
        {803, G, 178, "", {"GPX"}},
        {804, nullptr, 0, "Google Earth Route Files (*.kmz)", {"KMZ", "KML"}},
        {900, nullptr, 0, "3D Icon (*.3Di)", {"3DI"}},
        {901, nullptr, 0, "3D Studio Icon (*.3DS)", {"3DS"}},
        {1000, nullptr, 0, "All files (*.*)", {"*"}},
        {1001, nullptr, 0, "CSV File", {"CSV", "CVS"}},
        {1100, nullptr, 0, "ZarvoGPS Script file (*.vmq)", {"VMQ"}},
        {1200, G, 0, "", {"cjt", "prf"}},
        {1201, G, 178, "", {"GPX"}},
        {1202, nullptr, 0, "Google Earth Files (*.kmz)", {"KMZ", "KML"}},
        {1400, nullptr, 0, "DBF Database Table", {"DBF"}},
        {1500, nullptr, 0, "ZarvoGPS Hipsometric colors (*.hipcolrs)", {"hipcolrs"}},
        {1600, nullptr, 0, "ZarvoGPS Layer definition (*.vlay)", {"VLAY"}},
        {1700, &IdiomaFotos, 27, " (*.JPG,*.JPEG)", {"JPG", "JPEG"}},
    };
    return entradas;
}

// Works byte by byte; the cast to unsigned char is needed because tolower is undefined for
// negative char values, which bytes above 127 can be.
std::string Minusculas(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// A capital first letter, after a leading "&".
std::string Capitaliza(std::string s)
{
    // For "&vuelos" i is 1 and the result is "&Vuelos"; a text of only "&" fails the bound check
    // and stays as it is.
    const size_t i = !s.empty() && s[0] == '&' ? 1 : 0;
    if (i < s.size()) s[i] = char(std::toupper(static_cast<unsigned char>(s[i])));
    return s;
}

// The filter is one flat text of alternating descriptions and patterns, "A|*.a|B|*.b", which
// Partes_Filtro splits at the bars. A bar inside a description would therefore shift the entries
// after it.
void Anyade_Entrada_Filtro(DString& filtro, const std::string& descripcion, const std::string& patron)
{
    if (!filtro.Es_Vacia()) filtro += "|";
    filtro += descripcion;
    filtro += "|";
    filtro += patron;
}

void Anyade(TVecDatosSubtipo& s, DString& f, std::initializer_list<int32_t> codigos)
{
    for (int32_t c : codigos) Anyade_Subtipo(s, c, f);
}

void Anyade_Rutas(TVecDatosSubtipo& s, DString& f, bool guardar)
{
    Anyade_Subtipo(s, 800, f);
    // Formats 801 and 802 are offered for opening only, so opening lists 800, 801, 802, 803 and
    // saving lists 800, 803, 804.
    if (!guardar) Anyade(s, f, {801, 802});
    Anyade_Subtipo(s, 803, f);
    // A route is written into a KML beside other data, never read from one alone.
    if (guardar) Anyade_Subtipo(s, 804, f);
}

// The file types that the loaded map plug-ins declare in the category (only the
// writable ones when asked).
void Anyade_PlugIns(TVecDatosSubtipo& s, DString& f, int32_t categoria, bool escribibles = false)
{
    ListaMapasPlugIn().Anyade_Filtros(categoria, s, f, escribibles);
}

// a and b come first, in the order the caller wants them shown. Saving adds just 504 to them;
// opening goes on to the remaining formats and the plug-ins.
void Anyade_Relieves(TVecDatosSubtipo& s, DString& f, bool guardar, int32_t a, int32_t b)
{
    Anyade(s, f, {a, b});
    if (guardar) {
        Anyade_Subtipo(s, 504, f);
        return;
    }
    // Every format an elevation model opens from.
    Anyade(s, f, {503, 505, 506, 507});
    Anyade_PlugIns(s, f, ZPI_TIPO_DEM);
    // Comes last because the group gathers the extensions of the records present at the time of
    // the call.
    Anyade_Grupo_Todos(s, IdiomaRelieves.Texto(85), f);
}

// Indexed by the dialog kind, 0 to 57; an empty text means that no folder is remembered. A kind
// from 58 on would need a larger array, since Pon_Ultima_Carpeta ignores what is out of range.
std::array<std::string, 58> ultimas_carpetas;
std::string carpeta_defecto;

// A folder setting of section "Directorios"; "." is a folder not chosen yet.
std::string Carpeta_Ajuste(const char* clave)
{
    // An empty result stands alike for no configuration, an unknown key and the value ".", so
    // callers need one test.
    if (!ConfigGPS) return {};
    for (int i = 0; i < ConfigGPS->Num_Items(); i++) {
        TvarConfig* item = ConfigGPS->Item(i);
        if (std::string(item->Seccion()) != "Directorios" || std::string(item->Clave()) != clave) continue;
        DString valor;
        item->Valor_Texto(valor);
        return valor.Std() == "." ? std::string() : valor.Std();
    }
    return {};
}

std::string Primera_Carpeta_Mapas()
{
    const std::string lista = Carpeta_Ajuste("Maps2");
    // With "a;b" the result is "a"; without a semicolon find gives npos and the whole text is
    // taken.
    return lista.substr(0, lista.find(';'));
}

std::string Subcarpeta_Programa(const char* sub)
{
    TStringNomFitx nombre(sub);
    nombre.Pon_Dir_Programa();
    return nombre.Std();
}

// The kind's own folder: K a setting key, P a program subfolder, the map folder.
enum class TCarpeta { Ninguna, Ajuste, Programa, Mapas };

// Tells Carpeta_Clase where to look, so that the folder is looked up only when no last folder is
// remembered.
struct TClase {
    TCarpeta carpeta;
    // A setting key for Ajuste, a subfolder for Programa, not read for the other two.
    const char* nombre;
};

// Builds the filter, the records and the default extension of the kind; false for
// an undefined kind.
bool Rellena_Tipo(int tipo, bool g, const TStringNomFitx& actual, TDatosDialogo& d, TClase& clase)
{
    // s and f refer into d, so the helpers below fill the result directly. Kinds that write their
    // filter only through fija leave s empty, and then Completa_Nombre has only d.extension to go
    // by.
    TVecDatosSubtipo& s = d.subtipos;
    DString& f = d.filtro;
    const TIdiomaSeccion &M = IdiomaMapas, &G = IdiomaGPS, &V = IdiomaVuelos;
    // Joins the pieces with nothing between them, so the bars that separate descriptions and
    // patterns must be in the pieces themselves.
    auto fija = [&](std::initializer_list<const char*> partes) {
        for (const char* p : partes) f += p;
    };
    clase = {TCarpeta::Ninguna, ""};
    switch (tipo) {
    case 0:
        Anyade_Subtipos_Tracks(s, f, g, true);
        // Keeps the extension of the current name, so that an IGC track is proposed as IGC again;
        // TRK serves for a name without one.
        d.extension = actual.Retorna_Extension().Es_Vacia() ? DString("TRK") : actual.Retorna_Extension();
        clase = {TCarpeta::Ajuste, "Vuelos"};
        break;
    case 1: Anyade(s, f, {10, 1001, 1000}); break;
    case 2:
        if (g) {
            Anyade(s, f, {193, 202, 211, 197, 194, 209, 200, 201, 14, 15, 16});
            Anyade_PlugIns(s, f, ZPI_TIPO_RASTER, true);
        } else {
            Anyade(s, f, {193, 202, 191, 192, 211, 197, 209, 199, 194, 196, 205, 210, 212});
            Anyade_PlugIns(s, f, ZPI_TIPO_CALIBRACION);
            Anyade_PlugIns(s, f, ZPI_TIPO_VECTORIAL);
            Anyade_Grupo_Todos(s, M.Texto(2), f);
            // Added after the group, so 203 gets an entry of its own while its TXT stays out of
            // the group's pattern.
            Anyade_Subtipo(s, 203, f);
            // Set for opening only; when saving, the default stays empty here and Prepara_Dialogo
            // fills it from the proposed name if that has an extension.
            d.extension = "IMP";
        }
        clase = {TCarpeta::Mapas, ""};
        break;
    case 3:
        fija({M.Texto(3), "(*.BMP)|*.bmp"});
        d.extension = "BMP";
        break;
    case 4:
        if (g) {
            Anyade(s, f, {700, 701, 305, 306, 307, 4, 705, 707, 706});
            Anyade_PlugIns(s, f, ZPI_TIPO_WAYPOINTS);
        } else {
            Anyade(s, f, {700, 702, 701, 705, 709, 706, 707});
            Anyade_PlugIns(s, f, ZPI_TIPO_WAYPOINTS);
            Anyade_Grupo_Todos(s, "Waypoints", f);
        }
        d.extension = "WPT";
        clase = {TCarpeta::Ajuste, "Balizas"};
        break;
    case 5:
        Anyade_Rutas(s, f, g);
        d.extension = "RTE";
        clase = {TCarpeta::Ajuste, "Rutas"};
        break;
    case 9:
        Anyade(s, f, {190, 14});
        Anyade_Grupo_Todos(s, "Icon", f);
        clase = {TCarpeta::Ajuste, "IconsPlay"};
        break;
    case 10:
        Anyade(s, f, {900, 901});
        Anyade_Grupo_Todos(s, "3D Icons", f);
        clase = {TCarpeta::Ajuste, "IconosWaypoints_3D_2"};
        break;
    case 11:
        fija({G.Texto(15), "|*.html"});
        d.extension = "HTML";
        break;
    case 13:
        Anyade(s, f, {1200, 1201, 1202});
        // A group entry names no single format to write, so here it is added for opening only.
        if (!g) Anyade_Grupo_Todos(s, IdiomaMenu.Texto(27), f);
        d.extension = "CJT";
        clase = {TCarpeta::Ajuste, "Perfiles"};
        break;
    case 14:
        // With 500 put in first, this kind lists 500, 502, 501 before the formats that
        // Anyade_Relieves adds itself.
        Anyade_Subtipo(s, 500, f);
        Anyade_Relieves(s, f, g, 502, 501);
        d.extension = "VDEM";
        clase = {TCarpeta::Ajuste, "Relieves"};
        break;
    case 15:
        Anyade_Subtipo(s, 501, f);
        clase = {TCarpeta::Ajuste, "Relieves"};
        break;
    case 16:
        Anyade_Relieves(s, f, g, 500, 502);
        d.extension = "VDEM";
        clase = {TCarpeta::Ajuste, "Relieves"};
        break;
    case 20:
        fija({"Marcas (*.MRK)|*.MRK"});
        d.extension = "MRK";
        clase = {TCarpeta::Ajuste, "Marcas"};
        break;
    case 21:
        Anyade_Subtipo(s, 207, f);
        if (!g) Anyade_Subtipo(s, 3, f);
        clase = {TCarpeta::Ajuste, "Zonas"};
        break;
    case 23:
        Anyade(s, f, {500, 502});
        if (!g) Anyade_Grupo_Todos(s, "DEM files!!", f);
        clase = {TCarpeta::Ajuste, "Relieves"};
        break;
    case 24:
        fija({IdiomaRelieves.Texto(101), "(*.txt ;*.dtm; *.fil; *.agr)|*.fil;*.txt;*.dtm;*.agr|", M.Texto(70),
              " (*.dwg,*.dxf)|*.dwg;*.dxf|", M.Texto(85), " (*.DGN)|*.dgn|", M.Texto(29),
              "|*.mpv| HDR dems (*.HDR)|*.hdr"});
        d.extension = "txt";
        clase = {TCarpeta::Ajuste, "Relieves"};
        break;
    case 25:
        if (g) Anyade(s, f, {191, 192, 193, 303, 305, 306, 307, 213, 304, 196});
        else Anyade(s, f, {191, 193});
        d.extension = "MPV";
        clase = {TCarpeta::Mapas, ""};
        break;
    case 26:
        fija({M.Texto(2), "(*.IMP)|*.imp"});
        d.extension = "IMP";
        clase = {TCarpeta::Mapas, ""};
        break;
    case 27:
        Anyade(s, f, {14, 15, 16, 17, 26, 18, 19, 20, 21, 24});
        Anyade_PlugIns(s, f, ZPI_TIPO_RASTER);
        Anyade_Grupo_Todos(s, M.Texto(3), f);
        d.extension = "JPG";
        clase = {TCarpeta::Mapas, ""};
        break;
    case 28:
        fija({M.Texto(69), "(*.SID,*.ECW,*.BMP,*.JPG,*.TIF,*.INF,*.PNG;*.gif)",
              "|*.SID;*.ECW;*.BMP;*.JPG;*.TIF;*.INF;*.PNG;*.gif;*.ras;*.rs|", M.Texto(70),
              " (*.dwg,*.dxf)|*.dwg;*.dxf|", M.Texto(71), " (*.E00,*.SHP)|*.e00;*.shp|", M.Texto(85),
              " (*.DGN)|*.dgn|MapInfo Vector Maps (*.MIF, *.TAB)|*.mif;*.tab"});
        // One record per entry, so that every entry's choice is kept and the
        // plug-in records meet their own entries.
        Anyade_Subtipo_Extension(s, "JPG", 300);
        // With the JPG record above, these pair off in order with the five fixed entries: images,
        // DWG and DXF, E00 and SHP, DGN, MIF and TAB. A new fixed entry needs a record at the same
        // place, or the plug-in records slip by one.
        Anyade_Subtipo_Extension(s, "DXF", 301);
        Anyade_Subtipo_Extension(s, "SHP", 320);
        Anyade_Subtipo_Extension(s, "DGN", 321);
        Anyade_Subtipo_Extension(s, "MIF", 322);
        Anyade_PlugIns(s, f, ZPI_TIPO_VECTORIAL);
        clase = {TCarpeta::Mapas, ""};
        break;
    case 29:
        Anyade(s, f, {193, 191, 501});
        d.extension = "MPV";
        clase = {TCarpeta::Mapas, ""};
        break;
    case 30:
        if (g) Anyade(s, f, {14, 15, 16});
        else {
            Anyade(s, f, {14, 15, 16, 24});
            Anyade_Grupo_Todos(s, M.Texto(3), f);
        }
        break;
    case 31:
        Anyade(s, f, {14, 15, 16, 17, 26, 202});
        Anyade_PlugIns(s, f, ZPI_TIPO_RASTER, true);
        d.extension = "BMP";
        clase = {TCarpeta::Mapas, ""};
        break;
    case 32:
        if (!g) {
            Anyade(s, f, {193, 202, 197, 209, 199, 194, 205});
            Anyade_PlugIns(s, f, ZPI_TIPO_CALIBRACION);
            Anyade_Grupo_Todos(s, M.Texto(2), f);
            d.extension = "IMP";
        }
        clase = {TCarpeta::Mapas, ""};
        break;
    case 34:
        fija({"Polar (*.POL)|*.POL"});
        d.extension = "POL";
        clase = {TCarpeta::Programa, "polars"};
        break;
    case 35:
        // The logbook is a SQLite file now; the old books still open for migration.
        fija({V.Texto(164), " (*.db *.FBK *.MDB)|*.db;*.FBK;*.MDB|GPX Logbook|*.gpx"});
        d.extension = "db";
        break;
    case 36:
        fija({V.Texto(165), "|*.OLC"});
        d.extension = "OLC";
        break;
    case 37:
        fija({"Almanac File (*.ALM)|*.ALM"});
        d.extension = "ALM";
        break;
    case 39:
        fija({G.Texto(125), "|*.WAV|Executable files (*.EXE)|*.EXE"});
        d.extension = "WAV";
        break;
    case 40:
        fija({"Executable files (*.EXE)|*.EXE"});
        d.extension = "EXE";
        break;
    case 41:
        fija({"ZIP Compressed file (*.ZIP,*.TAR.GZ)|*.ZIP;*.TAR.GZ"});
        d.extension = "ZIP";
        break;
    case 42:
        Anyade(s, f, {602, 1200, 1201});
        Anyade_PlugIns(s, f, ZPI_TIPO_CALIBRACION);
        Anyade(s, f, {600, 700, 800, 604, 1100, 1700});
        // Overrides the index the caller brought with the one that Registra_Eleccion stored last;
        // without a configuration it is 2, the 1200 entry. A code passed to Prepara_Dialogo and
        // found in the list still takes precedence afterwards.
        d.indice = ConfigGPS ? int(ConfigGPS->Last_Open_Format) : 2;
        clase = {TCarpeta::Ajuste, "Vuelos"};
        break;
    case 43: fija({"Polar Precision Performance (*.HRM)|*.hrm|CATEYE Pulse File (*.CSV)|*.csv"}); break;
    case 44:
    case 45: fija({"All files (*.*)|*.*"}); break;
    case 46: fija({G.Texto(129), "|*.AVI"}); break;
    case 47: fija({G.Texto(125), "|*.WAV"}); break;
    case 49: Anyade(s, f, {704, 1001, 1000}); break;
    case 50:
        Anyade_Subtipo(s, 1100, f);
        clase = {TCarpeta::Programa, "scripts"};
        break;
    case 51:
        Anyade_Subtipo(s, 15, f);
        d.extension = "PHOTO";
        clase = {TCarpeta::Ajuste, "Fotos"};
        break;
    case 52: Anyade_Subtipo(s, 1400, f); break;
    case 53: Anyade_Subtipo(s, 1500, f); break;
    case 54:
        Anyade_Subtipo(s, 1600, f);
        d.extension = "VLAY";
        break;
    case 55:
        Anyade_Rutas(s, f, g);
        // The last argument holds back the tracks' own group, so that when opening the single
        // group below covers routes and tracks together.
        Anyade_Subtipos_Tracks(s, f, g, false);
        if (!g) Anyade_Grupo_Todos(s, "Routes & Tracks", f);
        d.extension = "RTE";
        clase = {TCarpeta::Ajuste, "Rutas"};
        break;
    default: return false;
    }
    return true;
}

// A folder that the program made for the user's files (in the data folder) and that
// holds nothing yet is no place to look for them.
bool Carpeta_Vacia_Propia(const std::string& carpeta)
{
    int longitud = 0;
    // With an error_code the file system calls report failure instead of throwing. is_empty then
    // answers false, so a folder that exists but cannot be listed is still offered.
    std::error_code e;
    return TStringNomFitx::Esta_En_Directorio(Retorna_Directorio_Datos().c_str(), carpeta.c_str(),
                                              longitud) &&
           (!std::filesystem::exists(carpeta, e) || std::filesystem::is_empty(carpeta, e));
}

std::string Carpeta_Clase(const TClase& clase)
{
    switch (clase.carpeta) {
    case TCarpeta::Ajuste: return Carpeta_Ajuste(clase.nombre);
    case TCarpeta::Programa: return Subcarpeta_Programa(clase.nombre);
    case TCarpeta::Mapas: return Primera_Carpeta_Mapas();
    case TCarpeta::Ninguna: break;
    }
    return {};
}

} // namespace

void Anyade_Subtipo(TVecDatosSubtipo& subtipos, int32_t codigo, DString& filtro)
{
    const auto& entradas = Entradas();
    auto e = std::find_if(entradas.begin(), entradas.end(), [codigo](const TEntrada& x) { return x.codigo == codigo; });
    // An unknown code adds nothing to either list, which keeps them in step.
    if (e == entradas.end()) return;
    std::string descripcion = e->sec ? e->sec->Texto(e->linea) : "";
    if (codigo <= 2) descripcion = Capitaliza(descripcion);
    descripcion += e->fijo;
    subtipos.push_back({e->extensiones, codigo});
    std::string patron;
    for (const std::string& x : e->extensiones) patron += (patron.empty() ? "*." : ";*.") + x;
    Anyade_Entrada_Filtro(filtro, descripcion, patron);
}

// Formats 2, 5, 7, 8 and those of the plug-ins are offered for opening only, 4 and 303 to 307 for
// saving only. grupo matters only for opening, since saving returns before it is tested.
void Anyade_Subtipos_Tracks(TVecDatosSubtipo& s, DString& f, bool guardar, bool grupo)
{
    Anyade(s, f, {0, 1});
    if (!guardar) Anyade_Subtipo(s, 2, f);
    Anyade(s, f, {11, 12, 9, 6, 3});
    if (guardar) {
        Anyade(s, f, {303, 305, 306, 307, 4, 304, 13});
        return;
    }
    Anyade(s, f, {5, 7, 8, 13});
    Anyade_PlugIns(s, f, ZPI_TIPO_TRACK);
    if (grupo) Anyade_Grupo_Todos(s, IdiomaVuelos.Texto(0), f);
}

// Must run after the records it is to cover have been added. From records with RTE and OLC it
// builds "Name (*.rte,*.olc)" with the pattern "*.RTE;*.OLC"; an extension found in two records
// appears twice.
void Anyade_Grupo_Todos(TVecDatosSubtipo& subtipos, const char* descripcion, DString& filtro)
{
    std::string lista, patron;
    for (const TDatosSubtipo& s : subtipos)
        for (const std::string& e : s.extensiones) {
            lista += (lista.empty() ? "*." : ",*.") + e;
            patron += (patron.empty() ? "*." : ";*.") + e;
        }
    DString nuevo;
    Anyade_Entrada_Filtro(nuevo, std::string(descripcion) + " (" + Minusculas(lista) + ")", patron);
    if (!filtro.Es_Vacia()) nuevo += "|";
    // The group goes to the front both in the filter and, below, in the records, so the other
    // entries move up one position together.
    nuevo += filtro;
    filtro = nuevo;
    subtipos.insert(subtipos.begin(), TDatosSubtipo{{""}, Codigo_Grupo_Todos});
}

void Anyade_Subtipo_Extension(TVecDatosSubtipo& subtipos, const char* extension, int32_t codigo)
{
    // Adds no filter entry; the caller has to supply one at the same position.
    subtipos.push_back({{extension}, codigo});
}

bool Rellena_Datos_Dialogo(int tipo, bool guardar, const TStringNomFitx& actual, TDatosDialogo& datos)
{
    // Filled apart from datos, so an unknown kind leaves the caller's data as it was.
    TDatosDialogo d;
    // Carried over because the final move replaces the whole of datos; kind 42 sets its own.
    d.indice = datos.indice;
    TClase clase;
    if (!Rellena_Tipo(tipo, guardar, actual, d, clase)) return false;
    const std::string* ultima = tipo >= 0 && tipo < int(ultimas_carpetas.size()) ? &ultimas_carpetas[size_t(tipo)] : nullptr;
    // The sources are tried in order until one gives a folder: the last one used, the kind's own,
    // the default one and the user's personal one.
    std::string carpeta = ultima ? *ultima : std::string();
    if (carpeta.empty()) carpeta = Carpeta_Clase(clase);
    // Applies to a remembered folder as well as to the kind's own, and comes before the default
    // folder, which is not subject to it.
    if (Carpeta_Vacia_Propia(carpeta)) carpeta.clear();
    if (carpeta.empty()) carpeta = carpeta_defecto;
    // Before a default folder is set the user's own is the place of his files.
    if (carpeta.empty()) carpeta = platform::Carpeta_Personal();
    d.carpeta = carpeta.c_str();
    datos = std::move(d);
    return true;
}

void Pon_Ultima_Carpeta(int tipo, const char* carpeta)
{
    // A kind out of range is ignored, and null or an empty text forgets the folder, so the next
    // dialog goes back to the kind's own.
    if (tipo >= 0 && tipo < int(ultimas_carpetas.size())) ultimas_carpetas[size_t(tipo)] = carpeta ? carpeta : "";
}

void Pon_Carpeta_Defecto(const char* carpeta)
{
    carpeta_defecto = carpeta ? carpeta : "";
}

int Tipo_Dialogo_Elemento(TElementoGPS& elemento)
{
    const TStringNomFitx& f = elemento.fichero;
    switch (elemento.Tipo()) {
    case Tipo_Track: return 0;
    case Tipo_Ruta: return 5;
    case Tipo_Baliza:
    case Tipo_Polilinea:
    case Tipo_Cjto_Polilineas:
    case Tipo_Datos_Script: return 50;
    case Tipo_Balizas: return 4;
    case 5: return 20; // marks
    // The file's extension decides: "3dr" leads to kind 15, whose only entry is 501, and anything
    // else to kind 16, which does not list 501.
    case Tipo_Relieve: return f.Es_Extension("3dr") ? 15 : 16;
    // A map kept in an MPV file goes to kind 25, which has MPV as its default extension, like the
    // vector maps below.
    case Tipo_Mapa: return f.Es_Extension("mpv") ? 25 : 2;
    case Tipo_Zona_Mapa: return 21;
    case Tipo_Polar: return 34;
    case Tipo_Almanaque: return 37;
    case Tipo_Mapa_Vectorial: return 25;
    case Tipo_Dem: return 16;
    case Tipo_Capas: return 54;
    case Tipo_Foto: return 51;
    default: return -1;
    }
}

std::vector<std::string> Partes_Filtro(const char* filtro)
{
    std::vector<std::string> partes;
    const std::string t = filtro ? filtro : "";
    // Empty parts are kept, so descriptions stay at even positions and patterns at odd ones:
    // "a||b" gives three parts, and an empty or null filter gives one empty part.
    for (size_t i = 0;;) {
        const size_t j = t.find('|', i);
        partes.push_back(t.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return partes;
}

std::vector<std::string> Filtros_Qt(const char* filtro)
{
    const std::vector<std::string> partes = Partes_Filtro(filtro);
    std::vector<std::string> lineas;
    // Steps by pairs; the bound drops a description without a pattern, such as the single empty
    // part of an empty filter.
    for (size_t i = 0; i + 1 < partes.size(); i += 2) {
        std::string descripcion = partes[i];
        const size_t abre = descripcion.rfind('(');
        // Qt takes the patterns from the closing parentheses, so the old ones go: "Google Earth
        // Track Files (*.kmz)" with "*.KMZ;*.KML" becomes "Google Earth Track Files (*.KMZ
        // *.KML)". back() is reached only when a "(" was found, so the text is not empty there.
        if (abre != std::string::npos && descripcion.back() == ')') descripcion.erase(abre);
        while (!descripcion.empty() && descripcion.back() == ' ') descripcion.pop_back();
        std::string patron = partes[i + 1];
        std::replace(patron.begin(), patron.end(), ';', ' ');
        lineas.push_back(descripcion + " (" + patron + ")");
    }
    return lineas;
}

std::string Patron_Filtro(const char* filtro, int indice)
{
    const std::vector<std::string> partes = Partes_Filtro(filtro);
    // indice counts from 1: entry 2 has its pattern in part 3, so at least 4 parts are needed. An
    // index out of range gives an empty text.
    return indice >= 1 && size_t(2 * indice) <= partes.size() ? partes[size_t(2 * indice - 1)] : std::string();
}
