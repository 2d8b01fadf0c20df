/*
 * Builds a vector map from a TeleAtlas job file. Crea_Mapa_TeleAtlas picks the route by extension:
 * a single job, a batch that calls back into it for each entry, or a check of map pairs. A single
 * job is one TTrabajo, whose steps run in a fixed order: work folders, merged tables, network,
 * derived maps, header, levels. Each step leaves its results in members or in the work folder for
 * the next ones, so the order cannot be changed freely. Most failures inside a job leave through
 * Para, under Ejecuta_Protegido, and not through a return value.
 */
#include "maps/production/Teleatlas_import.h"

#include "base/Configuracion.h"
#include "base/Diccionario_ulx.h"
#include "base/Monitor_proc.h"
#include "base/Nom_fitx.h"
#include "coords/Datums.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "maps/production/Listas_mpvf.h"
#include "maps/production/Mapa_vectorial_fast_creator.h"
#include "maps/production/Parada_fabrica.h"
#include "maps/production/Params_create_vect.h"
#include "maps/production/Preparacion_multinet.h"
#include "maps/production/Reglas_teleatlas.h"
#include "maps/vector/Capas.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Mapa_vectorial_fast.h"
#include "maps/vector/Polilineas.h"
#include "routing/Red_mapa.h"
#include "routing/builders/Red_creator.h"
#include "routing/builders/Red_creator_teleatlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

// Does not return, so the code after a failed test can count on the condition it checked, without
// a branch of its own.
[[noreturn]] void Para(const DString& texto)
{
    Para_Fabrica(texto);
}

// The call being tested is written as the first argument. As error is taken by reference, the text
// that call stored is already there when this body reads it.
void Comprueba(bool ok, DString& error)
{
    if (!ok) Para(error.Es_Vacia() ? DString("Error") : error);
}

// A null text leaves that line of the monitor as it was, while an empty string clears it.
void Textos(TMonitorProc* monitor, const char* texto, const char* detalle)
{
    if (!monitor) return;
    if (texto) monitor->Texto = texto;
    if (detalle) monitor->Detalle = detalle;
}

// Transfiere asks this before each element, so a cancel seen here takes effect between elements
// and not in the middle of one.
void Mira_Cancelado(TMonitorProc* monitor)
{
    if (monitor && monitor->Cancelado()) Para("Cancelled");
}

// Ids of the coarse roads start at 2^28, well away from level 0, which counts from 0. The coarse
// network and its polylines both use this start, so the two must change together.
constexpr int32_t Primer_Id_Generales = 268435456;
// The resolution the map's header gives, and the network format of version-17 maps.
constexpr double Resolucion_TeleAtlas = 0.2;
constexpr char Formato_Red_V17 = '7';

// The file of that name in the work folder in any letter case, else the name as given.
std::string Tabla(const std::string& trabajo, const std::string& nombre)
{
    std::error_code e;
    // A folder that cannot be read ends the loop through the error code without throwing, and the
    // name as given is returned.
    for (fs::directory_iterator i(trabajo, e), fin; !e && i != fin; i.increment(e))
        if (strcasecmp(i->path().filename().c_str(), nombre.c_str()) == 0) return i->path().string();
    return (fs::path(trabajo) / nombre).string();
}

bool Existe_Tabla(const std::string& trabajo, const std::string& codigo)
{
    std::error_code e;
    return fs::exists(Tabla(trabajo, codigo + ".shp"), e);
}

// "CODE.imp" (and "CODE.prt" when a description is given) written for the table
// CODE.shp of the work folder; answers the IMP's path.
std::string Prepara_Tabla(const std::string& trabajo, const std::string& codigo, const char* prt)
{
    // The IMP and PRT paths come from the name actually found, so they keep its case: "R-NW.SHP"
    // gives "R-NW.imp". Later lookups of "r-nw.imp" still find it because Tabla ignores case.
    const std::string shp = Tabla(trabajo, codigo + ".shp");
    const std::string imp = fs::path(shp).replace_extension(".imp").string();
    DString error;
    Comprueba(Escribe_IMP_Vectorial(imp, shp, error), error);
    if (prt) Comprueba(Escribe_PRT(fs::path(shp).replace_extension(".prt").string(), prt, error), error);
    return imp;
}

// A table of the work folder opened whole through its IMP: `estricto` stops the job
// on any failure but an empty table; otherwise false.
bool Carga_Tabla(const std::string& imp, TMapaVectorial& mapa, TMonitorProc* monitor, bool estricto)
{
    DString error;
    // An empty table answers false even when `estricto` is set, so a caller that cannot do without
    // data has to test the result itself, as Crea_Mapa_Poblaciones does.
    if (Abre_Tabla_IMP(imp, mapa, monitor, error)) return mapa.polilineas.Num_Polilineas() > 0;
    if (estricto) Para(error);
    return false;
}

// The map's extent from its polylines, their layer links left as they are.
void Recalcula_Extension(TMapaVectorial& mapa)
{
    mapa.polilineas.Calcula_Extremos();
    mapa.extension = TRectCoord();
    mapa.polilineas.Calcula_Extension(mapa.extension);
}

