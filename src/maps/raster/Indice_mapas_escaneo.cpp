// Bringing the map index up to date: reading its file, walking the map folders,
// reopening only new and changed files, and forgetting files that are gone.

#include "app/settings/Config.h"
#include "app/view/Servicio_gps.h"
#include "base/Config_base.h"
#include "base/Ficheros_sistema.h"
#include "base/Idioma_zarvogps.h"
#include "base/Monitor_proc.h"
#include "maps/raster/Indice_mapas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr int Texto_Escaneo = 54;        // maps section
constexpr int Texto_Escaneo_Datos = 186; // main section
// Seconds between a file's date and its entry's beyond which the file changed.
constexpr double Margen_Fecha = 60;
// Intervals from this on do not rescan after an unreadable index file.
constexpr double Intervalo_Sin_Reconstruir = 22895000;

// One flag for the whole process: a scan running through any index object keeps a second one from
// starting.
std::atomic<bool> Actualizando{false};

// Guard for one scan at a time. The exchange sets the flag and tells in one step whether it was
// already set, so two threads starting together cannot both get Libre(). The destructor clears the
// flag just for the object that set it; a refused caller must not release the scan still running.
class TOcupado {
public:
    TOcupado() : libre_(!Actualizando.exchange(true)) {}
    ~TOcupado()
    {
        if (libre_) Actualizando = false;
    }
    bool Libre() const { return libre_; }

private:
    bool libre_;
};

// The difference counts in both directions: 45 seconds either way leaves the entry as it is, 61
// seconds makes the file be reopened. A difference that is not a finite number counts as changed,
// so an entry whose date cannot be compared is read again.
bool Cambiado(const TTempsUTC& fichero, const TTempsUTC& entrada)
{
    const double d = TTemps::Diferencia(fichero, entrada).Segundos;
    return !std::isfinite(d) || std::fabs(d) > Margen_Fecha || std::fabs(d) >= TDifTemps::Segundo_Nulo;
}

bool Cancelado(TMonitorProc* monitor)
{
    return monitor && monitor->Cancelado();
}

} // namespace

// The text takes Hechos() before Avanza() moves it on. The total was set by Actualiza from the
// entries the index file held, so it is an estimate when the folders have gained or lost files.
void TIndiceMapas::Progreso(TMonitorProc* monitor, const DString& prefijo, const TStringNomFitx& nombre)
{
    if (!monitor) return;
    DString texto(prefijo);
    texto << monitor->Hechos() << "/" << monitor->Total() << " " << nombre.Nombre();
    monitor->Texto = texto;
    monitor->Avanza();
}

// Walks the folder depth first and hands each plain file to trata, whose true answer means the
// file belongs to the index; files answered with false do not move the progress. A cancel inside a
// subfolder is seen again by the loop of each caller, so the whole recursion unwinds.
void TIndiceMapas::Recorre(const DString& carpeta, TMonitorProc* monitor, const DString& prefijo,
                           const std::function<bool(const TIteradorFitx&)>& trata)
{
    if (carpeta.Caracter(0) == '0' || Cancelado(monitor)) return;
    // Entries are named by full paths whatever folder the scan is run from.
    TStringNomFitx raiz(carpeta);
    raiz.Hace_Absoluto((TCurrentDir() + "/").c_str());
    TStringNomFitx mascara;
    mascara.Pon_Dir_Nombre(raiz.c_str(), "*.*");
    TIteradorFitx it(mascara.c_str());
    while (it.Siguiente()) {
        if (it.Es_Directorio()) {
            // Without this the "." and ".." entries would send the recursion round without end.
            // Folders whose names start with a dot are passed over as well.
            if (it.Nombre().Caracter(0) == '.') continue;
            Recorre(it.Ruta(), monitor, prefijo, trata);
        } else if (trata(it)) {
            Progreso(monitor, prefijo, it.Ruta());
        }
        if (Cancelado(monitor)) return;
    }
}

