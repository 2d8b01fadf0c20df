/*
 * Keeps the document's set of relief layers and answers questions about the ground from whichever
 * of them suits a point. The set owns the layers in propios_, while those in charts_ are borrowed
 * from raster charts; two lists of plain pointers are derived from both, and a setting decides
 * which one the queries read. Changes to the layers or the borrowed list are made under the set's
 * writer hold and must rebuild the derived lists before it ends, since queries walk them under the
 * reader hold. Point queries rank the layers by cell size, and the ray search repeats that choice
 * at each step. A separate list at the end finds grids by their projected rectangle.
 */
#include "terrain/Relieves.h"

#include "app/settings/Config.h"
#include "coords/Punt_coords.h"
#include "data/Campos.h"
#include "data/Thread_block_elem.h"
#include "drawing/Idc_zarvogps.h"
#include "maps/raster/Undo_raster.h"
#include "maps/raster/Visor_rmap.h"
#include "terrain/Dem.h"
#include "terrain/Relieve.h"
#include "terrain/Tin.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <strings.h>

namespace {

constexpr int Campo_Num_Relieves = 2001;
constexpr double Techo_Rayo = 9500;
constexpr double Recorrido_Maximo_Rayo = 100000;
constexpr double Holgura_Suelo = 5;

bool Dems_Como_Mapas()
{
    // Before any configuration exists, the borrowed chart layers count as well.
    return !ConfigGPS || ConfigGPS->Dems_as_Maps;
}

} // namespace

TRelieves::TRelieves()
{
    fichero = "Relleus";
}

TRelieves::~TRelieves()
{
    TThreadBlockElem escritor(this, true);
    propios_.clear();
}

// The result refers to a member that Reconstruye refills, so it and the indices into it hold good
// only while the set is held. The indices given by Busca_Dem and taken by Elem are positions in
// this list, not in propios_.
const std::vector<TRelieve*>& TRelieves::Activa() const
{
    return Dems_Como_Mapas() ? todos_ : propios_vista_;
}

// Call it under the writer hold after any change to propios_ or charts_; otherwise the lists keep
// pointers to layers that have gone. Own layers come first in both lists, so an index below
// propios_.size() means the same layer whichever list is active.
void TRelieves::Reconstruye()
{
    propios_vista_.clear();
    for (const auto& r : propios_) propios_vista_.push_back(r.get());
    todos_ = propios_vista_;
    todos_.insert(todos_.end(), charts_.begin(), charts_.end());
}

// Puts the smallest cell first and touches propios_ alone, so Reconstruye has to follow. The order
// matters beyond display: Perfil and Altura_Polilinea ask just the first layer.
void TRelieves::Ordena()
{
    // A selection sort keeps equal cell sizes in their order of addition.
    for (size_t i = 0; i < propios_.size(); i++) {
        size_t menor = i;
        for (size_t j = i + 1; j < propios_.size(); j++)
            if (propios_[j]->Tamano_Celda() < propios_[menor]->Tamano_Celda()) menor = j;
        if (menor != i) std::swap(propios_[i], propios_[menor]);
    }
}

void TRelieves::Vacia()
{
    TThreadBlockElem escritor(this, true);
    propios_.clear();
    Reconstruye();
}

void TRelieves::Cambia_Datum(int anterior, int nuevo)
{
    TThreadBlockElem escritor(this, true);
    for (const auto& r : propios_) r->Cambia_Datum(anterior, nuevo);
}

bool TRelieves::Retorna_Val_Campo_Global(int id, TValCampo& valor, bool, bool)
{
    // Cleared before the id is checked, so an unknown field returns false with an empty value
    // instead of a stale one.
    valor.texto.Vacia();
    valor.valor = 0;
    if (id != Campo_Num_Relieves) return false;
    valor.valor = double(propios_.size());
    valor.texto << int(propios_.size());
    return true;
}

bool TRelieves::Calcula_Extension(TRectCoord& rect)
{
    TThreadBlockElem lector(this, false);
    for (TRelieve* r : Activa()) r->Calcula_Extension(rect);
    return true;
}

void TRelieves::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (const auto& r : propios_) hijos.Inserta(r.get());
}

