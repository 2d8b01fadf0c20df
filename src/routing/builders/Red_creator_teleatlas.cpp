/*
 * Builds a road network from MultiNet shapefiles and their tables. Junctions are read first,
 * sorted and cut into cells, which fixes their node numbers; only then can the jc table map
 * junction ids to nodes and the roads be attached to them. The nw table maps road ids to record
 * numbers, and truck bans, speeds and lanes are stored under those numbers. The links are written
 * full, manoeuvres are applied to them, and then they are packed and dumped to a temporary file. A
 * TErrorCreacionRed thrown on the way ends in Crea, which empties the network.
 */
#include "routing/builders/Red_creator_teleatlas.h"

#include "base/Monitor_proc.h"
#include "coords/Datums.h"
#include "maps/vector/Polilineas.h"
#include "platform/gdal/Gdal_vector.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

void Principal(TMonitorProc* monitor, const char* texto)
{
    if (monitor) monitor->Texto = texto;
}

void Detalle(TMonitorProc* monitor, const char* texto)
{
    if (monitor) monitor->Detalle = texto;
}

void Fase(TMonitorProc* monitor, int n)
{
    if (monitor) monitor->Pon_Total(n);
}

void Paso(TMonitorProc* monitor)
{
    if (monitor) monitor->Avanza();
}

// The shapes of a shapefile in file order: the index of each is its table record.
void Lee_Formas(const std::string& fichero, const gdal::Lector_Vector& lector)
{
    std::string error;
    if (!gdal::Lee_Vectorial(fichero.c_str(), lector, error)) throw TErrorCreacionRed{"Error!"};
}

// The error_code form does not throw, so an unreadable path simply counts as absent.
bool Existe(const std::string& fichero)
{
    std::error_code e;
    return fs::is_regular_file(fichero, e);
}

// Points are narrowed to float before measuring. Fewer than two points give 0.
double Longitud_Metros(const gdal::Elemento_Vector& el)
{
    double m = 0;
    for (size_t i = 1; i < el.puntos.size(); i++) {
        const TPuntoCoord a(float(el.puntos[i - 1].x), float(el.puntos[i - 1].y));
        m += a.Distancia(TPuntoCoord(float(el.puntos[i].x), float(el.puntos[i].y)), 3);
    }
    return m;
}

} // namespace

// --- Numbers, tables, lanes ---

int64_t A_Entero64(const char* texto)
{
    // Reading stops at the first character that is not a digit, so "12.7" gives 12; a null or
    // non-numeric text gives 0.
    return texto ? std::strtoll(texto, nullptr, 10) : 0;
}

// The order of the tests is their priority: with fow 14 and frc -1 the result is 8, not 23. Lee_NW
// drops the roads that end up with 23.
int Clase_FRC(int64_t feattyp, int64_t rdcond, int64_t fow, int64_t frc)
{
    if (feattyp == 4130) return 26;
    if (rdcond == 2) return 25;
    if (fow == 6 || fow == 7 || fow == 12) return 21;
    if (fow == 14 || fow == 15) return 8;
    if (frc == -1) return 23;
    return int(frc);
}

// The sort is stable, so among equal keys the one added first stays first, and that is the one
// Busca returns.
void TTablaTeleAtlasZarvo::Ordena()
{
    std::stable_sort(items.begin(), items.end(), [](const TItemEq& a, const TItemEq& b) { return a.clave < b.clave; });
}

// A binary search, valid only after Ordena. It returns -1 for an unknown key, which callers must
// test before using it as an index.
int32_t TTablaTeleAtlasZarvo::Busca(int64_t clave) const
{
    const auto i = std::lower_bound(items.begin(), items.end(), clave,
                                    [](const TItemEq& a, int64_t c) { return a.clave < c; });
    return i != items.end() && i->clave == clave ? i->valor : -1;
}

bool TTablaTeleAtlasZarvo::Guarda(const std::string& fichero) const
{
    std::FILE* f = std::fopen(fichero.c_str(), "wb");
    if (!f) return false;
    // The key is printed in two halves with zeros kept, at least twelve digits in all: 42 becomes
    // 000000000042.
    for (const TItemEq& e : items)
        std::fprintf(f, "%06" PRId64 "%06" PRId64 "\t%d\r\n", e.clave / 1000000, e.clave % 1000000, int(e.valor));
    // Buffered data may be written only on closing, so a full disk can show up here.
    return std::fclose(f) == 0;
}