// A model found by its path is kept as it is and just marked as seen. Otherwise its header is
// opened, and a header that fails leaves the index and the cambiado flag untouched.
bool TIndiceMapas::Escanea_Dem(const TStringNomFitx& nombre, bool& cambiado)
{
    if (TDemIndice* d = Busca_Dem(nombre.c_str())) {
        d->visto = 1;
        return true;
    }
    auto dem = std::make_unique<TDemIndice>();
    DString error;
    if (!dem->Abre_Cabecera(nombre, error)) return false;
    // Marked before the move below: afterwards dem holds nothing.
    dem->visto = 1;
    Inserta_Dem(std::move(dem));
    reabiertos_++;
    cambiado = true;
    return true;
}

// Binary search by byte order of the path, so it relies on Inserta_Mapa keeping mapas in that same
// order. Only the entry where the search stops is compared: with a.map and c.map present, a search
// for b.map stops at c.map, which is another path, and end() is returned.
std::vector<std::unique_ptr<TChartIndex>>::iterator TIndiceMapas::Entrada_Mapa(const TStringNomFitx& nombre)
{
    // The entries are in the order of their names: the scan's paths find theirs at once.
    auto it = std::lower_bound(mapas.begin(), mapas.end(), nombre.c_str(), [](const auto& m, const char* n) {
        return std::strcmp(m->fichero.c_str(), n) < 0;
    });
    return it != mapas.end() && Misma_Ruta((*it)->fichero.c_str(), nombre.c_str()) ? it : mapas.end();
}

// Settles what one map file means for the index: unchanged entries are marked, changed ones are
// dropped and opened afresh, new ones are added unless their image already belongs to a chart. The
// result tells whether the file has its own entry afterwards. A changed file that no longer opens
// stays out, and cambiado is already true by then, so its removal gets saved.
bool TIndiceMapas::Escanea_Mapa(const TStringNomFitx& nombre, const TTempsUTC& fecha, bool& cambiado)
{
    if (auto it = Entrada_Mapa(nombre); it != mapas.end()) {
        if (!Cambiado(fecha, (*it)->fecha_indice)) {
            (*it)->marca_indice = 1;
            return true;
        }
        // The image is taken off the register while the chart still exists; the erase on the next
        // line destroys it.
        Registra_Imagen(it->get(), false);
        mapas.erase(it);
        cambiado = true;
    }
    // A file that is already the image of an indexed chart gets no entry of its own. With a.imp
    // indexed and naming a.png, the walk reaches a.png later and stops here.
    if (Busca_Mapa_Bitmap(nombre.c_str())) return false;
    auto mapa = std::make_unique<TChartIndex>();
    DString error;
    // Counted before the attempt, so files that fail to open are included, unlike the models in
    // Escanea_Dem.
    reabiertos_++;
    if (!mapa->Abre_Indice(nombre, error) || Busca_Mapa(mapa->fichero.c_str())) return false;
    if (!mapa->nombre_imagen.Es_Vacia()) {
        const TStringNomFitx imagen = mapa->Imagen_Completa();
        // One image may serve one chart. If a.png was indexed by itself and a.imp now names it,
        // the a.png entry is replaced. If the image is held by another calibration, or the new
        // file is not an imp, the entry already there stays and the new chart is dropped.
        if (TChartIndex* otro = Busca_Mapa_Bitmap(imagen.c_str())) {
            // The bare image gives way to the calibration that names it.
            if (!(otro->fichero == imagen) || !nombre.Es_Extension("imp")) return false;
            Registra_Imagen(otro, false);
            // Matched by address, as otro points into this very list; after this line the pointer
            // must not be used.
            std::erase_if(mapas, [otro](const auto& m) { return m.get() == otro; });
        }
    }
    // The mark is what makes Quita_No_Vistos keep the entry, and the date is what the next scan
    // compares with the file.
    mapa->marca_indice = 1;
    mapa->fecha_indice = fecha;
    // Registered before the move, since mapa.get() would be null after it.
    Registra_Imagen(mapa.get(), true);
    Inserta_Mapa(std::move(mapa));
    cambiado = true;
    return true;
}