int TRelieves::Num_Hijos()
{
    return int(propios_.size());
}

void TRelieves::Retorna_Campos(TCampos& campos)
{
    campos.Anyadir_Campo(Campo_Num_Relieves);
}

int TRelieves::Num()
{
    return int(Activa().size());
}

TInterfazRelieve* TRelieves::Relieve(int indice)
{
    return Elem(indice);
}

TRelieve* TRelieves::Elem(int indice)
{
    const auto& lista = Activa();
    return indice >= 0 && indice < int(lista.size()) ? lista[size_t(indice)] : nullptr;
}

// Takes ownership from the first line: a layer refused for its index is deleted here, and the
// caller must not use it after a 0. With three layers the valid indices are -1 (at the end) to 3.
// The index only says where the layer enters; the sort that follows may move it.
int TRelieves::Anyadir(TRelieve* relieve, int indice)
{
    std::unique_ptr<TRelieve> nuevo(relieve);
    if (!nuevo || indice < -1 || indice > int(propios_.size())) return 0;
    TThreadBlockElem escritor(this, true);
    nuevo->Pon_Padre(this);
    propios_.insert(indice < 0 ? propios_.end() : propios_.begin() + indice, std::move(nuevo));
    Ordena();
    Reconstruye();
    Ajusta_Rango_Colores();
    return 1;
}

// Gives the own grids one common colour range, so that an altitude has the same colour across
// neighbouring layers. Grids spanning 200 to 900 and 50 to 600 both get 50 to 900. Layers without
// a grid or without extremes do not count, and borrowed chart layers are left alone. Call it under
// the writer hold, after the set has changed.
void TRelieves::Ajusta_Rango_Colores()
{
    double minimo = 0, maximo = 0;
    bool alguno = false;
    for (const auto& r : propios_) {
        double a, b;
        Tdem* d = r->Dem();
        if (!d || !d->Extremos(a, b)) continue;
        minimo = alguno ? std::min(minimo, a) : a;
        maximo = alguno ? std::max(maximo, b) : b;
        alguno = true;
    }
    if (!alguno) return;
    // The picture is redone only where Pon_Rango_Colores reports true, which spares the other
    // grids a refresh.
    for (const auto& r : propios_)
        if (Tdem* d = r->Dem(); d && d->Pon_Rango_Colores(minimo, maximo)) d->Refresca_Imagen();
}

void TRelieves::Borra(int indice)
{
    if (indice < 0 || indice >= int(propios_.size())) return;
    std::unique_ptr<TRelieve> borrado;
    {
        TThreadBlockElem escritor(this, true);
        // Moved out first so that erasing the slot does not delete the layer while the set is
        // held.
        borrado = std::move(propios_[size_t(indice)]);
        propios_.erase(propios_.begin() + indice);
        Reconstruye();
        Ajusta_Rango_Colores();
    }
    // Deleted outside the set's hold: the layer waits for its own readers.
    borrado.reset();
}

// The caller gives up the layer in every case: one that is not a TRelieve is deleted, not handed
// back.
void TRelieves::Anyade(TInterfazRelieve* relieve)
{
    if (auto* r = dynamic_cast<TRelieve*>(relieve))
        Anyadir(r, -1);
    else
        delete relieve;
}

// The opposite of Borra: the layer leaves the set alive and the caller becomes its owner. False
// means it was not among the own layers, which includes borrowed chart layers, and nothing has
// changed.
bool TRelieves::Quita(TInterfazRelieve* relieve)
{
    TThreadBlockElem escritor(this, true);
    for (size_t i = 0; i < propios_.size(); i++)
        if (propios_[i].get() == relieve) {
            // Must come before the erase, which would otherwise delete the layer along with its
            // slot.
            propios_[i].release();
            propios_.erase(propios_.begin() + long(i));
            Reconstruye();
            Ajusta_Rango_Colores();
            return true;
        }
    return false;
}

bool TRelieves::Abre(const TStringNomFitx& fichero_relieve, const char* parametro, DString& error)
{
    auto relieve = std::make_unique<TRelieve>(this);
    // The file is read before the set is held, so queries go on meanwhile; Anyadir takes the
    // writer hold only for the insertion. A failed layer is deleted on return.
    if (!relieve->Abre_Ex(fichero_relieve, error, nullptr, 0, parametro)) return false;
    return Anyadir(relieve.release(), -1) != 0;
}