// Each lane has two bytes, arrow and then separator, and the character at index i of the validity
// text stands for lane i - 1. A text of length 4 with '1' at indices 1 and 3 sets bytes 0-1 and
// 4-5. The array only grows, so what one table wrote remains when the next is applied.
template <class F> void TInfoCarrilesVia::Aplica(const DString& validez, F pon)
{
    const int n = validez.Longitud();
    if (bytes.size() < size_t(2 * n)) bytes.resize(size_t(2 * n), 0);
    for (int i = 1; i < n; i++)
        if (validez.Caracter(i) == '1') pon(bytes[size_t(2 * (i - 1))], bytes[size_t(2 * (i - 1) + 1)]);
}

void TInfoCarrilesVia::Pon_Separador(const DString& validez, int64_t tipo)
{
    Aplica(validez, [tipo](uint8_t&, uint8_t& separador) { separador = uint8_t(tipo & 7); });
}

void TInfoCarrilesVia::Pon_Flecha(const DString& validez, int64_t direccion)
{
    Aplica(validez, [direccion](uint8_t& flecha, uint8_t&) { flecha = uint8_t(direccion & 0xFF); });
}

// Clearing before resizing drops lanes left from an earlier build. The slots start empty, and Via
// fills them on first use.
void TInfoCarrilesMap::Prepara(int32_t registros)
{
    vias.clear();
    vias.resize(size_t(std::max(registros, 0)));
}

// The record must lie within the range given to Prepara; Lee_Carriles checks it before calling.
// For a lookup that accepts any number and creates nothing there is Busca.
TInfoCarrilesVia& TInfoCarrilesMap::Via(int32_t registro)
{
    auto& v = vias[size_t(registro)];
    if (!v) v = std::make_unique<TInfoCarrilesVia>();
    return *v;
}

const TInfoCarrilesVia* TInfoCarrilesMap::Busca(int32_t registro) const
{
    return registro >= 0 && size_t(registro) < vias.size() ? vias[size_t(registro)].get() : nullptr;
}

// False for a missing file as well, which lets callers treat a table as optional.
bool TTablaMultiNet::Abre(const std::string& fichero)
{
    DString error;
    return Existe(fichero) && dbf.Abre(DString(fichero), error);
}

// Compares names without regard to case and returns -1 when the column is absent; Texto and Entero
// accept that -1.
int TTablaMultiNet::Columna(const char* nombre) const
{
    for (int i = 0; i < dbf.campos.Num(); i++)
        if (strcasecmp(dbf.campos.Elem(i).nombre.c_str(), nombre) == 0) return i;
    return -1;
}

// A missing column and an unreadable value are treated alike: an exception that stops the build if
// the field is obligatory, an empty text if not.
DString TTablaMultiNet::Texto(int registro, int columna, bool obligatorio)
{
    DString t;
    if (columna < 0 || !dbf.Lee_Valor(registro, columna, t)) {
        if (obligatorio) throw TErrorCreacionRed{"Error RedTeleatlas 3"};
        return DString();
    }
    return t;
}

int64_t TTablaMultiNet::Entero(int registro, int columna, bool obligatorio)
{
    DString t;
    if (columna < 0 || !dbf.Lee_Valor(registro, columna, t)) {
        if (obligatorio) throw TErrorCreacionRed{"Error RedTeleatlas 1"};
        return 0;
    }
    return A_Entero64(t.c_str());
}

// Relies on the roads being in ascending id order, which Lee_NW guarantees by appending them by
// record number. A record that was skipped there gives -1.
int32_t Busca_Carretera(const TCarreteras& carreteras, int32_t registro)
{
    const auto i = std::lower_bound(carreteras.begin(), carreteras.end(), registro,
                                    [](const std::unique_ptr<TCarretera2>& c, int32_t r) { return c->id < r; });
    return i != carreteras.end() && (*i)->id == registro ? int32_t(i - carreteras.begin()) : -1;
}