void Mercator(TProyeccion& p)
{
    p.Set_Tipo(2);
}

// --- Derived maps ---

// The coarse road tables 00 to 04 and the network's ferry lines, with the coarse
// road network built over them.
void Crea_Mapa_Vias_Generales(TMapaVectorial& generales, TRedMapa& red, const std::string& trabajo,
                              TMonitorProc* monitor, const TRectCoord& rect, const std::string& imp_red)
{
    // Table "00" is loaded straight into the target and has to open, unlike the four after it,
    // which are appended as copies when present.
    Carga_Tabla(Prepara_Tabla(trabajo, "00", Prt_Vias), generales, monitor, true);
    TCjtoPolilineasCoords& cjto = generales.polilineas;
    for (const char* codigo : {"01", "02", "03", "04"}) {
        // A delivery without one of these tables has no roads of that class.
        if (!Existe_Tabla(trabajo, codigo)) continue;
        Textos(monitor, nullptr, codigo);
        TMapaVectorial tabla(nullptr);
        if (Carga_Tabla(Prepara_Tabla(trabajo, codigo, Prt_Vias), tabla, monitor, true))
            cjto.Anyade_Copia(tabla.polilineas);
    }
    // The network's ferry lines copied as they are read.
    TMapaVectorial red_nw(nullptr);
    int registro = 0;
    red_nw.polilineas.gancho_lectura = [&](TCjtoPolilineasCoords&, TPolilineaCoords& p) {
        // The hook receives no record number, so it keeps its own count. The count advances before
        // the layer test; otherwise the skipped roads would put the attributes out of step with
        // the shapes.
        red_nw.Lee_Registro(p, registro++);
        if (p.id_capa != 26) return;
        auto* copia = new TPolilineaCoords(&cjto);
        copia->Copia(p);
        // The copy is owned by the target set, while its layer link would point into red_nw, which
        // ends with this function. The link is cleared and id_capa alone carries the layer.
        copia->capa = nullptr;
        cjto.Anyade_Polilinea(copia);
    };
    // Loaded for the effect of the hook; red_nw itself is dropped at the end. The IMP must already
    // have been written, which Abre_Red does.
    Carga_Tabla(imp_red, red_nw, monitor, true);
    Recalcula_Extension(generales);
    // Class 1 holds the coarse roads from the scale of level 1 on.
    TCapaPolilineas& clase = generales.polilineas.categorias.Anyade_Capa_Id(1);
    clase.nombre = "Nivel1";
    clase.escala_min = 20.0;
    clase.escala_max = 0.0;
    // Runs after all tables and ferry lines are in, so that each line gets the class; one added
    // later would be left without it.
    for (int i = 0; i < cjto.Num_Polilineas(); i++)
        if (cjto.Existe(i)) cjto.Polilinea(i).categoria = 1;
    TRedCreator creador;
    creador.offset_id = Primer_Id_Generales;
    // The coarse network is limited to the rectangle of the job, or to the network's own extent
    // when the job gives none.
    creador.filtro = rect;
    DString error;
    Comprueba(creador.Crea({&cjto}, red, monitor, error, 1, 0.5, true, Lista_Datums().Indice_Actual()), error);
    // The second value is the square of the first, so the two have to be changed together.
    red.tolerancia = 0.009;
    red.tolerancia2 = 0.009 * 0.009;
}

// The runs of the table's outlines that no polyline of the target holds, on the
// layer, appended to the target as they are found.
void Incorpora_Limites(const std::string& trabajo, const char* codigo, int capa, TCjtoPolilineasCoords& destino,
                       TMonitorProc* monitor)
{
    TMapaVectorial tabla(nullptr);
    // Boundary tables other than "a0" are optional: one that is absent, unreadable or empty adds
    // nothing and the job goes on.
    if (!Carga_Tabla(Prepara_Tabla(trabajo, codigo, Prt_Limites), tabla, monitor, false)) return;
    Explota_Poligonos(tabla.polilineas, monitor);
    TCjtoPolilineasCoords& lineas = tabla.polilineas;
    if (monitor) {
        monitor->Texto = DString("Incorporando ") + codigo;
        monitor->Pon_Total(lineas.Num_Polilineas());
    }
    TProyeccion mercator;
    Mercator(mercator);
    for (int i = lineas.Num_Polilineas() - 1; i >= 0; i--) {
        if (monitor) monitor->Avanza();
        if (!lineas.Existe(i)) continue;
        TCjtoPolilineasCoords fuera, dentro;
        // The target grows inside this loop, so each line is also compared with runs added before
        // it. A border shared by two areas of the same table is therefore taken from the first one
        // only.
        destino.Separa_Polilinea_Coincidente(lineas.Polilinea(i), fuera, dentro, &mercator);
        // Only the runs without a match are kept; those in `dentro` are already drawn by the
        // target and are dropped.
        for (int k = 0; k < fuera.Num_Polilineas(); k++)
            if (fuera.Existe(k)) {
                fuera.Polilinea(k).id_capa = capa;
                fuera.Polilinea(k).capa = nullptr;
            }
        destino.Anyade_Copia(fuera);
    }
}