TInterfazRelieve* TRelieves::Busca_Fichero(const char* nombre)
{
    TThreadBlockElem lector(this, false);
    // Case is ignored, and the first match wins, so an own layer is found before a chart layer of
    // the same file.
    for (TRelieve* r : Activa())
        if (strcasecmp(r->fichero.c_str(), nombre) == 0) return r;
    return nullptr;
}

int TRelieves::Busca_Dem(const TPuntoCoord& c, bool todos)
{
    TThreadBlockElem lector(this, false);
    const auto& lista = Activa();
    // With several layers a no-data node does not count as coverage, so another layer can answer
    // inside a hole.
    const bool varios = lista.size() > 1;
    int elegido = -1;
    double rango_elegido = 0;
    for (size_t i = 0; i < lista.size(); i++) {
        TRelieve* r = lista[i];
        if (!todos && !r->Tiene_Flag(Flag_Visible)) continue;
        double rango;
        if (r->Contiene_Coord(c, false, varios))
            rango = r->Tamano_Celda();
        else if (r->Contiene_Coord(c, true, varios))
            rango = 2 * r->Tamano_Celda();
        else
            continue;
        // A landscape without a grid goes ahead of all grids. On equal ranks the strict comparison
        // below keeps the earlier layer.
        if (!r->Es_Rejilla()) rango = -1;
        if (elegido < 0 || rango < rango_elegido) {
            elegido = int(i);
            rango_elegido = rango;
        }
    }
    return elegido;
}

double TRelieves::Altura(const TPuntoCoord& c, double defecto)
{
    TThreadBlockElem lector(this, false);
    const auto& lista = Activa();
    if (lista.empty()) return defecto;
    // A lone layer is asked directly, without the coverage search, and deals with points outside
    // it through the default.
    if (lista.size() == 1) return lista[0]->Altura(c, defecto);
    const int i = Busca_Dem(c, true);
    return i < 0 ? defecto : lista[size_t(i)]->Altura(c, defecto);
}

// An empty set answers false, so true also promises at least one grid.
bool TRelieves::Todos_Grid()
{
    TThreadBlockElem lector(this, false);
    const auto& lista = Activa();
    if (lista.empty()) return false;
    for (TRelieve* r : lista)
        if (!r->Es_Rejilla()) return false;
    return true;
}

// Returns -1 when no active layer has a grid; callers must check for it before using the result as
// a length.
double TRelieves::Resolucion_Minima()
{
    TThreadBlockElem lector(this, false);
    double minima = -1;
    for (TRelieve* r : Activa())
        if (r->Es_Rejilla() && (minima < 0 || r->Tamano_Celda() < minima)) minima = r->Tamano_Celda();
    return minima;
}

int64_t TRelieves::Memoria()
{
    TThreadBlockElem lector(this, false);
    int64_t total = 0;
    for (TRelieve* r : Activa()) total += int64_t(uint32_t(r->Memoria_Dem()));
    return total;
}

void TRelieves::Perfil(const TPuntoCoord& a, const TPuntoCoord& b, TPolilineaCoords& linea, double paso_minimo,
                       bool suelo_linea)
{
    TThreadBlockElem lector(this, false);
    // Only the first active layer is asked, even if the line runs over others; with no layers the
    // line stays as it came.
    if (!Activa().empty()) Activa()[0]->Perfil(a, b, linea, paso_minimo, suelo_linea);
}

void TRelieves::Altura_Polilinea(TPolilineaCoords& linea)
{
    TThreadBlockElem lector(this, false);
    if (!Activa().empty()) Activa()[0]->Pon_Alturas_Polilinea(linea);
}

