/*
 * Runs the file dialog for a numbered kind of file. Prepara_Dialogo_Archivo() finds the kind in
 * Clases(), turns its entry codes into a list of types and settles folder, name, default extension
 * and preselected type. Filtros_Dialogo() writes those types as filter lines, and
 * Completa_Nombre_Elegido() adds a missing extension to the chosen name. Positions in the type
 * list are counted from 1 and link these steps, so its order must not change between them.
 * Pregunta_Nombre_Archivo() drives the sequence and remembers the folder chosen for each kind.
 */
#include "app/mainwindow/Pregunta_nombre_archivo.h"

#include "app/mainwindow/Dialogos_ventana.h"
#include "app/view/Servicio_intercambio.h"
#include "platform/system/Carpetas_xdg.h"
#include "platform/ui/Caja_mensaje.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The file types that the kinds below are made of, by entry code.
struct TEntrada {
    // The key that the lists of TClase refer to. Entrada() returns the first match, so a code must
    // stand here once.
    int codigo;
    // Shown to the user. A part in parentheses at its end is replaced by patterns made from
    // extensiones, so it does not decide which files are listed.
    const char* descripcion;
    // Without the dot. The first one is what a name without extension receives: with "KMZ" and
    // "KML", "trip" becomes "trip.KMZ".
    std::vector<std::string> extensiones;
};