// Country outlines of "a0" cut into runs along the polygons whose ORDER00 begins
// with '$' (layer 31) and away from them (32), then the new runs of "a1" (33) and
// "a7" (34).
void Crea_Mapa_Limites(TMapaVectorial& limites, const std::string& trabajo, TMonitorProc* monitor)
{
    const std::string imp = Prepara_Tabla(trabajo, "a0", Prt_Limites);
    Textos(monitor, nullptr, "");
    Carga_Tabla(imp, limites, monitor, true);
    TCjtoPolilineasCoords& cjto = limites.polilineas;
    TTablaMultiNet tabla;
    if (!tabla.Abre(fs::path(Tabla(trabajo, "a0.shp")).replace_extension(".dbf").string())) Para("Error DBF!");
    const int orden = tabla.Columna("ORDER00");
    try {
        // Row i of the dBase table belongs to polyline i only until the polygons are exploded,
        // because that step appends new polylines. The mark is therefore set first, in the name, a
        // field Prt_Limites does not fill.
        for (int i = 0; i < cjto.Num_Polilineas(); i++)
            if (cjto.Existe(i) && tabla.Texto(i, orden).Caracter(0) == '$') cjto.Polilinea(i).nombre = "$$$$";
    } catch (const TErrorCreacionRed& e) {
        Para(e.texto);
    }
    Explota_Poligonos(cjto, monitor);
    TCjtoPolilineasCoords referencia;
    // The marked outlines move out of the map into a reference set and do not return: they only
    // serve to tell which runs of the others lie along them. Counting down keeps the deletions
    // from disturbing the indices still to be visited.
    for (int i = cjto.Num_Polilineas() - 1; i >= 0; i--)
        if (cjto.Existe(i) && cjto.Polilinea(i).nombre.Caracter(0) == '$') {
            auto* p = new TPolilineaCoords(&referencia);
            p->Copia(cjto.Polilinea(i));
            referencia.Anyade_Polilinea(p);
            cjto.Borra_Polilinea(i);
        }
    Textos(monitor, "Incorporando A0 (separando costa y frontera)", nullptr);
    if (monitor) monitor->Pon_Total(cjto.Num_Polilineas());
    TProyeccion mercator;
    Mercator(mercator);
    TCjtoPolilineasCoords costa, frontera;
    for (int i = cjto.Num_Polilineas() - 1; i >= 0; i--) {
        if (monitor) monitor->Avanza();
        // The last set receives the runs that coincide with the reference, hence the coast, and
        // the one before it the rest. Swapping them would exchange layers 31 and 32.
        if (cjto.Existe(i)) referencia.Separa_Polilinea_Coincidente(cjto.Polilinea(i), frontera, costa, &mercator);
    }
    // The uncut outlines must go before the runs are added, or each border would be held twice.
    for (int i = cjto.Num_Polilineas() - 1; i >= 0; i--)
        if (cjto.Existe(i)) cjto.Borra_Polilinea(i);
    for (auto [piezas, capa] : {std::pair{&costa, 31}, std::pair{&frontera, 32}}) {
        for (int k = 0; k < piezas->Num_Polilineas(); k++)
            if (piezas->Existe(k)) {
                piezas->Polilinea(k).id_capa = capa;
                piezas->Polilinea(k).capa = nullptr;
            }
        cjto.Anyade_Copia(*piezas);
    }
    for (int i = 0; i < cjto.Num_Polilineas(); i++)
        if (cjto.Existe(i)) cjto.Polilinea(i).nombre = DString();
    // "a1" goes before "a7", so a run found in both stays on layer 33: by the time "a7" is
    // compared, it is already in the target.
    Incorpora_Limites(trabajo, "a1", 33, cjto, monitor);
    Incorpora_Limites(trabajo, "a7", 34, cjto, monitor);
    Recalcula_Extension(limites);
}

void Crea_Mapa_Poblaciones(TMapaVectorial& poblaciones, const std::string& trabajo, TMonitorProc* monitor)
{
    // Settlements are required: a table that opens but is empty stops the job too.
    if (!Carga_Tabla(Prepara_Tabla(trabajo, "sm", Prt_Poblaciones), poblaciones, monitor, true)) Para("Error");
    Clasifica_Poblaciones(poblaciones.polilineas);
    Recalcula_Extension(poblaciones);
}

// --- The job ---

class TTrabajo {
public:
    // The monitor and the result are borrowed and may be null, so each use in this class has to
    // allow for that.
    TTrabajo(const char* fichero, TMonitorProc* monitor, TResultadoFabrica* resultado)
        : fichero_(fichero), monitor_(monitor), resultado_(resultado)
    {
    }
    bool Ejecuta(DString& error);

private:
    void Prepara_Carpetas();
    void Prepara_Tablas();
    bool Abre_Red(DString& error);
    void Crea_Redes();
    void Crea_Cabecera();
    void Escribe_Niveles();
    void Transfiere(TPasoTransferencia& paso, TListaMapaListaParaMPVF& lista, int nivel, int32_t& id,
                    const DString& detalle);
    DString Cuenta(int r0, int r1) const;