bool Busca_Fichero_Sufijo(const std::string& carpeta, const std::string& sufijo, std::string& fichero)
{
    std::error_code e;
    std::vector<std::string> hallados;
    const std::string final = "_" + sufijo;
    for (fs::directory_iterator i(carpeta, e), fin; !e && i != fin; i.increment(e)) {
        const std::string n = i->path().filename().string();
        // The name must be longer than the suffix: "nw.dbf" finds "abc_NW.DBF" but not "_nw.dbf".
        if (n.size() > final.size() && strcasecmp(n.c_str() + n.size() - final.size(), final.c_str()) == 0 &&
            i->is_regular_file(e))
            hallados.push_back(i->path().string());
    }
    if (hallados.empty()) return false;
    // Directory order is the filesystem's: the first by name is taken.
    fichero = *std::min_element(hallados.begin(), hallados.end());
    return true;
}

// --- The build ---

std::string TRedCreator_Teleatlas::Fichero(const char* nombre) const
{
    // The merged tables keep their themes' case ("RS.dbf").
    std::error_code e;
    for (fs::directory_iterator i(carpeta, e), fin; !e && i != fin; i.increment(e))
        if (strcasecmp(i->path().filename().c_str(), nombre) == 0) return i->path().string();
    // Without a match the plain path is returned, so the caller finds out when it tries to open
    // the file.
    return (fs::path(carpeta) / nombre).string();
}

// Without the table it returns with no nodes, and Crea reports that as an error.
void TRedCreator_Teleatlas::Lee_JC(TExtremos& nodos)
{
    TTablaMultiNet t;
    if (!t.Abre(Fichero("jc.dbf"))) return;
    t.dbf.Cache_To_Ram(nullptr, 0);
    const int id = t.Columna("ID"), feattyp = t.Columna("FEATTYP"), jncttyp = t.Columna("JNCTTYP");
    int r = 0;
    Lee_Formas(Fichero("jc.shp"), [&](const gdal::Elemento_Vector& el) {
        // Counted before any test, because skipped shapes have a table record too and the two must
        // stay in step.
        const int k = r++;
        if (el.puntos.empty() || k >= t.Num()) return true;
        const TPuntoCoord p(float(el.puntos[0].x), float(el.puntos[0].y));
        if (filtro.Es_Valido() && !filtro.Contiene(p)) return true;
        const int64_t ident = t.Entero(k, id), tipo = t.Entero(k, feattyp), cruce = t.Entero(k, jncttyp);
        if (tipo != 4120) return true;
        auto e = std::make_unique<TExtremoLinea>();
        e->posicion = p;
        e->id_cruce = ident;
        // Graba_Uniones lists such a border node among the external ones if it has just one link
        // and the network's format is '8' or later.
        e->frontera = cruce == 4 && version_mapa >= 20 ? 1 : 0;
        nodos.push_back(std::move(e));
        return true;
    });
}

