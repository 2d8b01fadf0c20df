// The MultiNet builder's turn codes (manoeuvres and lane connectivity, on the
// unpacked network) and its filling of the address index.

#include "routing/builders/Red_creator_teleatlas.h"

#include "base/Monitor_proc.h"
#include "maps/vector/Indice_geocodes_mpvf.h"
#include "platform/gdal/Gdal_vector.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// One record of a path table: the element at a place of a manoeuvre's path.
struct TPasoCamino {
    // id is the manoeuvre, orden the SEQNR value, which Elementos counts from 1, and elemento the
    // TRPELID value, still a MultiNet id that has to go through the NW table before it names a
    // road.
    int64_t id, orden, elemento;
};

// A path table sorted by manoeuvre id and place; each manoeuvre's records found by bisection.
class TCaminos {
public:
    // Returns false only when the table cannot be opened; an empty table gives true and no steps,
    // so every later lookup yields -1. Elementos depends on the sort made here.
    bool Lee(const std::string& fichero, int64_t limite_cache)
    {
        TTablaMultiNet t;
        if (!t.Abre(fichero)) return false;
        t.dbf.Cache_To_Ram(nullptr, limite_cache);
        const int id = t.Columna("ID"), seqnr = t.Columna("SEQNR"), trpelid = t.Columna("TRPELID");
        pasos.reserve(size_t(t.Num()));
        for (int k = 0; k < t.Num(); k++) pasos.push_back({t.Entero(k, id), t.Entero(k, seqnr), t.Entero(k, trpelid)});
        // Ordering by id keeps a manoeuvre's steps together for the bisection, and ordering by
        // place lets Elementos see step 2 before step 3. Steps equal in both keep their file
        // order.
        std::stable_sort(pasos.begin(), pasos.end(), [](const TPasoCamino& a, const TPasoCamino& b) {
            return a.id != b.id ? a.id < b.id : a.orden < b.orden;
        });
        return true;
    }
    // Entry, middle and exit of the manoeuvre (-1 where absent); a path of more
    // than three elements gives none.
    void Elementos(int64_t id, int64_t& entrada, int64_t& medio, int64_t& salida) const
    {
        entrada = medio = salida = -1;
        // The comparison looks at the id alone, so this lands on the first step of the manoeuvre,
        // or on a greater id or the end when it has none, and then the loop below does not run.
        auto i = std::lower_bound(pasos.begin(), pasos.end(), id, [](const TPasoCamino& p, int64_t v) { return p.id < v; });
        for (; i != pasos.end() && i->id == id; ++i) {
            if (i->orden == 1) entrada = i->elemento;
            else if (i->orden == 2) salida = i->elemento;
            else if (i->orden == 3) {
                // What was the exit at place 2 turns out to be the middle. Steps 1:A, 2:B, 3:C
                // give first A, -1, B and then A, B, C as entry, middle and exit. A fourth step
                // sets all three back to -1, and Registros then rejects the path.
                medio = salida;
                salida = i->elemento;
            } else if (i->orden > 3) entrada = medio = salida = -1;
        }
    }

    std::vector<TPasoCamino> pasos;
};

// The NW record indices of a path; false unless entry and exit (and the middle
// when there is one) are elements of the network.
bool Registros(const TTablaTeleAtlasZarvo& nw, int64_t entrada, int64_t medio, int64_t salida, int32_t& e, int32_t& m,
               int32_t& s)
{
    // An early return here leaves e, m and s unset, so callers may use them only after a true
    // result.
    if (entrada <= 0 || salida <= 0) return false;
    e = nw.Busca(entrada);
    s = nw.Busca(salida);
    m = medio > 0 ? nw.Busca(medio) : -1;
    // After a true result m < 0 means that the path has no middle element; a middle that is named
    // but unknown to the network makes the result false instead. The callers use this to tell
    // two-element paths from three-element ones.
    return e >= 0 && s >= 0 && (medio <= 0 || m >= 0);
}

