// Loading map plug-ins, the file-type table, and the list's lookups by extension.

#include "maps/raster/Lista_plugins.h"

#include "app/view/Open_file_name_zarvo.h"
#include "base/Config_base.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Finds the plug-in libraries in the program's folders, loads and checks each one, and answers
// which plug-in handles a file. A load resolves the entry points into a table indexed by
// TEntradaPlugIn, then sorts the file types the plug-in declares into one list per kind. Lookups
// walk the plug-ins in load order and take the first match, so the order of the folder scan
// decides between two plug-ins with the same extension. The list and the joystick plug-in are
// guarded by one recursive lock, while loading and the walks over a copy of the list run outside
// it. Shared pointers keep a library loaded while a handle still uses it.
constexpr const char* Nombres_Entradas[] = {"Version",
                                            "VersionStr",
                                            "VersionPriv",
                                            "SetTempFolder",
                                            "Init",
                                            "Close",
                                            "GetTipoArchivos",
                                            "Abre_Raster",
                                            "Abre_Zona",
                                            "Cierra_Raster",
                                            "GetLocalizacion",
                                            "CalculaRuta",
                                            "Lee_Calibracion",
                                            "Lee_DEM",
                                            "Read_Track",
                                            "Read_Track2",
                                            "Read_Wpts",
                                            "Read_Wpts2",
                                            "Read_Vector_Map3",
                                            "Open_Vector_Map",
                                            "Add_Layer",
                                            "Add_Poliline_Vector_Map",
                                            "Delete_Poliline_Vector_Map",
                                            "Close_Vector_Map",
                                            "Download_Map",
                                            "Save_Raster_Create",
                                            "Save_Raster_AddLines",
                                            "Save_Raster_Close",
                                            "GetJoystickState",
                                            "GPS_GetProtocolData",
                                            "GPS_Open",
                                            "GPS_Close",
                                            "GPS_GetVersion",
                                            "GPS_GetTrackList",
                                            "GPS_DownloadTrack",
                                            "GPS_DownloadWpts"};
// Catches a name or an enumerator added on one side only, but not two entries swapped: the order
// has to be kept by hand, or a function is called through the wrong signature.
static_assert(std::size(Nombres_Entradas) == size_t(TEntradaPlugIn::Num));

// Both tests are case-sensitive, so a name ending in ".SO" is not taken for a plug-in.
bool Es_Nombre_PlugIn(const std::string& nombre)
{
    return nombre.starts_with("ZarvoPlugIn_") && nombre.ends_with(".so");
}

// The plug-in files of a folder in name order.
std::vector<fs::path> Ficheros_PlugIn(const fs::path& carpeta)
{
    std::vector<fs::path> r;
    std::error_code ec;
    // With ec a folder that is missing or cannot be opened gives an empty range, and so an empty
    // list, not an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(carpeta, ec))
        if (e.is_regular_file(ec) && Es_Nombre_PlugIn(e.path().filename().string())) r.push_back(e.path());
    // Directory iteration has no defined order; sorting makes the load order, and with it the
    // plug-in that wins an extension, the same on each run.
    std::sort(r.begin(), r.end());
    return r;
}

// Direct subfolders only, sorted like the files; hidden ones are skipped.
std::vector<fs::path> Subcarpetas(const fs::path& carpeta)
{
    std::vector<fs::path> r;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(carpeta, ec))
        if (e.is_directory(ec) && !e.path().filename().string().starts_with(".")) r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
}

// The plug-in files of a plug-ins folder and of its subfolders, added to the list.
void Ficheros_Arbol(const fs::path& carpeta, std::vector<fs::path>& ficheros)
{
    // The folder's own files go in before those of its subfolders, so they come first in the list.
    // The search goes one level down and no deeper.
    for (const fs::path& f : Ficheros_PlugIn(carpeta)) ficheros.push_back(f);
    for (const fs::path& sub : Subcarpetas(carpeta))
        for (const fs::path& f : Ficheros_PlugIn(sub)) ficheros.push_back(f);
}

// Tipos_De returns a reference, so its answer for an unknown kind needs an object that outlives
// the call.
const std::vector<TTipotFitxPlugIn> Ninguno;

} // namespace