    fs::path fichero_;
    TMonitorProc* monitor_;
    TResultadoFabrica* resultado_;
    TTrabajoTeleAtlas t_;
    std::string edicion_, salida_, trabajo_, mapa_;
    std::vector<std::string> areas_;
    TRectCoord rect_;
    bool con_rect_ = false;
    std::unique_ptr<TMapaVectorialFastCreator> escritor_;
    // Kept after the network is built, because Escribe_Niveles hands out pointers to its
    // `camiones` and `velocidades`.
    std::unique_ptr<TRedCreator_Teleatlas> creador_;
    TMapaVectorial red_{nullptr}, generales_{nullptr}, limites_{nullptr}, poblaciones_{nullptr};
    TParamsCreateVect params_;
    TProyeccion mercator_;
    DString estadisticas_;
    int ny_ = 1;
};

bool TTrabajo::Ejecuta(DString& error)
{
    Comprueba(Lee_Trabajo_TeleAtlas(fichero_.c_str(), t_, error), error);
    rect_.Set_Grados(t_.lon1, t_.lat1, t_.lon2, t_.lat2);
    // A lat1 within 0.001 degrees of zero counts as no rectangle at all. The extent is then taken
    // from the network, and later from the boundaries.
    con_rect_ = !(std::abs(t_.lat1) < 0.001);
    if (!con_rect_) rect_.Vacia();
    if (Lista_Datums().Indice_Actual() != 0) Para("Error de datum, no está en WGS84");
    if (t_.nom_mapa.empty()) t_.nom_mapa = fichero_.filename().string();
    TDiccionarioULX version;
    Comprueba(version.Lee_Fichero((fichero_.parent_path() / "version.ini").c_str(), error), error);
    // Must be known before Prepara_Carpetas, which builds the output and temp folder names from
    // it.
    edicion_ = version.Valor("nombre_fecha").Std();
    if (edicion_.empty()) Para("Error leyendo datos de version.ini");
    std::error_code e;
    // Checked here so that a missing archive stops the job before the long table work; the file is
    // only handed to the writer in Abre_Red.
    if (t_.version >= 20 && !fs::exists(fichero_.parent_path() / "teleatlas.zip", e))
        Para("Archivo teleatlas.zip no encontrado");
    Prepara_Carpetas();
    Prepara_Tablas();
    // Comes after the folders exist, as the counter file lives in the output folder. Name
    // "Iberia", edition "2010" and number 3 give "Iberia2010_3". The number is used up even if the
    // job fails later.
    mapa_ = t_.nom_mapa + edicion_ + "_" + std::to_string(Siguiente_Numero_Mapa(salida_));
    for (int i = 0; i < 10; i++) Prepara_Tabla(trabajo_, "a" + std::to_string(i), nullptr);
    if (!Abre_Red(error)) return false;
    Crea_Redes();
    Crea_Cabecera();
    Crea_Mapa_Poblaciones(poblaciones_, trabajo_, monitor_);
    Escribe_Niveles();
    return true;
}

void TTrabajo::Prepara_Carpetas()
{
    const fs::path dir = fichero_.parent_path();
    salida_ = resultado_ && !resultado_->carpeta_salida.empty() ? resultado_->carpeta_salida
                                                                : (dir / ("output_" + edicion_)).string();
    // Each job has a subfolder named after its file, so jobs of one batch that share an edition do
    // not mix their merged tables.
    trabajo_ = (dir / ("temp_" + edicion_) / fichero_.stem()).string();
    std::error_code e;
    const auto crea = [&e](const fs::path& p, const char* fallo) {
        // Makes one folder level at a time, so the temp folder has to be created before the job's
        // folder inside it. Folders left from an earlier run are accepted.
        if (!fs::is_directory(p, e) && !fs::create_directory(p, e)) Para(fallo);
    };
    crea(salida_, "Error creando carpeta ");
    crea(dir / ("temp_" + edicion_), "Error creando carpeta 4");
    crea(trabajo_, "Error creando carpeta 3");
    areas_ = Carpetas_Area(t_);
}

void TTrabajo::Prepara_Tablas()
{
    DString error;
    // The order matters: the sources have to be unpacked before they can be simplified, and the
    // merge has to take the simplified themes.
    Comprueba(Descomprime_Fuentes(areas_, monitor_, error), error);
    Comprueba(Simplifica_Temas(areas_, monitor_, error), error);
    Comprueba(Fusiona_Tablas(areas_, trabajo_, Temas_Multinet(), false, monitor_, error), error);
    Comprueba(Fusiona_Tablas(areas_, trabajo_, Temas_Areas_Multinet(), true, monitor_, error), error);
}