// Returns the number of table records, not of roads: the arrays filled later are indexed by record
// number and need room for skipped ones too.
int32_t TRedCreator_Teleatlas::Lee_NW(TCarreteras& carreteras, TExtremos& nodos, const TTablaTeleAtlasZarvo& jc,
                                      TMonitorProc* monitor)
{
    Principal(monitor, "");
    Detalle(monitor, "RED: Step1: Lee Archivo NW => vec2");
    TTablaMultiNet t;
    if (!t.Abre(Fichero("r-nw.dbf")) || !Existe(Fichero("r-nw.shp"))) throw TErrorCreacionRed{"Error!"};
    t.dbf.Cache_To_Ram(nullptr, 0);
    const int tollrd = t.Columna("TOLLRD"), fow = t.Columna("FOW"), kph = t.Columna("KPH"), id = t.Columna("ID"),
              f_jnctid = t.Columna("F_JNCTID"), t_jnctid = t.Columna("T_JNCTID"), oneway = t.Columna("ONEWAY"),
              feattyp = t.Columna("FEATTYP"), frc = t.Columna("FRC"), pj = t.Columna("PJ"), metros = t.Columna("METERS"),
              rdcond = t.Columna("RDCOND");
    if (tollrd < 0) throw TErrorCreacionRed{"Error!"};
    int32_t r = 0;
    Lee_Formas(Fichero("r-nw.shp"), [&](const gdal::Elemento_Vector& el) {
        const int32_t k = r++;
        if (el.puntos.empty() || k >= t.Num()) return true;
        // Only the first point decides, so a road that starts inside the filter is kept whole and
        // one that merely ends inside is dropped.
        if (filtro.Es_Valido() && !filtro.Contiene(TPuntoCoord(float(el.puntos[0].x), float(el.puntos[0].y))))
            return true;
        const int64_t tipo = t.Entero(k, feattyp), forma = t.Entero(k, fow);
        const int clase = Clase_FRC(tipo, t.Entero(k, rdcond, false), forma, t.Entero(k, frc));
        if (clase == 23 || el.clase != gdal::Elemento_Vector::Linea || el.puntos.size() < 2 || !(Longitud_Metros(el) > 2))
            return true;
        const DString peaje = t.Texto(k, tollrd);
        const int64_t velocidad = t.Entero(k, kph), union_ = t.Entero(k, pj);
        auto c = std::make_unique<TCarretera2>();
        c->id = k;
        c->principal = (clase >= 0 && clase <= 4) || clase == 26 ? 1 : 0;
        // Whole metres, as compact links hold them, so that full and compact links agree.
        c->longitud = float(std::round(std::strtod(t.Texto(k, metros).c_str(), nullptr)));
        // The first match wins, so forma 4 gives 3 even when the class is 25.
        c->categoria = forma == 4 ? 3 : forma == 1 ? 2 : forma == 8 ? 5 : clase == 25 ? 7 : forma == 10 ? 0 : 1;
        if (!peaje.Es_Vacia()) {
            c->peaje = 1;
            // A toll changes the category only for forma 1, from 2 to 6; for other roads just the
            // flag is set.
            if (forma == 1) c->categoria = 6;
        }
        // Comes after the toll test so that this type ends with category 4 in every case.
        if (tipo == 4130) {
            c->categoria = 4;
            c->principal = 1;
        }
        // Class 0 would read as a closed road: an unknown speed (KPH 0) gives 1.
        const int64_t q = velocidad / 10;
        // Tens of km/h, rounded down and capped: 87 gives 8 and 160 gives 15.
        c->velocidad = int8_t(q > 15 || q < 0 ? 15 : std::max<int64_t>(q, 1));
        c->id_origen = t.Entero(k, id);
        const int64_t desde = t.Entero(k, f_jnctid), hasta = t.Entero(k, t_jnctid);
        const DString sentido = oneway >= 0 ? t.Texto(k, oneway) : DString();
        const bool tf = sentido == "TF";
        c->sentido_unico = tf || sentido == "FT" ? 1 : 0;
        // Connector bits are kept only for roads of up to 30 m.
        c->conector = uint8_t(c->longitud > 30 ? 0 : union_ & 3);
        // The index this road will have once it is appended; nothing may be added to the vector
        // before the push_back below.
        const int32_t p = int32_t(carreteras.size());
        const int32_t a = jc.Busca(desde), b = jc.Busca(hasta);
        // A road that returns to its own junction is added to that node twice, once for each end.
        // A junction that was not read gives -1, and Graba_Uniones then leaves out the link
        // towards it.
        for (int32_t n : {a, b})
            if (n >= 0) Anyade_Carretera(*nodos[size_t(n)], p);
        // For "TF" the ends are swapped, so that inicio to fin is the driving direction
        // Transitable_Desde expects.
        c->inicio = tf ? b : a;
        c->fin = tf ? a : b;
        carreteras.push_back(std::move(c));
        return true;
    });
    return int32_t(t.Num());
}