// Each code used in Clases(), apart from Grupo, must have an entry here, because
// Prepara_Dialogo_Archivo() reads the result of Entrada() directly.
const std::vector<TEntrada> entradas = {
    {0, "Tracks (*.TRK)", {"TRK"}},
    {1, "Tracks (*.IGC)", {"IGC"}},
    {2, "Tracks (*.IGZ)", {"IGZ"}},
    {3, "OziExplorer tracks (*.PLT)", {"PLT"}},
    {4, "CSV File (*.CSV)", {"CSV"}},
    {5, "CompeGPS tracks (*.CMP)", {"CMP"}},
    {6, "Tracks Binarios Fishing Plot(*.FPT)", {"FPT"}},
    {7, "Text files (*.TXT)", {"TXT"}},
    {8, "APRS logs (*.APRS)", {"APRS"}},
    {9, "NMEA logs (*.NMEA)", {"NMEA"}},
    {10, "Text Format Tracks (*.txt)", {"TXT"}},
    {11, "GPX files (*.GPX)", {"GPX"}},
    {12, "Magellan Tracklogs (*.log)", {"LOG"}},
    {13, "Google Earth Track Files (*.kmz)", {"KMZ", "KML"}},
    {14, "Images (*.BMP)", {"BMP"}},
    {15, "Images (*.JPG)", {"JPG"}},
    {16, "Images (*.PNG)", {"PNG"}},
    {17, "Images (*.ECW)", {"ECW"}},
    {18, "Images (*.TIF)", {"TIF"}},
    {19, "ZarvoGPS RASTER image(*.RMAP)", {"RMAP"}},
    {20, "Images (*.SID)", {"SID"}},
    {21, "Images (*.RAS)", {"RAS", "RS"}},
    {24, "Images (*.GIF)", {"GIF"}},
    {26, "Images jpeg2000 (*.JP2)", {"JP2"}},
    {191, "ZarvoGPS Vector Maps (*.MPV)", {"MPV"}},
    {192, "ZarvoGPS Fast Vector Maps (*.MPVF,*.VMAP)", {"MPVF", "VMAP"}},
    {193, "Maps (*.IMP)", {"IMP"}},
    {194, "Ozi-Exporer Maps (*.map)", {"MAP"}},
    {196, "Mapdekode (MapSource) Vector Maps (*.DBX)", {"DBX"}},
    {197, "ECW maps (*.ECW)", {"ECW"}},
    {199, "GeoTIFF maps (*.TIF)", {"TIF", "tiff"}},
    {200, "Maps (*.TFW)", {"TFW"}},
    {201, "Maps (*.JGW)", {"JGW"}},
    {202, "ZarvoGPS RASTER maps (*.RMAP)", {"RMAP"}},
    {203, "OpenAir maps (*.txt)", {"TXT"}},
    {205, "Maps MrSID (*.SID)", {"SID"}},
    {209, "Maps jpeg2000 (*.JP2)", {"JP2"}},
    {210, "Garmin IMG Maps (*.IMG)", {"IMG"}},
    {211, "ZarvoGPS HyperMaps (*.HMAP)", {"HMAP"}},
    {212, "GML Vector Maps (*.DBX)", {"GML"}},
    {213, "MP Vector Maps (*.MP)", {"MP"}},
    {303, "Microstation drawings (*.DGN)", {"DGN"}},
    {304, "ArcInfo files(*.E00)", {"E00"}},
    {305, "ArcInfo files(*.SHP)", {"SHP"}},
    {306, "AutoCAD drawings (*.DWG)", {"DWG"}},
    {307, "AutoCAD drawings (*.DXF)", {"DXF"}},
    {500, "Elevation models (*.hdr)", {"HDR"}},
    {501, "Landscapes(*.3DR)", {"3DR"}},
    {502, "ZarvoGPS DEM (*.vdem)", {"VDEM"}},
    {503, "RIMINI DEM Format (*.dat)", {"DAT"}},
    {504, "Elevation points (*.TXT)", {"TXT"}},
    {700, "Waypoints (*.WPT)", {"WPT"}},
    {701, "Marcas (*.MRK)", {"MRK"}},
    {702, "Text files (*.TXT)", {"TXT"}},
    {704, "Text Format Waypoints (*.txt)", {"TXT"}},
    {705, "GPX files (*.GPX)", {"GPX"}},
    {706, "Google Earth Waypoint Files (*.kmz)", {"KMZ", "KML"}},
    {707, "Magellan POI file (*.upt)", {"UPT"}},
    {709, "Geocoding Waypoints (*.LOC)", {"LOC"}},
    {800, "Routes (*.RTE)", {"RTE"}},
    {801, "Contest claims (*.OLC)", {"OLC"}},
    {802, "Text files (*.TXT)", {"TXT"}},
    {803, "GPX files (*.GPX)", {"GPX"}},
    {1000, "All files (*.*)", {"*"}},
    {1001, "CSV File", {"CSV", "CVS"}},
    {1100, "ZarvoGPS Script file (*.vmq)", {"VMQ"}},
    {1500, "ZarvoGPS Hipsometric colors (*.hipcolrs)", {"hipcolrs"}},
    {1200, "Workspaces (*.cjt)", {"cjt", "prf"}},
    {1201, "GPX files (*.GPX)", {"GPX"}},
    {1202, "Google Earth Files (*.kmz)", {"KMZ", "KML"}},
};

// In a kind's list of entries: the group of every entry before it.
constexpr int Grupo = -1;

// One kind of file as callers ask for it, with separate type lists and default extensions for
// opening and saving.
struct TClase {
    // The number that callers pass. It is also the index into ultimas_carpetas, so a kind above 57
    // has no remembered folder.
    int tipo;
    // Entry codes in the order of the filters. The place of Grupo decides what the group gathers:
    // in kind 2 the code 203 comes after it and stays outside.
    std::vector<int> abrir;
    std::vector<int> guardar;
    // Must not be null where a list holds Grupo, since Anyade_Grupo() builds a std::string from
    // it.
    const char* grupo;
    const char* defecto_abrir;
    const char* defecto_guardar;
    // Fixed types, description and extensions, which name no format.
    std::vector<std::pair<const char*, std::vector<std::string>>> fijos;
};

const std::vector<int> tracks_comun = {0, 1, 11, 12, 9, 6, 3};