// Elevation files are tested first, so one of them does not reach the map branch even if it would
// pass as a map too. A false answer means the file is of no concern here.
void TIndiceMapas::Escanea_Mapas(const DString& carpeta, bool& cambiado, TMonitorProc* monitor)
{
    Recorre(carpeta, monitor, IdiomaMapas.Texto(Texto_Escaneo), [&](const TIteradorFitx& it) {
        if (Es_Fichero_Dem_Indice(it.Ruta())) return Escanea_Dem(it.Ruta(), cambiado);
        // A file of another kind added to the index by itself (a shapefile) stays while
        // it is unchanged: the scan adds no such files, but must not drop them either.
        const bool mapa = Es_Fichero_Mapa_Indice(it.Ruta()) || Entrada_Mapa(it.Ruta()) != mapas.end();
        return mapa && Escanea_Mapa(it.Ruta(), it.Tiempo(), cambiado);
    });
}

// The extension alone decides whether a file is of interest, before anything is opened. Paths are
// compared without regard to case, one entry after another, since datos is kept in order of
// arrival.
bool TIndiceMapas::Escanea_Fichero_Datos(const TStringNomFitx& nombre, const TTempsUTC& fecha, bool& cambiado)
{
    const int tipo = Tipo_Elemento_Extension(nombre.c_str());
    if (tipo != Tipo_Track && tipo != Tipo_Ruta && tipo != Tipo_Balizas && tipo != Tipo_Fotos) return false;
    for (auto it = datos.begin(); it != datos.end(); ++it) {
        if (!Igual_Sin_Mayusculas((*it)->fichero.c_str(), nombre.c_str())) continue;
        if (!Cambiado(fecha, (*it)->fecha)) {
            (*it)->visto = 1;
            return true;
        }
        // The erase invalidates the iterator, so the loop must end here. The file is then read
        // again below as if it were new.
        datos.erase(it);
        cambiado = true;
        break;
    }
    auto e = std::make_unique<TIndexElemRect>();
    reabiertos_++;
    // An unreadable file leaves no entry, so the next scan will try it again.
    if (!e->Lee_Extension(nombre)) return false;
    e->fecha = fecha;
    e->visto = 1;
    datos.push_back(std::move(e));
    cambiado = true;
    return true;
}

void TIndiceMapas::Escanea_Datos(const DString& carpeta, bool& cambiado, TMonitorProc* monitor)
{
    const DString prefijo = DString(IdiomaGPS.Texto(Texto_Escaneo_Datos)) + "  ";
    Recorre(carpeta, monitor, prefijo,
            [&](const TIteradorFitx& it) { return Escanea_Fichero_Datos(it.Ruta(), it.Tiempo(), cambiado); });
}

// Drops the entries that this scan did not mark. It must run after the walks have reached their
// end: after a cancelled walk, files not yet visited would look like deleted ones. Entries are
// just removed here, so an equal sum of sizes proves that nothing went.
void TIndiceMapas::Quita_No_Vistos(bool& cambiado)
{
    const size_t antes = mapas.size() + dems.size() + datos.size();
    std::erase_if(mapas, [](const auto& m) { return !m->marca_indice; });
    std::erase_if(dems, [](const auto& d) { return !d->visto; });
    std::erase_if(datos, [](const auto& e) { return !e->visto; });
    if (mapas.size() + dems.size() + datos.size() != antes) cambiado = true;
}

// A depth of 0 stands for not known yet. If it is still 0 after the calculation, the index is not
// marked as changed and the next scan tries again.
void TIndiceMapas::Completa_Bits_Pixel(bool& cambiado)
{
    for (auto& m : mapas) {
        if (m->nombre_imagen.Es_Vacia() || m->bits_pixel != 0) continue;
        m->Calcula_Bits_Pixel();
        if (m->bits_pixel != 0) cambiado = true;
    }
}