// The full names are built once, on the first call, and stay in a static array, so the returned
// pointer remains valid after the call. Init, for example, gives "_ZarvoPlugIn_Init". Num is a
// count, not an entry, and must not be passed.
const char* Nombre_Entrada(TEntradaPlugIn e)
{
    static const auto nombres = [] {
        std::array<std::string, size_t(TEntradaPlugIn::Num)> n;
        for (size_t i = 0; i < n.size(); i++) n[i] = std::string("_ZarvoPlugIn_") + Nombres_Entradas[i];
        return n;
    }();
    return nombres[size_t(e)].c_str();
}

std::vector<TTipotFitxPlugIn> Lee_Tipos_Archivos(const char* tabla)
{
    std::vector<std::string_view> campos;
    // A null table counts as empty and gives no types.
    for (std::string_view resto(tabla ? tabla : ""); !resto.empty();) {
        const size_t barra = resto.find('|');
        if (const std::string_view c = resto.substr(0, barra); !c.empty()) campos.push_back(c);
        // After the last field barra is npos, and npos + 1 wraps to 0: without this test substr
        // would return the same rest again and the loop would not end.
        resto = barra == std::string_view::npos ? std::string_view() : resto.substr(barra + 1);
    }
    std::vector<TTipotFitxPlugIn> tipos;
    // A last group of fewer than three fields is ignored: with 5 fields the group at 0 is read,
    // and at 3 the test 5 < 5 stops the loop. Since empty fields are already gone, an empty
    // description shifts the fields after it.
    for (size_t i = 0; i + 2 < campos.size(); i += 3) {
        // A view into the table does not end in a null character, so the field is copied to a
        // string before it is passed as a C string.
        const int32_t codigo = Entero_PlugIn(std::string(campos[i]).c_str());
        TTipotFitxPlugIn t;
        // The code packs two values: 1002 gives kind 2, writable; 2 gives kind 2, read-only; 2002
        // also gives kind 2 but is not writable, because only a quotient of exactly 1 counts.
        t.tipo = codigo % 1000;
        t.escribible = codigo / 1000 == 1;
        t.descripcion = DString(campos[i + 1]);
        t.extension = DString(campos[i + 2]);
        tipos.push_back(std::move(t));
    }
    return tipos;
}

// --- One plug-in ---

TFormatMapaPlugIn::TFormatMapaPlugIn() : TElementoGPS(255, nullptr) {}

TFormatMapaPlugIn::~TFormatMapaPlugIn()
{
    Descarga();
}

void* TFormatMapaPlugIn::Busca_Funcion(const char* nombre) const
{
    return biblioteca_.Funcion(nombre);
}