// The kinds that the document, the view and the main window ask for.
const std::vector<TClase>& Clases()
{
    // Built at the first call and kept, so the returned reference stays valid for later callers.
    static const std::vector<TClase> clases = [] {
        std::vector<int> tracks_abrir = {0, 1, 2, 11, 12, 9, 6, 3, 5, 7, 8, 13, Grupo};
        std::vector<int> tracks_guardar = tracks_comun;
        // These codes are offered for saving only; tracks_abrir does not list them.
        for (int c : {303, 305, 306, 307, 4, 304}) tracks_guardar.push_back(c);
        return std::vector<TClase>{
            {0, tracks_abrir, tracks_guardar, "Tracks", "TRK", "TRK", {}},
            {1, {10, 1001, 1000}, {10, 1001, 1000}, nullptr, "", "", {}},
            {2,
             {193, 202, 191, 192, 211, 197, 209, 199, 194, 196, 205, 210, 212, Grupo, 203},
             {193, 202, 211, 197, 194, 209, 200, 201, 14, 15, 16},
             "Maps",
             "IMP",
             "",
             {}},
            {4,
             {700, 702, 701, 705, 709, 706, 707, Grupo},
             {700, 701, 305, 306, 307, 4, 705, 707},
             "Waypoints",
             "WPT",
             "WPT",
             {}},
            {5, {800, 801, 802, 803}, {800, 803}, nullptr, "RTE", "RTE", {}},
            {11, {}, {}, nullptr, "HTML", "HTML", {{"Web pages", {"html"}}}},
            {13, {1200, 1201, 1202, Grupo}, {1200, 1201, 1202}, "Workspaces", "CJT", "CJT", {}},
            {14, {500, 502, 501, 503, Grupo}, {500, 502, 501, 504}, "Elevation models", "VDEM", "VDEM", {}},
            {23, {500, 502, Grupo}, {500, 502}, "DEM files!!", "", "", {}},
            {25, {191, 193}, {191, 192, 193, 303, 305, 306, 307, 213, 304, 196}, nullptr, "MPV", "MPV", {}},
            {27, {14, 15, 16, 17, 26, 18, 19, 20, 21, 24, Grupo}, {14, 15, 16, 17, 26, 18, 19, 20, 21, 24},
             "Images", "JPG", "JPG", {}},
            {31, {14, 15, 16, 17, 26, 202}, {14, 15, 16, 17, 26, 202}, nullptr, "BMP", "BMP", {}},
            // Maps to convert, several at once.
            {32, {193, 202, 197, 209, 199, 194, 205, Grupo}, {}, "Maps", "IMP", "", {}},
            {35, {}, {}, nullptr, "db", "db",
             {{"Flight logbooks (*.db *.FBK *.MDB)", {"db", "FBK", "MDB"}}, {"GPX Logbook", {"gpx"}}}},
            // Every data file the hub opens, as one group first.
            {42,
             {0, 1, 2, 11, 12, 9, 6, 3, 5, 8, 13, 193, 202, 191, 192, 194, 700, 702, 701, 705, 707, 800, 801, 500,
              502, 1200, 1100, Grupo, 1000},
             {},
             "All data",
             "",
             "",
             {}},
            {43, {}, {}, nullptr, "", "",
             {{"Polar Precision Performance (*.HRM)", {"hrm"}}, {"CATEYE Pulse File (*.CSV)", {"csv"}}}},
            {45, {}, {}, nullptr, "HGT", "HGT", {{"SRTM tiles", {"hgt"}}}},
            {49, {704, 1001, 1000}, {704, 1001, 1000}, nullptr, "", "", {}},
            {50, {1100}, {1100}, nullptr, "", "", {}},
            {53, {1500}, {1500}, nullptr, "", "", {}},
        };
    }();
    return clases;
}

const TEntrada* Entrada(int codigo)
{
    for (const TEntrada& e : entradas)
        if (e.codigo == codigo) return &e;
    return nullptr;
}