void TRedCreator_Teleatlas::Lee_RS(const TCarreteras& carreteras, const TTablaTeleAtlasZarvo& nw, int32_t n,
                                   TMonitorProc* monitor)
{
    // Filled before the table is opened, so without rs.dbf trucks are allowed on all records.
    camiones.assign(size_t(n), 1);
    Detalle(monitor, "Step 5.6 : Abre tabla RS Para camiones");
    TTablaMultiNet t;
    if (!t.Abre(Fichero("rs.dbf"))) return;
    t.dbf.Cache_To_Ram(nullptr, 0);
    const int id = t.Columna("ID"), feattyp = t.Columna("FEATTYP"), seqnr = t.Columna("SEQNR"), vt = t.Columna("VT"),
              restrtyp = t.Columna("RESTRTYP");
    Fase(monitor, t.Num());
    for (int k = 0; k < t.Num(); k++) {
        Paso(monitor);
        const int64_t elemento = t.Entero(k, id), tipo = t.Entero(k, feattyp), vehiculo = t.Entero(k, vt);
        t.Entero(k, seqnr);
        const DString restriccion = t.Texto(k, restrtyp);
        if (tipo != 4110 || vehiculo != 20 || !(restriccion == "DF" || restriccion == "BP")) continue;
        const int32_t r = nw.Busca(elemento);
        if (r < 0 || r >= n) continue;
        // The ban is stored twice: by record number, and in the road itself, from where
        // Graba_Uniones copies it into the union. This therefore has to run before that step.
        camiones[size_t(r)] = 0;
        const int32_t c = Busca_Carretera(carreteras, r);
        if (c >= 0) carreteras[size_t(c)]->camiones = 0;
    }
}

void TRedCreator_Teleatlas::Lee_SR(const TTablaTeleAtlasZarvo& nw, int32_t n, TMonitorProc* monitor)
{
    // Records without a row keep the value 1, as they all do if the table is missing.
    velocidades.assign(size_t(n), 1);
    Detalle(monitor, "Step 5.7 : Abre tabla SR Speed Restrictions");
    TTablaMultiNet t;
    if (!t.Abre(Fichero("sr.dbf"))) return;
    t.dbf.Cache_To_Ram(nullptr, 104857600);
    const int id = t.Columna("ID"), speed = t.Columna("SPEED");
    Fase(monitor, t.Num());
    for (int k = 0; k < t.Num(); k++) {
        Paso(monitor);
        const int64_t elemento = t.Entero(k, id), v = t.Entero(k, speed);
        const int32_t r = nw.Busca(elemento);
        // When a road has several rows, the last one read stays.
        if (r >= 0 && r < n) velocidades[size_t(r)] = uint8_t(v & 0xFF);
    }
}

void TRedCreator_Teleatlas::Lee_Carriles(const TTablaTeleAtlasZarvo& nw, int32_t n, TMonitorProc* monitor)
{
    carriles.Prepara(n);
    struct TTablaCarriles {
        const char *nombre, *detalle, *valor;
        void (TInfoCarrilesVia::*pon)(const DString&, int64_t);
    };
    // Each row names a table, its value column and the method that stores the value. The null
    // method makes the last table pass through the loop without storing anything.
    const TTablaCarriles tablas[] = {
        {"ll.dbf", "Step 5.8 : Abre tabla LL Separador de Carriles", "DIVIDERTYP", &TInfoCarrilesVia::Pon_Separador},
        {"ld.dbf", "Step 5.9 : Abre tabla LD Flechas de Carriles", "DIRECTION", &TInfoCarrilesVia::Pon_Flecha},
        {"lf.dbf", "Step 5.95 : Abre tabla LF Sentido de Carriles", "VT", nullptr},
    };
    for (const TTablaCarriles& d : tablas) {
        Detalle(monitor, d.detalle);
        TTablaMultiNet t;
        // A missing table is skipped and the others are still read.
        if (!t.Abre(Fichero(d.nombre))) continue;
        t.dbf.Cache_To_Ram(nullptr, 0);
        const int id = t.Columna("ID"), valor = t.Columna(d.valor), validez = t.Columna("VALIDITY");
        Fase(monitor, t.Num());
        for (int k = 0; k < t.Num(); k++) {
            Paso(monitor);
            const int64_t elemento = t.Entero(k, id), v = t.Entero(k, valor);
            const DString carriles_validos = t.Texto(k, validez);
            const int32_t r = nw.Busca(elemento);
            // The lane directions are read and kept nowhere.
            if (d.pon && r >= 0 && r < n) (carriles.Via(r).*d.pon)(carriles_validos, v);
        }
    }
}