// Adds a single file outside a scan and asks for a full scan next time. The new entry is opened
// before the old one is erased, so a file that fails to open leaves the existing entry in place.
void TIndiceMapas::Anyade(const TStringNomFitx& nombre)
{
    if (ConfigGPS) ConfigGPS->Scan_forMaps_NextTime = true;
    if (nombre.Es_Extension("HDR") || Es_Tiff_Elevacion(nombre)) {
        auto dem = std::make_unique<TDemIndice>();
        DString error;
        if (!dem->Abre_Cabecera(nombre, error)) return;
        for (auto it = dems.rbegin(); it != dems.rend(); ++it)
            if (strcasecmp((*it)->fichero.c_str(), nombre.c_str()) == 0) {
                // The base() of a reverse iterator points one element past the one it refers to,
                // hence the std::next. With three entries and a match on the last, it.base() is
                // end() and std::next(it).base() is the third entry.
                dems.erase(std::next(it).base());
                break;
            }
        Inserta_Dem(std::move(dem));
        return;
    }
    auto mapa = std::make_unique<TChartIndex>();
    DString error;
    if (!mapa->Abre_Indice(nombre, error)) return;
    // Takes the file's own date so that the next scan finds the entry unchanged and does not open
    // it again.
    nombre.Fecha_Modificacion(mapa->fecha_indice);
    for (auto it = mapas.rbegin(); it != mapas.rend(); ++it)
        if ((*it)->fichero == mapa->fichero) {
            mapas.erase(std::next(it).base());
            break;
        }
    Inserta_Mapa(std::move(mapa));
    // The scan adds map files again by itself, but no file of another kind (a
    // shapefile): that entry is kept in the file at once.
    if (!Es_Fichero_Mapa_Indice(nombre)) Graba();
}

// Removes one entry, searching from the end, and writes the index even when none matched.
// Quita_Relieve below removes all models with the given path instead.
void TIndiceMapas::Quita(const TStringNomFitx& nombre)
{
    for (auto it = mapas.rbegin(); it != mapas.rend(); ++it)
        if ((*it)->fichero == nombre) {
            mapas.erase(std::next(it).base());
            break;
        }
    Graba();
}

void TIndiceMapas::Quita_Relieve(const char* nombre)
{
    const TStringNomFitx fichero(nombre);
    std::erase_if(dems, [&](const auto& d) { return d->fichero == fichero; });
    Graba();
}

// Reads the index file, decides whether a scan is due, walks the folders, then drops unseen
// entries and saves. It returns false just when another scan is running; a scan that was not due
// or was cancelled also gives true. Callers tell these apart by ultimo_escaneo, which moves when a
// scan has been completed.
bool TIndiceMapas::Actualiza(TAjustesIndice& ajustes, TMonitorProc* monitor, bool forzar)
{
    const TOcupado ocupado;
    if (!ocupado.Libre()) return false;
    // The lists are loaded even when no scan is due, so the call also serves to open the index.
    // After a failed read they may hold the entries that came before the damage.
    const bool leido = Lee();
    if (monitor) {
        monitor->Inicializa();
        monitor->Pon_Total(int(mapas.size() + dems.size() + datos.size()));
        monitor->Avanza();
    }
    const double desde_ultimo = TTemps::Diferencia(ajustes.ahora, ajustes.ultimo_escaneo).Segundos;
    // With an interval of 3600, a last scan 4000 seconds ago is due and one 3000 seconds ago is
    // not, unless it is forced, pending or the index could not be read. An interval below 1 scans
    // at each call.
    const bool toca = forzar || (!leido && ajustes.intervalo < Intervalo_Sin_Reconstruir) ||
                      ajustes.escaneo_pendiente || ajustes.intervalo < 1 || desde_ultimo > ajustes.intervalo;
    if (!toca) return true;
    // A file that was not read whole is written again even when nothing changed.
    bool cambiado = !leido;
    Prepara_Imagenes(true);
    for (const DString& carpeta : ajustes.carpetas_mapas)
        if (carpeta.Longitud() > 1) Escanea_Mapas(carpeta, cambiado, monitor);
    const DString& relieves = ajustes.carpeta_relieves;
    // Escanea_Mapas picks up elevation files in the map folders too, so a relief folder that is
    // also a map folder has already been walked.
    const bool relieves_aparte =
        relieves.Longitud() > 1 && std::none_of(ajustes.carpetas_mapas.begin(), ajustes.carpetas_mapas.end(),
                                                [&](const DString& c) { return Igual_Sin_Mayusculas(c.c_str(), relieves.c_str()); });
    if (relieves_aparte) Escanea_Mapas(relieves, cambiado, monitor);
    Prepara_Imagenes(false);
    // With data files switched off nothing marks the data entries, so Quita_No_Vistos treats them
    // as gone.
    if (ajustes.escanea_datos) {
        const DString& t = ajustes.carpeta_tracks;
        const DString& b = ajustes.carpeta_balizas;
        const DString& r = ajustes.carpeta_rutas;
        auto igual = [](const DString& x, const DString& y) { return Igual_Sin_Mayusculas(x.c_str(), y.c_str()); };
        // "." is the folder not chosen yet: the working folder is no data folder.
        auto elegida = [](const DString& c) { return c.Longitud() > 1; };
        if (elegida(t)) Escanea_Datos(t, cambiado, monitor);
        // Tracks, waypoints and routes may share a folder; each is compared with those before it
        // so that none is walked twice.
        if (elegida(b) && !igual(b, t)) Escanea_Datos(b, cambiado, monitor);
        if (elegida(r) && !igual(r, t) && !igual(r, b)) Escanea_Datos(r, cambiado, monitor);
    }
    // A cancelled walk has marked just part of the files. Leaving here keeps the index file as it
    // was and the scan still due.
    if (Cancelado(monitor)) return true;
    Quita_No_Vistos(cambiado);
    Completa_Bits_Pixel(cambiado);
    if (cambiado) Graba();
    ajustes.escaneo_pendiente = false;
    ajustes.ultimo_escaneo = ajustes.ahora;
    return true;
}