std::string Minusculas(std::string s)
{
    // Goes through unsigned char because std::tolower is undefined for negative values, which the
    // bytes of non-ASCII UTF-8 letters have where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool Igual_Sin_Mayusculas(const std::string& a, const std::string& b)
{
    return Minusculas(a) == Minusculas(b);
}

// The group of every extension listed so far, put in front of them.
void Anyade_Grupo(std::vector<TTipoFicheroDialogo>& tipos, const char* descripcion)
{
    TTipoFicheroDialogo grupo;
    // The mark by which Completa_Nombre_Elegido() tells a group from a single type.
    grupo.codigo = -1;
    std::string lista;
    // With TRK and IGC listed so far and the description "Tracks", the result reads "Tracks
    // (*.trk,*.igc)"; the extensions themselves keep their case.
    for (const TTipoFicheroDialogo& t : tipos)
        for (const std::string& e : t.extensiones) {
            grupo.extensiones.push_back(e);
            lista += (lista.empty() ? "*." : ",*.") + e;
        }
    grupo.descripcion = std::string(descripcion) + " (" + Minusculas(lista) + ")";
    // Done after the loop, since inserting moves the elements that the loop refers to. The types
    // already listed shift one place down.
    tipos.insert(tipos.begin(), grupo);
}

// The last folder chosen in each kind's dialog, for the session.
std::array<std::string, 58> ultimas_carpetas;

std::string* Ultima_Carpeta(int tipo)
{
    // Null for a kind without a slot, so callers test the pointer before they read or store a
    // folder.
    return tipo >= 0 && tipo < int(ultimas_carpetas.size()) ? &ultimas_carpetas[tipo] : nullptr;
}

// A proposed name as the dialog starts from it: an address is no file name; an
// absolute path gives the folder; the file part loses what a name cannot hold.
void Prepara_Nombre(const TStringNomFitx& propuesto, TDatosDialogoArchivo& datos)
{
    std::string nombre = propuesto.c_str();
    if (nombre.find("://") != std::string::npos) nombre.clear();
    const TStringNomFitx ruta(nombre.c_str());
    // A colon counts as the sign of a full path too, as in a name with a drive letter. When
    // Directorio() yields nothing, datos.carpeta keeps what the caller put there.
    if (!nombre.empty() && (ruta.Es_Ruta_Completa() || nombre.find(':') != std::string::npos) &&
        !ruta.Directorio().Es_Vacia())
        datos.carpeta = ruta.Directorio().c_str();
    std::string parte = ruta.Nombre().c_str();
    // A file part "10:30" is proposed as "10_30", while a bar makes the whole name be dropped.
    std::replace(parte.begin(), parte.end(), ':', '_');
    if (parte.find('|') != std::string::npos) parte.clear();
    datos.nombre = parte;
}

} // namespace