bool TTrabajo::Abre_Red(DString& error)
{
    Textos(monitor_, "", "2.1 Fusionar las tablas FRC y TOW");
    const std::string dbf = fs::path(Tabla(trabajo_, "r-nw.shp")).replace_extension(".dbf").string();
    std::error_code e;
    // Has to come before the table is opened, because Prt_Red takes the layer id from FRC and
    // would otherwise read the unmerged class.
    if (fs::exists(dbf, e)) Comprueba(Clasifica_Red(dbf, monitor_, error), error);
    Textos(monitor_, "2.2 Leyendo mapa NW", "2.2 Leyendo mapa NW");
    if (!Abre_Tabla_IMP(Prepara_Tabla(trabajo_, "r-nw", Prt_Red), red_, monitor_, error)) return false;
    if (!con_rect_) rect_ = red_.extension;
    Textos(monitor_, nullptr, "");
    escritor_ = std::make_unique<TMapaVectorialFastCreator>(nullptr);
    escritor_->version = t_.version;
    escritor_->pagina_codigos = t_.codepage;
    escritor_->fuente_datos = "teleatlas";
    escritor_->escala = Resolucion_TeleAtlas;
    if (t_.version >= 20) escritor_->fichero_embebido = (fichero_.parent_path() / "teleatlas.zip").c_str();
    // The network is read here for its layers and extent. Both are copied out before red_ is
    // emptied to release the geometry, which level 0 reads again from the IMP.
    escritor_->capas.Copia_Capas(red_.polilineas.capas);
    red_.Vacia();
    return true;
}

void TTrabajo::Crea_Redes()
{
    for (const char* codigo : {"jc", "mn", "ln"}) Prepara_Tabla(trabajo_, codigo, nullptr);
    auto redes = std::make_unique<TRedesMapa>();
    redes->primera = std::make_unique<TRedMapa>(true);
    redes->segunda = std::make_unique<TRedMapa>(true);
    escritor_->indice_geocodes = std::make_unique<TIndiceGeoCodesMPVF>(nullptr, t_.codepage);
    creador_ = std::make_unique<TRedCreator_Teleatlas>();
    creador_->carpeta = trabajo_;
    creador_->carpeta_salida = trabajo_;
    creador_->carpetas_fuente = areas_;
    // A plain pointer to an index the writer owns, so the writer and its index must exist before
    // the builder runs.
    creador_->indice = escritor_->indice_geocodes.get();
    creador_->version_mapa = t_.version;
    DString error;
    if (!creador_->Crea(*redes->primera, monitor_, error)) Para(error.Es_Vacia() ? DString("Error") : error);
    Crea_Mapa_Vias_Generales(generales_, *redes->segunda, trabajo_, monitor_, rect_,
                             Tabla(trabajo_, "r-nw.imp"));
    // A map of version 17 reads its networks in format '7' (the TeleAtlas builder
    // writes the first one so itself).
    if (t_.version == 17) redes->segunda->version = Formato_Red_V17;
    // Moved only once both networks are complete; `redes` is empty from here on.
    escritor_->redes = std::move(redes);
    Crea_Mapa_Limites(limites_, trabajo_, monitor_);
}

void TTrabajo::Crea_Cabecera()
{
    Textos(monitor_, "Creando la cabecera del MPVF", nullptr);
    // Replaces the network extent set in Abre_Red. It can only happen here, after Crea_Redes has
    // built the boundaries.
    if (!con_rect_) rect_ = limites_.extension;
    if (!rect_.Es_Valido()) Para("The delivery holds no boundary to take the map's extent from");
    // Cells are about 3000 metres wide and high, with at least one each way. A map of 3000 by 2250
    // km gives 1000 by 750.
    const int nx = std::max(1, int(rect_.Ancho_Metros() / 3000)), ny = std::max(1, int(rect_.Alto_Metros() / 3000));
    ny_ = ny;
    static constexpr struct {
        double min, max;
        int division;
    } Niveles[] = {{0, 15.3, 1}, {15.3, 46, 9}, {46, 150, 27}, {150, 500, 81}, {500, 1000, 250}};
    // Each level starts at the scale where the one before ends, with fewer and larger cells. For
    // 1000 by 750 cells, whole division gives 111 by 83 at level 1 and 4 by 3 at level 4.
    for (const auto& n : Niveles) params_.Anyade_Nivel(n.min, n.max, nx / n.division, ny / n.division, 12);
    Mercator(mercator_);
    const std::string mapa = (fs::path(salida_) / (mapa_ + ".vmap")).string();
    DString error;
    Comprueba(escritor_->Crea_Cabecera(mapa.c_str(), rect_, mercator_, error, params_), error);
    escritor_->parametros = &params_;
    escritor_->Texto_Estadisticas_Redes(estadisticas_);
}

DString TTrabajo::Cuenta(int r0, int r1) const
{
    return DString(std::to_string(r0) + "-" + std::to_string(r1) + " / " + std::to_string(ny_));
}