// The steps run in a fixed order: the interface version is checked before any other plug-in
// function is called, the temporary folder is passed on before Init, and the types are asked for
// after it. VersionStr, VersionPriv and SetTempFolder are optional; Version, Init and
// GetTipoArchivos are required.
bool TFormatMapaPlugIn::Carga(const char* ruta_fichero, DString& error)
{
    ruta = ruta_fichero;
    nombre = TStringNomFitx(ruta).Nombre();
    std::string texto;
    if (!biblioteca_.Abre(ruta.Std(), texto)) {
        error = DString("Error in LoadLibrary ") + texto.c_str();
        return false;
    }
    // Missing entry points are stored as null and are no error here; callers test them with Tiene
    // or through the pointer from Funcion.
    for (size_t i = 0; i < funciones_.size(); i++)
        funciones_[i] = Busca_Funcion(Nombre_Entrada(TEntradaPlugIn(i)));
    // Sets the error text, frees the library and returns false, so that each failed check can
    // leave in one statement.
    const auto fallo = [&](const char* t) {
        error = t;
        biblioteca_.Cierra();
        return false;
    };
    const auto version_interfaz = Funcion<ZPI_Version>(TEntradaPlugIn::Version);
    if (!version_interfaz) return fallo("Error: Function Ptr_ZarvoPlugIn_Version not found.");
    // The versions must be equal, so a plug-in built for a newer interface is refused as well.
    if (version_interfaz() != ZARVO_PLUGIN_VERSION)
        return fallo("Error: This PlugIn is compatible with an older version of ZarvoGPS.");
    if (auto f = Funcion<ZPI_VersionStr>(TEntradaPlugIn::VersionStr)) {
        const char* v = f();
        version = v ? v : "";
    }
    if (auto f = Funcion<ZPI_VersionPriv>(TEntradaPlugIn::VersionPriv)) version_priv = f();
    if (auto f = Funcion<ZPI_SetTempFolder>(TEntradaPlugIn::SetTempFolder)) f(Config_Base().Temporal.Valor());
    const auto init = Funcion<ZPI_Init>(TEntradaPlugIn::Init);
    if (!init) return fallo("Error: Function Ptr_ZarvoPlugIn_Init not found.");
    valor_init = 0;
    if (!init(&valor_init)) return fallo("Error Initializing.");
    const auto tipos = Funcion<ZPI_GetTipoArchivos>(TEntradaPlugIn::GetTipoArchivos);
    if (!tipos) return fallo("Error: Function Ptr_ZarvoPlugIn_GetTipoArchivos not found.");
    const char* tabla = tipos();
    if (!tabla) return fallo("Error in function Ptr_ZarvoPlugIn_GetTipoArchivos.");
    for (TTipotFitxPlugIn& t : Lee_Tipos_Archivos(tabla)) {
        // The position in Tipos is the position in tipos_: kind 2 goes to slot 0 and kind 1 to
        // slot 1. A kind not in Tipos, such as 4, is dropped without an error.
        const auto k = std::find(Tipos.begin(), Tipos.end(), t.tipo);
        if (k != Tipos.end()) tipos_[size_t(k - Tipos.begin())].push_back(std::move(t));
    }
    // A raster type is useless without opening, reading a zone and closing, so all three are
    // required. The other kinds are not checked at load time.
    if (!Tipos_De(ZPI_TIPO_RASTER).empty() &&
        (!Tiene(TEntradaPlugIn::Abre_Raster) || !Tiene(TEntradaPlugIn::Abre_Zona) ||
         !Tiene(TEntradaPlugIn::Cierra_Raster)))
        return fallo("Error: Raster functions not found.");
    // Set only after the last check, because Descarga calls the plug-in's Close on the strength of
    // this flag.
    iniciado_ = true;
    return true;
}

// May be called before the destructor, which calls it again: a library that is not open is left
// alone.
void TFormatMapaPlugIn::Descarga()
{
    if (!biblioteca_.Abierta()) return;
    if (iniciado_)
        if (auto f = Funcion<ZPI_Close>(TEntradaPlugIn::Close)) f();
    iniciado_ = false;
    // The pointers lead into the library's code and are cleared before it is freed, so Tiene
    // answers false afterwards.
    funciones_.fill(nullptr);
    biblioteca_.Cierra();
}

const std::vector<TTipotFitxPlugIn>& TFormatMapaPlugIn::Tipos_De(int32_t tipo) const
{
    const auto k = std::find(Tipos.begin(), Tipos.end(), tipo);
    return k == Tipos.end() ? Ninguno : tipos_[size_t(k - Tipos.begin())];
}

// The result points into this plug-in's own type list and is valid only while the plug-in exists.
const TTipotFitxPlugIn* TFormatMapaPlugIn::Declara(int32_t tipo, const TStringNomFitx& fichero,
                                                   bool escribible) const
{
    for (const TTipotFitxPlugIn& t : Tipos_De(tipo))
        if ((!escribible || t.escribible) && fichero.Es_Extension(t.extension.c_str())) return &t;
    return nullptr;
}

// --- Handles ---

TManejadorRasterPlugIn::TManejadorRasterPlugIn() : datos{}
{
    // The braces in the initialiser leave no field with leftover memory; size then gives the
    // record's length in bytes as this program was compiled.
    datos.size = int32_t(sizeof(TDatosDibPlugIn));
    datos.indice = -1;
}

TEscrituraRasterPlugIn::TEscrituraRasterPlugIn() : datos{}
{
    datos.size = int32_t(sizeof(TDatosSaveDibPlugIn));
}

TManejadorVectorialPlugIn::TManejadorVectorialPlugIn() : datos{}
{
    datos.size = int32_t(sizeof(TVectorMapPlugIn));
    datos.indice = -1;
}

// --- The list ---

TListaMapasPlugIn::TListaMapasPlugIn() : TElementoGPS(255, nullptr) {}