bool Prepara_Dialogo_Archivo(int tipo, const TStringNomFitx& propuesto, int modo, const char* carpeta,
                             TDatosDialogoArchivo& datos)
{
    // Starts from a fresh object, so nothing of an earlier prompt remains, also when the kind is
    // unknown and the answer is false.
    datos = TDatosDialogoArchivo();
    const auto& clases = Clases();
    auto clase = std::find_if(clases.begin(), clases.end(), [tipo](const TClase& c) { return c.tipo == tipo; });
    if (clase == clases.end()) return false;
    // The save modes are taken as one unbroken range, so a new one has to be numbered between
    // Guardar and Guardar_Existe.
    datos.guardar = modo >= Guardar && modo <= Guardar_Existe;
    for (int codigo : datos.guardar ? clase->guardar : clase->abrir) {
        if (codigo == Grupo) {
            Anyade_Grupo(datos.tipos, clase->grupo);
            continue;
        }
        const TEntrada* e = Entrada(codigo);
        datos.tipos.push_back({e->descripcion, e->extensiones, true, e->codigo});
    }
    // Not being formats, these types are passed over by the extension match below, and a name
    // chosen under them gets the default extension: in kind 11 "page" becomes "page.HTML".
    for (const auto& [descripcion, extensiones] : clase->fijos) datos.tipos.push_back({descripcion, extensiones, false, 0});
    datos.extension_defecto = datos.guardar ? clase->defecto_guardar : clase->defecto_abrir;
    const std::string extension = propuesto.Retorna_Extension().c_str();
    // Tracks take the extension of the proposed name as default when opening too; for the other
    // kinds it counts only when saving.
    if (tipo == 0 && !extension.empty()) datos.extension_defecto = extension;
    TStringNomFitx nombre = propuesto;
    if (datos.guardar && !extension.empty()) {
        datos.extension_defecto = extension;
        for (size_t i = 0; i < datos.tipos.size(); i++) {
            const auto& ext = datos.tipos[i].extensiones;
            // The first match wins, so of two types with the same extension the earlier one is
            // selected. Saving "trip.igc" as kind 0 matches the second type, which gives indice 2
            // and the name "trip"; the extension then follows the filter that the user leaves
            // selected.
            if (datos.tipos[i].formato &&
                std::any_of(ext.begin(), ext.end(), [&](const std::string& e) { return Igual_Sin_Mayusculas(e, extension); })) {
                datos.indice = int(i) + 1;
                nombre.Quita_Extension();
                break;
            }
        }
    }
    // The kind's last folder, else the user's own: the program's folders are no
    // place of the user's files.
    const std::string* ultima = Ultima_Carpeta(tipo);
    datos.carpeta = ultima && !ultima->empty() ? *ultima : platform::Carpeta_Personal();
    // The folders are set in rising priority: the remembered or personal one, then the caller's,
    // and last the one inside the proposed name, which Prepara_Nombre() writes over both.
    if (carpeta && *carpeta) datos.carpeta = carpeta;
    Prepara_Nombre(nombre, datos);
    return true;
}

TStringNomFitx Completa_Nombre_Elegido(const TDatosDialogoArchivo& datos, const char* elegido, int indice)
{
    TStringNomFitx nombre(elegido);
    std::string extension = datos.extension_defecto;
    // A format type supplies its first extension and a group supplies none. Fixed types, and an
    // index outside the list such as 0, keep the default extension.
    if (indice >= 1 && indice <= int(datos.tipos.size()) && datos.tipos[indice - 1].formato) {
        const TTipoFicheroDialogo& t = datos.tipos[indice - 1];
        extension = t.codigo == -1 || t.extensiones.empty() ? std::string() : t.extensiones[0];
    }
    // A name that has an extension is returned as chosen, even when it differs from the selected
    // type.
    if (!nombre.Retorna_Extension().Es_Vacia()) return nombre;
    std::string texto = nombre.c_str();
    // A name that already ends in a dot gets no second one: "trip." with TRK gives "trip.TRK".
    if (texto.empty() || texto.back() != '.') texto += '.';
    texto += extension;
    return TStringNomFitx(texto.c_str());
}

std::vector<std::string> Filtros_Dialogo(const TDatosDialogoArchivo& datos)
{
    // The dialog reads the patterns from the parentheses that end a filter line,
    // separated by blanks: they replace those that the description may end with.
    std::vector<std::string> filtros;
    for (const TTipoFicheroDialogo& t : datos.tipos) {
        std::string descripcion = t.descripcion;
        const size_t abre = descripcion.rfind('(');
        // Only parentheses that close the text are cut: "Google Earth Track Files (*.kmz)" ends up
        // as "Google Earth Track Files (*.KMZ *.KML)", while "CSV File" loses nothing.
        if (abre != std::string::npos && descripcion.back() == ')') descripcion.erase(abre);
        while (!descripcion.empty() && descripcion.back() == ' ') descripcion.pop_back();
        std::string patrones;
        for (const std::string& e : t.extensiones) patrones += (patrones.empty() ? "*." : " *.") + e;
        // One line for each type, in the same order, so that the position of a filter line is also
        // the position of its type.
        filtros.push_back(descripcion + " (" + patrones + ")");
    }
    return filtros;
}