// Fills a fresh TAjustesIndice from the program's settings. The map folders are appended, so
// passing the same object twice would list them twice. It returns false when ConfigGPS does not
// exist.
bool Ajustes_Config(TAjustesIndice& ajustes)
{
    if (!ConfigGPS) return false;
    for (int i = ConfigGPS->Dir_Mapas.Primero(); i < ConfigGPS->Dir_Mapas.Num(); i++)
        ajustes.carpetas_mapas.push_back(ConfigGPS->Dir_Mapas[i]);
    ajustes.carpeta_relieves = ConfigGPS->Relieves.Valor();
    if (ajustes.carpeta_relieves == ".") ajustes.carpeta_relieves = "";
    ajustes.escanea_datos = ConfigGPS->Scan_Trks_Wpts_Rtes;
    ajustes.carpeta_tracks = ConfigGPS->Vuelos.Valor();
    ajustes.carpeta_balizas = Config_Base().Balizas.Valor();
    ajustes.carpeta_rutas = Config_Base().Directorios_Rutas.Valor();
    ajustes.intervalo = ConfigGPS->Scan_forMaps_Interval.Valor_Dif().Segundos;
    ajustes.ultimo_escaneo = TTempsUTC(ConfigGPS->LastTime_Scan_forMaps.Valor_Temps());
    ajustes.escaneo_pendiente = ConfigGPS->Scan_forMaps_NextTime;
    // The setting keeps local time: so does the now it is compared with.
    TTempsLocal ahora;
    ahora.Ahora();
    ajustes.ahora = TTempsUTC(ahora);
    return true;
}

// Runs the scan with the program's settings and writes back the outcome. The other Actualiza works
// on a copy, so an early return leaves the settings as they were.
void TIndiceMapas::Actualiza(TMonitorProc* monitor, bool forzar)
{
    TAjustesIndice ajustes;
    if (!Ajustes_Config(ajustes)) return;
    const TTemps antes = ajustes.ultimo_escaneo;
    if (!Actualiza(ajustes, monitor, forzar) || Cancelado(monitor)) return;
    // The same date as before means that no scan was due; clearing the pending flag or storing the
    // date would then be wrong.
    if (TTemps::Diferencia(antes, ajustes.ultimo_escaneo).Segundos == 0) return;
    ConfigGPS->Scan_forMaps_NextTime = false;
    ConfigGPS->LastTime_Scan_forMaps.Pon(ajustes.ultimo_escaneo);
}