// The id is shared by reference across the elements, so numbering runs on from one to the next.
// The level limit applies above level 0 only: an element with maximum 2 is skipped from level 3
// on.
void TTrabajo::Transfiere(TPasoTransferencia& paso, TListaMapaListaParaMPVF& lista, int nivel, int32_t& id,
                          const DString& detalle)
{
    for (auto& item : lista.items) {
        if (nivel > 0 && item->nivel_maximo < nivel) continue;
        Mira_Cancelado(monitor_);
        if (monitor_) monitor_->Detalle = detalle + "  " + item->Nombre();
        DString error;
        Comprueba(Transfiere_Elemento_Lista(paso, *item, id, error), error);
    }
}

void TTrabajo::Escribe_Niveles()
{
    // Two lists feed the levels: the first, with the full network and themes, is for level 0, and
    // the second, with coarse roads and fewer themes, for all above it.
    TListaMapaListaParaMPVF nivel0, generales;
    TMapaListaParaMPVF& red = nivel0.Anyade_Archivo(Tabla(trabajo_, "r-nw.imp"), -1, 10000);
    red.primer_id = 0;
    red.camiones = &creador_->camiones;
    red.velocidades = &creador_->velocidades;
    for (const char* tema : {"r-WA", "r-BU", "r-LU", "r-AA", "r-LC", "PI", "r-rr"})
        nivel0.Anyade_Archivo(Prepara_Tabla(trabajo_, tema, Prt_Temas), -1, 10000);
    nivel0.Anyade_Mapa(limites_.polilineas, "limites");
    nivel0.Anyade_Mapa(poblaciones_.polilineas, "poblaciones");
    // The same start was given to the coarse network as its offset, which keeps the numbering of
    // lines and network aligned.
    generales.Anyade_Mapa(generales_.polilineas, "vias generales").primer_id = Primer_Id_Generales;
    generales.Anyade_Mapa(limites_.polilineas, "limites");
    generales.Anyade_Mapa(poblaciones_.polilineas, "poblaciones");
    // The number is the last level where the theme is drawn. With the five levels of
    // Crea_Cabecera, water reaches the top one, while "r-LU" ends at level 2.
    for (auto [tema, maximo] : {std::pair{"r-BU", 3}, std::pair{"r-WA", 5}, std::pair{"r-LU", 2}})
        generales.Anyade_Archivo(Tabla(trabajo_, std::string(tema) + ".imp"), -1, maximo);
    // Tables missing from the delivery are left out.
    for (TListaMapaListaParaMPVF* lista : {&nivel0, &generales})
        std::erase_if(lista->items, [this](const auto& i) {
            return !i->mapa && !Existe_Tabla(trabajo_, fs::path(i->fichero).stem().string());
        });
    TListaCapas excluidas, huerfanas;
    // The same three ids as in Es_Capa_Excluida; a change to one list needs the other changed as
    // well.
    for (int id : {23, 9920, 7180}) excluidas.Anyade(id);
    Vector<int32_t> ids{10, 10};
    escritor_->capas.Lista_Ids(ids);
    std::vector<int32_t> orden;
    for (int i = 0; i < ids.Num(); i++) orden.push_back(ids.Elem(i));
    DString error;
    int32_t id = 0;
    // Level 0 is transferred, sorted and saved one band of rows at a time, so that only a part of
    // it has to be worked on at once. Each band goes through the whole list again.
    for (auto [r0, r1] : Bandas_Nivel0(ny_, t_.pinceladas)) {
        TPasoTransferencia paso{*escritor_, 0, 0, r0, r1, monitor_, excluidas, huerfanas, -1, &mercator_, nullptr};
        // Restarted for each band, so that a polyline crossing two bands is numbered from the same
        // start in both.
        id = 0;
        Transfiere(paso, nivel0, 0, id, DString("Rendering L0 ") + Cuenta(r0, r1));
        if (monitor_) monitor_->Detalle = DString("Sorting ") + Cuenta(r0, r1);
        escritor_->Ordena_Nivel(0, monitor_, r0, r1, orden);
        if (monitor_) monitor_->Detalle = DString("Saving ") + Cuenta(r0, r1);
        Comprueba(escritor_->Escribe_Nivel(0, monitor_, r0, r1, error), error);
    }
    escritor_->Nivel(0).Texto_Estadisticas(escritor_->fichero_datos.Longitud64(), estadisticas_);
    for (int nivel = 1; nivel < escritor_->Num_Niveles(); nivel++) {
        TStatsCapaLevels capas;
        // The tolerance grows with the scale of the level: 15.3 gives 76.5 at level 1 and 500
        // gives 2500 at level 4. Level 0 passes -1 instead.
        const double tolerancia = params_.Nivel(nivel).escala_min * 5.0;
        TPasoTransferencia paso{*escritor_, nivel, nivel, -1, -1, monitor_, excluidas, huerfanas, tolerancia,
                                &mercator_, &capas};
        id = Primer_Id_Generales;
        const DString n(std::to_string(nivel));
        Transfiere(paso, generales, nivel, id, DString("Rendering L") + n);
        if (monitor_) monitor_->Detalle = DString("Sorting L") + n;
        escritor_->Ordena_Nivel(nivel, monitor_, -1, -1, orden);
        if (monitor_) monitor_->Detalle = DString("Saving L") + n;
        Comprueba(escritor_->Escribe_Nivel(nivel, monitor_, -1, -1, error), error);
        escritor_->Nivel(nivel).Texto_Estadisticas(escritor_->fichero_datos.Longitud64(), estadisticas_);
        capas.Texto(estadisticas_);
    }
    Comprueba(escritor_->Escribe_Mapa(monitor_, error), error);
    // One list is shared by the steps of all bands and levels, so it can only be reported once the
    // last one is done.
    if (!huerfanas.ids.empty()) {
        estadisticas_ += "Capas Huerfanas: ";
        for (int32_t c : huerfanas.ids) estadisticas_ += DString(std::to_string(c) + ",");
        estadisticas_ += "\r\n";
    }
    const std::string texto = (fs::path(salida_) / (mapa_ + ".mpvf_stats")).string();
    std::ofstream out(texto, std::ios::binary);
    if (!(out << estadisticas_.c_str() << " ")) Para(DString("cannot write ") + texto.c_str());
    // Added last, so a job that fails earlier does not list its map in the result.
    if (resultado_) resultado_->mapas.push_back((fs::path(salida_) / (mapa_ + ".vmap")).string());
}

} // namespace