// Adds up what the front level of each active tiled grid would take fully decoded and reserves
// that much cell cache. Null means there was nothing to reserve.
std::unique_ptr<TReservaCacheCeldas> TRelieves::Reserva_Consultas()
{
    TThreadBlockElem lector(this, false);
    int64_t bytes = 0;
    for (TRelieve* r : Activa()) {
        const Tdem* d = r->Dem();
        if (!d || !d->visor || d->visor->Capas().empty()) continue;
        const TCapaRaster& capa = *d->visor->Capas().front();
        // A decoded tile: its samples and the bitmap's header.
        const int64_t tesela = int64_t(d->visor->ancho_celda) * d->visor->alto_celda * 2 + 1024;
        // With tiles of 256 by 256, one takes 256 * 256 * 2 + 1024 = 132096 bytes, and 10 rows of
        // 20 tiles take 26419200. The leading cast keeps the product in 64 bits.
        bytes += int64_t(capa.filas) * capa.columnas * tesela;
    }
    if (bytes == 0) return nullptr;
    return std::make_unique<TReservaCacheCeldas>(Cache_Celdas_RMAP(), bytes);
}

void TRelieves::Refresca_Colores()
{
    TThreadBlockElem lector(this, false);
    for (const auto& r : propios_)
        if (Tdem* d = r->Dem()) d->Refresca_Imagen();
}

// Marches along the ray from p0 until it is within Holgura_Suelo above the ground, or already
// below it. Each pass either advances or returns. The result is the last position tested against
// the ground, not an exact crossing, and punto is written even when a march ends in false.
bool TRelieves::Interseccion_Rayo(const vector3D& p0, const vector3D& p1, const TProyeccion& proyeccion,
                                  TPuntoCoord& punto)
{
    TThreadBlockElem lector(this, false);
    vector3D d = p1 - p0;
    // A ray with no number in it would march on the spot for ever.
    if (!std::isfinite(p0.x + p0.y + p0.z + d.x + d.y + d.z) || !d.Normaliza()) return false;
    vector3D p = p0;
    // From high above, the march starts where the ray comes down through the ceiling.
    if (d.z < 0 && p0.z > Techo_Rayo) p = p0 + d * ((Techo_Rayo - p0.z) / d.z);
    double paso = 100, recorrido = 0;
    const auto& lista = Activa();
    for (;;) {
        TPuntoCoord c;
        proyeccion.Proy_a_Coord(p, c, -1);
        const int i = Busca_Dem(c, true);
        // Where no layer answers, the ground is taken as -1, so a ray falling outside all coverage
        // ends in a hit once z is 4 or less.
        const double suelo = i < 0 ? -1 : lista[size_t(i)]->Altura(c, -1);
        const double hueco = p.z - suelo;
        if (hueco > Holgura_Suelo) {
            // The step follows the grid below, so fine grids are sampled finely. Over a gap or a
            // landscape the last step stays in use, 100 until a first grid is met.
            if (i >= 0 && lista[size_t(i)]->Es_Rejilla()) paso = lista[size_t(i)]->Dem()->tamano_celda;
            p = p + d * paso;
            recorrido += paso;
        }
        punto = c;
        // Tested before the hit, so a ray climbing past the ceiling gives up instead of marching
        // on.
        if (p.z > Techo_Rayo || recorrido > Recorrido_Maximo_Rayo) return false;
        if (hueco <= Holgura_Suelo) return true;
    }
}

void TRelieves::Pon_Relieves_Mapas(const std::vector<TInterfazRelieve*>& relieves)
{
    std::vector<TRelieve*> charts;
    for (TInterfazRelieve* r : relieves)
        if (auto* relieve = dynamic_cast<TRelieve*>(r)) charts.push_back(relieve);
    Pon_Relieves_Charts(charts);
}

void TRelieves::Pon_Relieves_Charts(const std::vector<TRelieve*>& charts)
{
    TThreadBlockElem escritor(this, true);
    // These layers stay the property of their charts: whoever deletes one must first pass a list
    // without it, or the queries would follow a dead pointer.
    charts_ = charts;
    Reconstruye();
}

// Keeps the entries ordered by left edge, which Busca relies on to look only near its last hit.
// Equal edges go after those present: 10 added to 0, 10, 20 lands at position 2.
void TListaDemsXproy::Anyadir(Tdem* dem, int indice)
{
    const double x = dem->Rect_Proy().left;
    size_t lo = 0, hi = entradas_.size();
    while (lo < hi) {
        const size_t m = (lo + hi) / 2;
        if (entradas_[m].dem->Rect_Proy().left <= x)
            lo = m + 1;
        else
            hi = m;
    }
    entradas_.insert(entradas_.begin() + long(lo), TEntrada{dem, indice});
}