constexpr int64_t Limite_Cache = 104857600;

} // namespace

// Joins each MN record to its junction through jc and to its path in MP, then sets a turn code on
// the node according to FEATTYP. Records whose junction or elements are not in the network are
// passed over, so a partial network still builds.
bool TRedCreator_Teleatlas::Lee_Maniobras(TRedMapa& red, const TTablaTeleAtlasZarvo& nw,
                                          const TTablaTeleAtlasZarvo& jc, TMonitorProc* monitor)
{
    if (monitor) monitor->Detalle = "Step 7: Abre tabla MN Maniobras";
    TTablaMultiNet mn;
    if (!mn.Abre(Fichero("mn.dbf"))) return false;
    if (monitor) {
        monitor->Detalle = "";
        monitor->Texto = "Step 7.2: Ordena la tabla MP";
    }
    TCaminos mp;
    if (!mp.Lee(Fichero("mp.dbf"), Limite_Cache)) return false;
    const int id = mn.Columna("ID"), jnctid = mn.Columna("JNCTID"), feattyp = mn.Columna("FEATTYP"),
              biftyp = mn.Columna("BIFTYP");
    if (monitor) {
        monitor->Texto = DString("Step7: Maniobras prohibidas (") + DString(std::to_string(mn.Num())) + ")";
        monitor->Pon_Total(mn.Num());
    }
    for (int k = 0; k < mn.Num(); k++) {
        if (monitor) monitor->Avanza();
        const int64_t maniobra = A_Entero64(mn.Texto(k, id).c_str()), tipo = mn.Entero(k, feattyp);
        const int32_t nodo = jc.Busca(mn.Entero(k, jnctid));
        if (nodo < 0) continue;
        int64_t entrada, medio, salida;
        mp.Elementos(maniobra, entrada, medio, salida);
        int32_t e, m, s;
        if (!Registros(nw, entrada, medio, salida, e, m, s)) continue;
        // Types 2103, 2104 and 2102 act only on two-element paths, which describe a turn at a
        // single node; with a middle element they change nothing.
        if (tipo == 2103 && m < 0) Prohibe_Giro(red, nodo, e, s);
        else if (tipo == 2104 && m < 0) Restringe_Giro(red, nodo, e, s);
        else if (tipo == 2102 && m < 0) Obliga_Giro(red, nodo, e, s);
        else if (tipo == 9401) {
            // Type 9401 accepts a middle element and hands it on, with m = -1 when there is none.
            // BIFTYP values other than 1 and 9 leave the network as it is.
            const int64_t bifurcacion = mn.Entero(k, biftyp);
            if (bifurcacion == 1) Marca_Bifurcacion(red, nodo, e, m, s);
            else if (bifurcacion == 9) Marca_Salida(red, nodo, e, m, s);
        }
    }
    return true;
}

void TRedCreator_Teleatlas::Lee_Relacion_Carriles(TRedMapa& red, const TTablaTeleAtlasZarvo& nw,
                                                  const TTablaTeleAtlasZarvo& jc, TMonitorProc* monitor)
{
    if (monitor) monitor->Detalle = "Step 7.5: Abre tabla LN Carriles";
    TTablaMultiNet ln;
    TCaminos lp;
    // A delivery without lane connectivity has no lane turns.
    if (!ln.Abre(Fichero("ln.dbf")) || !lp.Lee(Fichero("lp.dbf"), 0)) return;
    const int id = ln.Columna("ID"), jnctid = ln.Columna("JNCTID"), feattyp = ln.Columna("FEATTYP"),
              fromto = ln.Columna("FROMTO");
    if (monitor) {
        monitor->Detalle = "";
        monitor->Texto = DString("Step7.7: Relacion de Carriles (") + DString(std::to_string(ln.Num())) + ")";
        monitor->Pon_Total(ln.Num());
    }
    for (int k = 0; k < ln.Num(); k++) {
        if (monitor) monitor->Avanza();
        const int64_t relacion = A_Entero64(ln.Texto(k, id).c_str());
        // The two values are dropped, but both are mandatory reads, so a record lacking either
        // field is reported by the accessor's exception rather than skipped.
        ln.Entero(k, feattyp);
        ln.Texto(k, fromto);
        const int32_t nodo = jc.Busca(ln.Entero(k, jnctid));
        if (nodo < 0) continue;
        int64_t entrada, medio, salida;
        lp.Elementos(relacion, entrada, medio, salida);
        int32_t e, m, s;
        // Only two-element connections are marked. Testing medio first also means that m plays no
        // part here.
        if (medio <= 0 && Registros(nw, entrada, medio, salida, e, m, s)) Marca_Giro(red, nodo, e, s);
    }
}