bool Lee_Trabajo_TeleAtlas(const char* fichero, TTrabajoTeleAtlas& t, DString& error)
{
    TDiccionarioULX d;
    if (!d.Lee_Fichero(fichero, error)) return false;
    t.lat1 = d.Valor("lat1").A_Double();
    t.lon1 = d.Valor("lon1").A_Double();
    t.lat2 = d.Valor("lat2").A_Double();
    t.lon2 = d.Valor("lon2").A_Double();
    // At least one band, whatever the file holds; in the same way a missing or lower map version
    // is raised to 17 below.
    t.pinceladas = std::max(1, int(d.Valor("pinceladas").A_Entero()));
    t.nom_mapa = d.Valor("nom_mapa").Std();
    t.codepage = int(d.Valor("codepage").A_Entero());
    t.version = std::max(17, int(d.Valor("version_mpvf").A_Entero()));
    for (auto [clave, lista] : {std::pair{"src", &t.src}, std::pair{"sro", &t.sro}}) {
        lista->clear();
        for (int i = 1; i <= 100; i++) {
            const DString v = d.Valor((clave + std::to_string(i)).c_str());
            // The first gap ends the list: with src1, src2 and src4 present, src4 is not read.
            if (v.Es_Vacia()) break;
            TStringNomFitx carpeta(v.c_str());
            // Relative folders are taken from the folder of the job file, not from the current
            // directory.
            carpeta.Hace_Absoluto((fs::path(fichero).parent_path().string() + "/").c_str());
            lista->push_back(carpeta.c_str());
        }
    }
    return true;
}

std::vector<std::pair<int, int>> Bandas_Nivel0(int filas, int pinceladas)
{
    // The added row keeps the height above zero, so the loop always advances, and keeps the bands
    // within the number asked for. 100 rows in 3 give a height of 34: 0-33, 34-67 and 68-99. Both
    // ends are inclusive.
    const int alto = filas / std::max(pinceladas, 1) + 1;
    std::vector<std::pair<int, int>> bandas;
    for (int r = 0; r < filas; r += alto) bandas.emplace_back(r, std::min(r + alto - 1, filas - 1));
    return bandas;
}

int Siguiente_Numero_Mapa(const std::string& carpeta)
{
    TConfiguracion ini(DString((fs::path(carpeta) / "autonum.ini").string()), false);
    DString valor;
    // Without a stored number the count starts at 1. The next number is saved at once, before the
    // map exists.
    int n = ini.Lee_Valor(valor, "Name", "Autonum") && !valor.Es_Vacia() ? int(valor.A_Entero()) : 1;
    ini.Escribe_Valor("Name", "Autonum", std::to_string(n + 1).c_str());
    return n;
}

std::vector<std::string> Carpetas_Area(const TTrabajoTeleAtlas& t)
{
    std::vector<std::string> areas;
    for (auto [lista, sin_ax] : {std::pair{&t.src, false}, std::pair{&t.sro, true}})
        for (const std::string& fuente : *lista) {
            std::error_code e;
            std::vector<std::string> entradas;
            for (fs::directory_iterator i(fuente, e), fin; !e && i != fin; i.increment(e))
                if (i->is_directory(e)) entradas.push_back(i->path().string());
            // Directory order is not defined, so the entries are sorted to merge the areas in the
            // same order on each run.
            std::sort(entradas.begin(), entradas.end());
            for (const std::string& a : entradas)
                if (!sin_ax || a.find("ax", 1) == std::string::npos) areas.push_back(a);
        }
    return areas;
}