TListaMapasPlugIn::~TListaMapasPlugIn()
{
    Descarga_Todos();
}

// Built on the first call and destroyed at program exit, when its destructor unloads the plug-ins.
TListaMapasPlugIn& ListaMapasPlugIn()
{
    static TListaMapasPlugIn lista;
    return lista;
}

// The index is a position, not a lasting identifier: when Quita removes entry 1, the former entry
// 2 becomes 1.
int TListaMapasPlugIn::Anyade(TPlugInMapa p)
{
    std::lock_guard l(bloqueo_);
    p->Pon_Padre(this);
    lista_.push_back(std::move(p));
    return int(lista_.size()) - 1;
}

int TListaMapasPlugIn::Carga_PlugIn(const char* ruta, DString& error)
{
    // The library is loaded without holding the lock, so other threads can use the list while the
    // plug-in's Init runs. It becomes visible to them only once it has loaded completely.
    auto p = std::make_shared<TFormatMapaPlugIn>();
    if (!p->Carga(ruta, error)) return -1;
    return Anyade(std::move(p));
}

void TListaMapasPlugIn::Carga_PlugIns(DString& errores, const DString& carpeta, const DString& propios)
{
    {
        // The lock covers only the emptying. While the new plug-ins load, other threads see the
        // list empty or partly filled. joystick_ is a reference of its own and would keep its old
        // library loaded if it were not reset.
        std::lock_guard l(bloqueo_);
        lista_.clear();
        joystick_.reset();
    }
    // The folder is never made the process's current one (other threads resolve
    // relative names against it): a plug-in finds the libraries beside it by its
    // own run path ($ORIGIN).
    const fs::path programa(carpeta.c_str()), plugins = programa / "plugins";
    std::vector<fs::path> ficheros = Ficheros_PlugIn(programa);
    Ficheros_Arbol(plugins, ficheros);
    // The program's own plug-ins, unless the user's folder holds one of that name.
    std::error_code ec;
    // When both paths name the same folder its files are already in the list. If the comparison
    // fails, for instance because a folder does not exist, the answer is false and the scan goes
    // ahead.
    if (!propios.Es_Vacia() && !fs::equivalent(propios.c_str(), plugins, ec)) {
        std::vector<fs::path> suyos;
        Ficheros_Arbol(propios.c_str(), suyos);
        // Only file names are compared, so a copy in any of the user's folders hides the program's
        // own. As accepted files join the same list, a name repeated among the program's own
        // plug-ins is also taken once. Repeats within the user's folders are not filtered.
        for (const fs::path& f : suyos)
            if (std::none_of(ficheros.begin(), ficheros.end(),
                             [&f](const fs::path& g) { return g.filename() == f.filename(); }))
                ficheros.push_back(f);
    }
    // A plug-in that fails adds its line to errores and the loop goes on with the next.
    for (const fs::path& f : ficheros) {
        DString error;
        if (Carga_PlugIn(f.c_str(), error) < 0)
            errores << "Error reading plugin: " << f.filename().c_str() << " " << error << "\r\n";
    }
}

void TListaMapasPlugIn::Descarga_Todos()
{
    // The list is swapped out under the lock and unloaded after its release, so no plug-in's Close
    // runs with the lock held by this function. Resetting joystick_ matters for the count below:
    // its reference would make it 2, and the plug-in would be taken for one in use.
    std::vector<TPlugInMapa> viejos;
    {
        std::lock_guard l(bloqueo_);
        viejos.swap(lista_);
        joystick_.reset();
    }
    // Plug-ins held by open handles close when those let them go.
    for (TPlugInMapa& p : viejos)
        if (p.use_count() == 1) p->Descarga();
}

void TListaMapasPlugIn::Quita(const TPlugInMapa& plugin)
{
    std::lock_guard l(bloqueo_);
    std::erase(lista_, plugin);
    if (joystick_ == plugin) joystick_.reset();
}

// Ignores case and returns the first match, or -1. The index holds only until the list changes.
int TListaMapasPlugIn::Busca_PlugIn(const char* nombre) const
{
    std::lock_guard l(bloqueo_);
    for (size_t i = 0; i < lista_.size(); i++)
        if (lista_[i]->nombre.Compara_Sin_Mayusculas(nombre) == 0) return int(i);
    return -1;
}