// Tries the last hit first and then its neighbours, from two before to three after: with the last
// hit at 5 in a list of 20, entries 3 to 8. It suits points visited in sequence; null says only
// that none of these contains the point. Edges count as inside.
const TListaDemsXproy::TEntrada* TListaDemsXproy::Busca(double x, double y)
{
    if (entradas_.empty()) return nullptr;
    auto Contiene = [x, y](const TEntrada& e) {
        const TRectDouble r = e.dem->Rect_Proy();
        return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
    };
    const int n = int(entradas_.size());
    // The remembered position may lie past the end if the list has become shorter.
    actual_ = std::min(actual_, n - 1);
    if (Contiene(entradas_[size_t(actual_)])) return &entradas_[size_t(actual_)];
    for (int i = std::max(0, actual_ - 2); i <= std::min(n - 1, actual_ + 3); i++)
        if (Contiene(entradas_[size_t(i)])) {
            actual_ = i;
            return &entradas_[size_t(i)];
        }
    return nullptr;
}

bool TRelieves::Pincel(const TRectCoord& rect, const TPuntoCoord& centro, double altura,
                       TPropietarioUndo& propietario, std::unique_ptr<TUndoVirtual>& grupo)
{
    // The nodes change under the writer hold: workers read them under the reader's.
    TThreadBlockElem escritor(this, true);
    bool cambiado = false;
    for (TRelieve* r : Activa()) {
        // Every active grid covering the centre is changed, not only the one Busca_Dem would
        // choose, so overlapping grids get the same stroke.
        if (!r->Dem() || !r->Contiene_Coord(centro, false, false)) continue;
        // Created on the first grid touched, so a stroke that meets none leaves the caller without
        // an empty undo group.
        if (!grupo) grupo = std::make_unique<TRasterUndoGroup>();
        auto* registros = dynamic_cast<TRasterUndoGroup*>(grupo.get());
        if (!registros) return cambiado;
        // Later strokes of the same group reuse the layer's record, so one undo step covers them
        // all.
        TRasterUndo* registro = registros->Busca(r);
        if (!registro) {
            registro = new TRasterUndoDem(*r, &propietario);
            registros->registros.Inserta(registro);
        }
        r->Dem()->Pon_Altura_Elipse(rect, altura, registro);
        r->Marca_Modificado();
        cambiado = true;
    }
    return cambiado;
}

// Builds the new layer completely before the set sees it. Each early return deletes it and leaves
// the set as it was, with the reason in error.
bool TRelieves::Anyade_Desde_Vectorial(IDC_ZarvoGPS& dc, const TStringNomFitx& fichero, DString& error)
{
    TProyeccion* proyeccion = dc.Retorna_Proyeccion();
    if (!proyeccion) {
        error = "The view has no projection";
        return false;
    }
    auto relieve = std::make_unique<TRelieve>(this);
    Ttin& paisaje = relieve->Paisaje();
    if (!paisaje.Importa_Lineas(fichero)) {
        error = DString("The file cannot be read as a vector map: ") + fichero.c_str();
        return false;
    }
    if (paisaje.lineas.Num() == 0) {
        error = "The vector map has no lines";
        return false;
    }
    for (int i = 0; i < paisaje.lineas.Num(); i++) Ajusta_Nivel_Linea(paisaje.lineas.Elem(i));
    // Failures thrown as a text, a literal or a standard exception all become the error text, so
    // these do not reach the caller as exceptions.
    try {
        relieve->Regenera(*proyeccion, false);
    } catch (const DString& e) {
        error = e;
        return false;
    } catch (const char* e) {
        error = e;
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (paisaje.triangulos.Num() == 0) {
        error = "The lines of the vector map enclose no landscape";
        return false;
    }
    TStringNomFitx nombre = fichero;
    nombre.Cambia_Extension("3dr");
    relieve->fichero = nombre;
    // The name with the 3dr extension is only assigned here and nothing is written to disk, so the
    // layer has to count as unsaved.
    relieve->Marca_Modificado();
    Anyadir(relieve.release(), -1);
    return true;
}