bool Pregunta_Nombre_Archivo(int tipo, TStringNomFitx& nombre, int modo, const char* titulo,
                             Vector<TStringNomFitx>* lista, const char* carpeta)
{
    TDatosDialogoArchivo datos;
    if (!Prepara_Dialogo_Archivo(tipo, nombre, modo, carpeta, datos)) {
        ui::Caja_Mensaje("", "Unknown extension ", 0);
        return false;
    }
    QFileDialog dialogo(QApplication::activeWindow());
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(datos.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Guardar and Guardar_Aviso accept a name that does not exist yet; the other modes ask for
    // files that are already there.
    dialogo.setFileMode(modo == Abrir_Varios ? QFileDialog::ExistingFiles
                        : modo == Guardar || modo == Guardar_Aviso ? QFileDialog::AnyFile
                                                                   : QFileDialog::ExistingFile);
    // Qt asks before overwriting in Guardar_Aviso only.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, modo != Guardar_Aviso);
    QString texto_titulo = QString::fromUtf8(titulo ? titulo : "");
    // Takes out the first &, which menu captions use to mark the shortcut letter: "&Open" shows as
    // "Open".
    if (const qsizetype amp = texto_titulo.indexOf('&'); amp >= 0) texto_titulo.remove(amp, 1);
    dialogo.setWindowTitle(texto_titulo);
    QStringList filtros;
    for (const std::string& f : Filtros_Dialogo(datos)) filtros << QString::fromStdString(f);
    dialogo.setNameFilters(filtros);
    // datos.indice counts from 1 and the list from 0. Outside the range no filter is preselected
    // here.
    if (datos.indice >= 1 && datos.indice <= filtros.size()) dialogo.selectNameFilter(filtros[datos.indice - 1]);
    dialogo.setDirectory(QString::fromStdString(datos.carpeta));
    dialogo.selectFile(QString::fromStdString(datos.nombre));
    const bool elegido = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
    if (!elegido) return false;
    // A filter that is not found gives -1 and so 0, which Completa_Nombre_Elegido() takes as no
    // type.
    const int indice = int(filtros.indexOf(dialogo.selectedNameFilter())) + 1;
    const QStringList ficheros = dialogo.selectedFiles();
    // The first point where nombre changes, so on each false return above the caller still has the
    // proposed name. Only the first file gets its extension completed.
    nombre = Completa_Nombre_Elegido(datos, ficheros.front().toUtf8().constData(), indice);
    if (std::string* ultima = Ultima_Carpeta(tipo)) *ultima = nombre.Directorio().c_str();
    // Every chosen file goes to the recent lists, the first one last so that it leads.
    if (modo == Abrir_Varios)
        for (qsizetype i = ficheros.size() - 1; i > 0; i--)
            Guarda_Carpeta_Reciente(ficheros[i].toUtf8().constData());
    Guarda_Carpeta_Reciente(nombre.c_str());
    // Receives all the chosen files, the first included, as the dialog gave them. The list is not
    // emptied beforehand.
    if (modo == Abrir_Varios && lista)
        for (const QString& f : ficheros) lista->Anyadir(TStringNomFitx(f.toUtf8().constData()));
    return true;
}

bool TDialogosVentana::Pregunta_Nombre_Archivo(int tipo, DString& nombre, int modo, const char* titulo)
{
    TStringNomFitx fichero(nombre);
    // The leading :: reaches the free function; a plain call would find this method's own name
    // first.
    const bool elegido = ::Pregunta_Nombre_Archivo(tipo, fichero, modo, titulo);
    // Written back without looking at the answer: after a cancel fichero still holds what was
    // built from nombre.
    nombre = fichero;
    return elegido;
}