// Any index outside the list gives null, including the -1 of a failed search. The returned pointer
// keeps the plug-in loaded even if it is removed from the list meanwhile.
TPlugInMapa TListaMapasPlugIn::PlugIn(int indice) const
{
    std::lock_guard l(bloqueo_);
    return indice >= 0 && size_t(indice) < lista_.size() ? lista_[size_t(indice)] : nullptr;
}

// Returns a copy, so callers can walk it without the lock; each pointer in it keeps its plug-in
// loaded during the walk.
std::vector<TPlugInMapa> TListaMapasPlugIn::PlugIns() const
{
    std::lock_guard l(bloqueo_);
    return lista_;
}

bool TListaMapasPlugIn::Hay_PlugIns() const
{
    std::lock_guard l(bloqueo_);
    return !lista_.empty();
}

int TListaMapasPlugIn::Indice_Tipo(int32_t tipo, const TStringNomFitx& fichero, bool escribible) const
{
    std::lock_guard l(bloqueo_);
    for (size_t i = 0; i < lista_.size(); i++)
        if (lista_[i]->Declara(tipo, fichero, escribible)) return int(i);
    return -1;
}

// Returns the plug-in itself, so a change of the list cannot make the answer refer to another one,
// as it can with the index from Indice_Tipo.
TPlugInMapa TListaMapasPlugIn::PlugIn_Tipo(int32_t tipo, const TStringNomFitx& fichero, bool escribible) const
{
    std::lock_guard l(bloqueo_);
    for (const TPlugInMapa& p : lista_)
        if (p->Declara(tipo, fichero, escribible)) return p;
    return nullptr;
}

void TListaMapasPlugIn::Anyade_Filtros(int32_t tipo, TVecDatosSubtipo& subtipos, DString& filtro,
                                       bool solo_escribibles) const
{
    for (const TPlugInMapa& p : PlugIns())
        for (const TTipotFitxPlugIn& t : p->Tipos_De(tipo)) {
            if (solo_escribibles && !t.escribible) continue;
            if (tipo == ZPI_TIPO_VECTORIAL) {
                // Busca_Extension is given a file name, so a dummy one is formed: extension "abc"
                // is looked up as "x.abc". Types added by this loop are found too, so two plug-ins
                // with the same vector extension give one filter.
                const std::string nombre = "x." + t.extension.Std();
                if (subtipos.Busca_Extension(nombre.c_str()) >= 0) continue;
            }
            // Each type adds a text and a pattern, as in "Maps (*.abc)|*.abc", with "|" before it
            // if filtro already holds something. Filter and subtype are added together and must
            // stay in step, so a skipped type skips both.
            if (!filtro.Es_Vacia()) filtro << "|";
            filtro << t.descripcion << " (*." << t.extension << ")|*." << t.extension;
            subtipos.push_back(TDatosSubtipo{{t.extension.Std()}, Codigo_PlugIn});
        }
}

// For GPS types the extension field holds the protocol's key, the same text Busca_PlugIn_GPS
// compares.
void TListaMapasPlugIn::Lista_Protocolos_GPS(std::vector<DString>& protocolos) const
{
    for (const TPlugInMapa& p : PlugIns())
        for (const TTipotFitxPlugIn& t : p->Tipos_De(ZPI_TIPO_GPS))
            protocolos.push_back(t.descripcion + "|" + t.extension);
}

TPlugInMapa TListaMapasPlugIn::Busca_PlugIn_GPS(const char* clave) const
{
    for (const TPlugInMapa& p : PlugIns())
        for (const TTipotFitxPlugIn& t : p->Tipos_De(ZPI_TIPO_GPS))
            if (t.extension == clave) return p;
    return nullptr;
}

DString TListaMapasPlugIn::Lista_Nombres() const
{
    DString r;
    for (const TPlugInMapa& p : PlugIns()) r << p->nombre << ",\r\n";
    return r;
}

void TListaMapasPlugIn::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    // The children are plain pointers that do not keep a plug-in loaded; they are valid only while
    // the list or a handle still holds it.
    for (const TPlugInMapa& p : PlugIns()) hijos.Inserta(p.get());
}

int TListaMapasPlugIn::Num_Hijos()
{
    std::lock_guard l(bloqueo_);
    return int(lista_.size());
}