void Explota_Poligonos(TCjtoPolilineasCoords& cjto, TMonitorProc* monitor)
{
    if (monitor) monitor->Pon_Total(cjto.Num_Polilineas());
    // Fixed before the loop, because the pieces are appended to the same set and are already
    // single lines.
    const int n = cjto.Num_Polilineas();
    for (int i = 0; i < n; i++) {
        if (monitor) monitor->Avanza();
        if (!cjto.Existe(i)) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        p.tipo = Polilinea_Linea;
        if (!p.partes || p.partes->Num() < 2) {
            p.partes.reset();
            continue;
        }
        TPolilineaCoords todo;
        // The first piece is written back over p, so the points and the part sizes have to be
        // copied beforehand for the remaining pieces.
        todo.Copia(p);
        const std::vector<int32_t> partes = p.partes->tamanos;
        int inicio = 0;
        for (size_t c = 0; c < partes.size() && inicio < todo.puntos.Num(); c++) {
            int fin = std::min(inicio + partes[c], todo.puntos.Num()) - 1;
            // The next part's first point closes this line while the line is short.
            if (c + 1 < partes.size() && fin + 1 < todo.puntos.Num() && partes[c] + 1 <= 4) fin++;
            TPolilineaCoords* pieza = c == 0 ? &p : new TPolilineaCoords(&cjto);
            pieza->Copia_Tramo(todo, inicio, fin);
            pieza->tipo = Polilinea_Linea;
            pieza->partes.reset();
            pieza->Marca_Modificado();
            if (c > 0) cjto.Anyade_Polilinea(pieza);
            inicio += partes[c];
        }
    }
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i) || cjto.Polilinea(i).puntos.Num() <= 3000) continue;
        TPolilineaCoords& p = cjto.Polilinea(i);
        auto* mitad = new TPolilineaCoords(&cjto);
        p.Divide(p.puntos.Num() / 2, *mitad);
        mitad->capa = p.capa;
        mitad->id_capa = p.id_capa;
        cjto.Anyade_Polilinea(mitad);
        // Looks at the shortened line again until it has 3000 points or fewer. The halves appended
        // are reached later, as the loop reads the count afresh each time: 7000 points are cut at
        // 3500, and both halves are cut once more.
        i--;
    }
    cjto.Calcula_Extremos();
}

bool Crea_Mapa_TeleAtlas(const char* fichero, TMonitorProc* monitor, DString& error, TResultadoFabrica* resultado)
{
    const TStringNomFitx n(fichero);
    if (n.Es_Extension("ta_creatorB")) return Crea_Mapas_TeleAtlas_Lote(fichero, monitor, error, resultado);
    if (n.Es_Extension("ta_creatorX")) return Enlaza_Mapas_TeleAtlas(fichero, monitor, error);
    if (!n.Es_Extension("ta_creator")) {
        error = "Solo archivos ta_creator!";
        return false;
    }
    // Only the single job needs this wrapper, since it stops through Para; the other two routes
    // report by return value, and a batch gets it again for each entry.
    return Ejecuta_Protegido(error, [&] {
        TTrabajo trabajo(fichero, monitor, resultado);
        return trabajo.Ejecuta(error);
    });
}

bool Crea_Mapas_TeleAtlas_Lote(const char* fichero, TMonitorProc* monitor, DString& error,
                               TResultadoFabrica* resultado)
{
    TDiccionarioULX d;
    if (!d.Lee_Fichero(fichero, error)) return false;
    for (int i = 1; i <= 100; i++) {
        const DString v = d.Valor((std::string("map") + std::to_string(i)).c_str());
        if (v.Es_Vacia()) break;
        TStringNomFitx trabajo(v.c_str());
        trabajo.Hace_Absoluto((fs::path(fichero).parent_path().string() + "/").c_str());
        // Entries are written without an extension: "map1" set to "iberia" leads to
        // iberia.ta_creator beside the batch file.
        trabajo += ".ta_creator";
        // The first failure ends the batch. Maps finished before it stay on disk and in the
        // result.
        if (!Crea_Mapa_TeleAtlas(trabajo.c_str(), monitor, error, resultado)) return false;
    }
    return true;
}

bool Enlaza_Mapas_TeleAtlas(const char* fichero, TMonitorProc* monitor, DString& error)
{
    TDiccionarioULX d;
    if (!d.Lee_Fichero(fichero, error)) return false;
    std::vector<DString> a, b;
    for (int i = 1; i <= 100; i++)
        for (auto [clave, lista] : {std::pair{"linkA", &a}, std::pair{"linkB", &b}}) {
            const DString v = d.Valor((clave + std::to_string(i)).c_str());
            // An empty entry is skipped and does not end the list, unlike in the batch and job
            // files, so all 100 numbers are tried.
            if (!v.Es_Vacia()) lista->push_back(v);
        }
    if (a.size() != b.size()) {
        error = "linkA != linkB";
        return false;
    }
    if (a.empty()) {
        error = "No hay suficientes vmap para linkar correctamente";
        return false;
    }
    // Linking adjacent networks is not defined: each pair is opened to check it.
    for (size_t i = 0; i < a.size(); i++)
        for (const DString& f : {a[i], b[i]}) {
            TMapaVectorialFast mapa(nullptr);
            if (!mapa.Abre_Cabecera(f.c_str(), error, monitor, nullptr, true)) return false;
        }
    return true;
}