namespace {

// Fields i..j of the columns joined by backslashes; a missing one leaves its separator.
DString Une_Campos(TTablaMultiNet& t, int registro, const std::vector<int>& columnas, int i, int j)
{
    // Both ends are included: fields A, empty and C give A\\C, so each order keeps its position in
    // the path. With j < i the text is empty.
    DString texto;
    for (int k = i; k <= j; k++) {
        if (k > i) texto += "\\";
        texto += t.Texto(registro, columnas[size_t(k)], false);
    }
    return texto;
}

// Position k of the result holds the column of order k, such as ORDER00 at 0. An absent column
// stays in the list as -1, since dropping it would shift the later orders.
std::vector<int> Columnas_Orden(const TTablaMultiNet& t, const char* formato, int n)
{
    std::vector<int> columnas;
    char nombre[16];
    for (int k = 0; k < n; k++) {
        std::snprintf(nombre, sizeof nombre, formato, k);
        columnas.push_back(t.Columna(nombre));
    }
    return columnas;
}

} // namespace

// Pairs the polygons of the level's shapefile with its table by position and enters each with its
// name, own code, parent codes and bounding box. A level whose table cannot be opened is skipped
// without error. The indice pointer must be set.
void TRedCreator_Teleatlas::Anyade_Areas_Nivel(int nivel)
{
    const std::string base = "a" + std::to_string(nivel);
    TTablaMultiNet t;
    if (!t.Abre(Fichero((base + ".dbf").c_str()))) return;
    const int nombre = t.Columna("NAME"), id = t.Columna("ID");
    const std::vector<int> ordenes = Columnas_Orden(t, "ORDER%02d", nivel + 1);
    std::string error;
    int r = 0;
    // One polygon at a time: area maps can be large.
    gdal::Lee_Vectorial(Fichero((base + ".shp").c_str()).c_str(), [&](const gdal::Elemento_Vector& a) {
        // The counter moves before any polygon can be skipped, because record k of the table
        // belongs to shape k; counting only accepted shapes would give the later areas the wrong
        // names.
        const int k = r++;
        if (a.puntos.empty() || k >= t.Num()) return true;
        TRectCoord extension;
        // The box is min x, min y, max x, max y. It starts inverted so that the first point sets
        // all four values, which holds for coordinates between -1000 and 1000.
        float rect[4] = {1000, 1000, -1000, -1000};
        for (const gdal::Punto_Vector& p : a.puntos) {
            extension.Anyadir_Punto(TPuntoCoord(float(p.x), float(p.y)), 0, false);
            rect[0] = std::min(rect[0], float(p.x));
            rect[1] = std::min(rect[1], float(p.y));
            rect[2] = std::max(rect[2], float(p.x));
            rect[3] = std::max(rect[3], float(p.y));
        }
        // The test uses the bounding box, so an area whose box touches the filter is kept even if
        // its outline does not.
        if (filtro.Es_Valido() && !filtro.Intersecta(extension)) return true;
        const DString n = t.Texto(k, nombre);
        t.Texto(k, id);
        // At level 8 the own code is ORDER08 and the parents are ORDER00 to ORDER07 joined by
        // backslashes; level 0 has no parents.
        const DString propio = Une_Campos(t, k, ordenes, nivel, nivel);
        const DString padres = nivel == 0 ? DString() : Une_Campos(t, k, ordenes, 0, nivel - 1);
        if (!indice->Anyade_Area(nivel, n.c_str(), propio.c_str(), padres.c_str(), rect))
            throw TErrorCreacionRed{"Error en Anyade_Areas_Nivel"};
        return true;
    }, error);
}