bool TRedCreator_Teleatlas::Crea(TRedMapa& red, TMonitorProc* monitor, DString& error)
{
    red.Vacia();
    if (carpeta.empty() || carpeta_salida.empty()) {
        error = "No folder given for the MultiNet tables";
        return false;
    }
    // Checked before the long work starts; the manoeuvre tables mn and mp are not needed until
    // after the links are written.
    if (!Existe(Fichero("jc.shp")) || !Existe(Fichero("mn.dbf")) || !Existe(Fichero("mp.dbf"))) {
        error = "The MultiNet tables jc, mn and mp are not in the folder";
        return false;
    }
    TExtremos nodos;
    TCarreteras carreteras;
    TTablaTeleAtlasZarvo jc, nw;
    try {
        if (monitor) monitor->Texto = "";
        Detalle(monitor, "RED: Step1: Lee Archivo JC");
        nodos.reserve(1000000);
        Lee_JC(nodos);
        if (nodos.empty()) throw TErrorCreacionRed{"Error: No hay extremos en JC"};

        Principal(monitor, "Step2: Empaquetar por Celdas ");
        // Recorta_Celdas takes the latitude bounds from the first and last node, so the sort has
        // to come first.
        Ordena_Extremos(nodos, 0, int(nodos.size()) - 1, Clave_Latitud);
        // Up to 5000 nodes stay in a single cell; above that, cells are halved until none holds
        // more than 1000.
        Recorta_Celdas(red, nodos, nodos.size() > 5000, monitor, 1000);

        Principal(monitor, "Step3: Crea la Tabla JC-Zarvo");
        jc.items.reserve(nodos.size());
        // Splitting cells may sort parts of the vector again, so positions are final only from
        // here on. Filling this table earlier would attach roads to the wrong nodes.
        for (size_t n = 0; n < nodos.size(); n++) jc.Anyade(nodos[n]->id_cruce, int32_t(n));
        jc.Ordena();
        // The text file's result is not checked: the build goes on from the table in memory.
        jc.Guarda((fs::path(carpeta_salida) / "TablaJC64.txt").string());

        const int32_t registros = Lee_NW(carreteras, nodos, jc, monitor);

        Principal(monitor, "Step 5.5: Rellena TablaNW_Zarvo");
        Detalle(monitor, "");
        Fase(monitor, int(carreteras.size()));
        nw.items.reserve(carreteras.size());
        for (const auto& c : carreteras) {
            // The value is the record number, not the position in the road vector; Busca_Carretera
            // converts one into the other.
            nw.Anyade(c->id_origen, c->id);
            Paso(monitor);
        }
        Principal(monitor, "Step 5.6: Reordena TablaNW_Zarvo");
        nw.Ordena();
        Principal(monitor, "Step 5.7: Reordena TablaNW_Zarvo");
        nw.Guarda((fs::path(carpeta_salida) / "TablaNW64.txt").string());

        Lee_RS(carreteras, nw, registros, monitor);
        Lee_SR(nw, registros, monitor);
        Lee_Carriles(nw, registros, monitor);

        Principal(monitor, "Step 6: Crea Red Definitiva");
        Graba_Uniones(red, nodos, carreteras, monitor, Lista_Datums().Indice_Actual());
        nodos.clear();

        // Placed between writing and packing because the turn editors act only on nodes whose
        // links are still full.
        if (!Lee_Maniobras(red, nw, jc, monitor)) {
            error = "The MultiNet manoeuvre tables cannot be read";
            red.Vacia();
            return false;
        }
        Lee_Relacion_Carriles(red, nw, jc, monitor);
        jc.Vacia();
        Compacta_Red(red);
        Principal(monitor, "Guarda la red en archivo temporal");
        // A map of version 17 reads its networks in format '7'.
        if (version_mapa == 17) red.version = '7';
        if (!red.Vuelca_Temporal(compresion)) {
            error = "The network cannot be written to a temporary file";
            red.Vacia();
            return false;
        }
        // Without an index to fill the build ends here with success; otherwise the index step's
        // result is the result of the whole build.
        return !indice || Llena_Indice_Geocodes(carreteras, nw, error, monitor);
    } catch (const TErrorCreacionRed& e) {
        // The build steps throw a fixed text instead of returning codes, and this is where it
        // becomes the caller's error message.
        error = e.texto;
        red.Vacia();
        return false;
    }
}