// Names four of the levels, loads the areas of all ten, then adds the streets, and compiles last,
// once everything is in. The result and the error text are those of Compila.
bool TRedCreator_Teleatlas::Llena_Indice_Geocodes(const TCarreteras& carreteras, const TTablaTeleAtlasZarvo& nw,
                                                  DString& error, TMonitorProc* monitor)
{
    if (monitor) monitor->Texto = "Step8: Rellena Índice de Geocodes";
    indice->Define_Nivel("Pais", 0);
    indice->Define_Nivel("Comunidad Autónoma", 1);
    indice->Define_Nivel("Provincia", 7);
    indice->Define_Nivel("Municipio", 8);
    for (int nivel = 0; nivel <= 9; nivel++) Anyade_Areas_Nivel(nivel);
    for (const std::string& carpeta_calles : carpetas_fuente) {
        std::string fichero;
        TTablaMultiNet t;
        // A folder without a street table, or with one that does not open, is passed over and the
        // rest still count.
        if (!Busca_Fichero_Sufijo(carpeta_calles, "GC.dbf", fichero) || !t.Abre(fichero)) continue;
        t.dbf.Cache_To_Ram(nullptr, Limite_Cache);
        if (monitor) monitor->Texto = std::filesystem::path(fichero).filename().string().c_str();
        const int id = t.Columna("ID"), nombre = t.Columna("NAME"), prefijo = t.Columna("NAMEPREFIX"),
                  sufijo = t.Columna("NAMESUFFIX"), primero = t.Columna("L_F_ADD"), ultimo = t.Columna("L_T_ADD");
        const std::vector<int> ordenes = Columnas_Orden(t, "L_ORDER%02d", 10);
        if (monitor) monitor->Pon_Total(t.Num());
        for (int k = 0; k < t.Num(); k++) {
            if (monitor) {
                monitor->Avanza();
                if (k % 100 == 0)
                    monitor->Detalle = DString("step: ") + DString(std::to_string(k)) + " / " +
                                       DString(std::to_string(t.Num()));
            }
            const DString n = t.Texto(k, nombre), p = t.Texto(k, prefijo), s = t.Texto(k, sufijo, false);
            // Nine codes, orders 0 to 8, in the same backslash form as the area codes.
            const DString ruta = Une_Campos(t, k, ordenes, 0, 8);
            const int64_t elemento = t.Entero(k, id);
            const int desde = int(t.Entero(k, primero)), hasta = int(t.Entero(k, ultimo));
            const int32_t r = nw.Busca(elemento);
            // Two steps are needed: the element id gives an NW record, and that record gives a
            // place in the road vector. An element can have a record and still no road, and such a
            // street is left out.
            const int32_t c = r < 0 ? -1 : Busca_Carretera(carreteras, r);
            if (c < 0) continue;
            const TCarretera2& via = *carreteras[size_t(c)];
            // The start node is preferred and the end node stands in when the start is negative;
            // with neither, the street is not entered. The index receives the NW record r, not the
            // vector position c.
            const int32_t nodo = via.inicio >= 0 ? via.inicio : via.fin;
            if (nodo >= 0) indice->Anyade_Calle(n.c_str(), p.c_str(), s.c_str(), ruta.c_str(), r, nodo, desde, hasta);
        }
    }
    if (monitor) monitor->Texto = "Step 8.2: Compila indice de geocodes";
    return indice->Compila(error);
}
