/*
 * Keeps an owned list of waypoints and builds the waypoint set of one file on top of it. Index
 * loops run from the first index to the count and skip slots that hold nothing. Additions, copies
 * and drops pass through Anyadir_Baliza, which sets the parent and can mark the change. In a
 * TBalizas that mark also gives an unnamed set a default file name and recomputes the stored
 * extent. The set additionally answers field values, sorts itself and finds the waypoint whose
 * circle holds a position. The name counter and the slow-scan counter are atomics shared by all
 * sets.
 */
#include "data/Cjto_balizas.h"

#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Registra.h"
#include "base/Vector_comandas.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Contenedor.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Idc_coord.h"

#include <atomic>
#include <chrono>
#include <vector>

namespace {

// Language texts: the waypoints section's default file name, the Pentaloc
// section's GPS submenu and the menu section's database submenu.
constexpr int Texto_Nombre_Fichero = 23;
constexpr int Texto_Menu_Gps = 96;

// Both limits are inclusive: a set of exactly 2000 is still scanned for proximity, and one of
// exactly 200 still gets its distances.
constexpr int Max_Balizas_Proximidad = 2000;
constexpr int Max_Balizas_Distancias = 200;
constexpr double Segundos_Proximidad_Lenta = 0.01;

// Shared by every set for the whole run.
std::atomic<int> contador_nombres{0};
std::atomic<int> proximidades_lentas{0};

} // namespace

// --- TBalizasBase ---

TBalizasBase::TBalizasBase(uint8_t tipo, TElementoGPS* padre) : TElementoGPS(tipo, padre) {}

TBalizasBase::~TBalizasBase() = default;

bool TBalizasBase::Guarda_Como(const TStringNomFitx& nombre, DString& error, TMonitorProc*)
{
    if (!nombre.Es_Extension("UPT")) return false;
    // The name is taken over before writing because Escribe_UPT writes to the set's own file name.
    fichero = nombre;
    return Escribe_UPT(error);
}

void TBalizasBase::Cambia_Datum(int datum_anterior, int datum_nuevo)
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) Retorna_Baliza(i).Cambia_Datum(datum_anterior, datum_nuevo);
}

bool TBalizasBase::Calcula_Extension(TRectCoord& rect)
{
    bool alguna = false;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        Retorna_Baliza(i).Calcula_Extension(rect);
        alguna = true;
    }
    // The stored extent is consulted only when no waypoint was found. Called from
    // Recalcula_Extension, rect and the stored extent are the same rectangle, just emptied.
    return alguna || rect.Incluye_Rect(extension);
}

void TBalizasBase::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) hijos.Inserta(&Retorna_Baliza(i));
}

int TBalizasBase::Num_Hijos()
{
    return Num_Balizas();
}

bool TBalizasBase::Mueve_Hijo(TElementoGPS* hijo, int desplazamiento)
{
    // A zero shift succeeds before the child is even looked at, so it returns true for a null
    // child too.
    if (desplazamiento == 0) return true;
    const int i = hijo && hijo->Tipo() == Tipo_Baliza ? Indice_Baliza(static_cast<TBaliza*>(hijo)) : -1;
    if (i < 0 || !Existe_Baliza(i + desplazamiento)) return false;
    // Quita takes the waypoint out without destroying it, and the target index counts in the
    // shortened list. Moving A by 1 in A, B, C leaves B, C and inserts at 1, giving B, A, C.
    // Nothing here marks the set as modified.
    balizas.Quita(i);
    balizas.Inserta(static_cast<TBaliza*>(hijo), i + desplazamiento);
    return true;
}

// Ownership depends on the type. A waypoint itself joins the list; a set has its waypoints copied
// and is then deleted, so the caller must not touch it after true. On false the caller still owns
// the element.
bool TBalizasBase::Anyade_Elemento(TElementoGPS* elemento, int, DString&)
{
    if (!elemento) return false;
    if (elemento->Tipo() == Tipo_Baliza) {
        Anyadir_Baliza(static_cast<TBaliza*>(elemento), -1, true);
        return true;
    }
    if (elemento->Tipo() == Tipo_Balizas) {
        Copia_Balizas(*static_cast<TBalizasBase*>(elemento));
        // Needed for an empty dropped set, for which Copia_Balizas adds nothing and so marks
        // nothing.
        Marca_Modificado();
        delete elemento;
        return true;
    }
    return false;
}

// Detaches the waypoint without destroying it, unlike Borra, so the caller becomes responsible for
// it. The modified mark is left to the caller as well.
bool TBalizasBase::Quita_Hijo(TElementoGPS* hijo)
{
    const int i = hijo && hijo->Tipo() == Tipo_Baliza ? Indice_Baliza(static_cast<TBaliza*>(hijo)) : -1;
    if (i < 0) return false;
    balizas.Quita(i);
    return true;
}

// The waypoints must be cleared along with the list, since TBalizas::Esta_Modificado also asks
// each of them and would go on reporting a change.
void TBalizasBase::Marca_Guardado()
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) Retorna_Baliza(i).Marca_Guardado();
    TElementoGPS::Marca_Guardado();
}

int TBalizasBase::Anyadir_Baliza(TBaliza* baliza, int indice, bool marca)
{
    const int i = balizas.Inserta(baliza, indice);
    baliza->Pon_Padre(this);
    // In a TBalizas this call goes over the whole list again to recompute the extent. For bulk
    // additions pass false and mark once at the end, as Copia_En does.
    if (marca) Marca_Modificado();
    return i;
}

void TBalizasBase::Borra(int indice)
{
    balizas.Borra(indice);
}

void TBalizasBase::Copia_Balizas(const TBalizasBase& otro)
{
    for (int i = otro.Primera_Baliza(); i < otro.Num_Balizas(); i++) {
        if (!otro.Existe_Baliza(i)) continue;
        auto* b = new TBaliza(this);
        b->Copia(otro.Retorna_Baliza(i));
        Anyadir_Baliza(b, -1, true);
    }
}

bool TBalizasBase::Existe_Nombre(const TBaliza& baliza) const
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i) && Retorna_Baliza(i).Mismo_Nombre(baliza)) return true;
    return false;
}

int TBalizasBase::Indice_Baliza(const TBaliza* baliza) const
{
    return balizas.Indice(baliza);
}

// A null name is searched as the empty name, so it finds the first waypoint without a name.
int TBalizasBase::Busca_Baliza_Nombre(const char* nombre) const
{
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i) && Compara_Sin_Mayusculas(Retorna_Baliza(i).nombre, nombre ? nombre : "") == 0)
            return i;
    return -1;
}

int TBalizasBase::Baliza_Mas_Cercana(const TPuntoCoord& posicion) const
{
    int mejor = -1;
    double d_mejor = 0;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        const double d = Retorna_Baliza(i).coord.Distancia(posicion, 1);
        if (mejor < 0 || d < d_mejor) {
            mejor = i;
            d_mejor = d;
        }
    }
    return mejor;
}

// Only the lists change hands. File name, attachments, modified mark and stored extent stay with
// each set, so a caller that needs the extents must call Recalcula_Extension on both.
void TBalizasBase::Intercambia_Listas(TBalizasBase& otro)
{
    balizas.Intercambia_Con(otro.balizas);
    // Each waypoint names the set that now holds it, so that none points at a set
    // deleted after the exchange.
    for (TBalizasBase* set : {this, &otro})
        for (int i = set->Primera_Baliza(); i < set->Num_Balizas(); i++)
            if (set->Existe_Baliza(i)) set->Retorna_Baliza(i).Pon_Padre(set);
}

void TBalizasBase::Recalcula_Extension()
{
    // Emptied first because the waypoints only add to the rectangle; otherwise the area of removed
    // waypoints would remain.
    extension.Vacia();
    Calcula_Extension(extension);
}

// --- TBalizas ---

TBalizas::TBalizas(TElementoGPS* padre) : TBalizasBase(Tipo_Balizas, padre)
{
    Pon_Flag(Flag_Visible, true);
    if (Config_Base().Simple_File_Mode) Pon_Flag(Flag_Guardar_Sin_Preguntar, true);
    Vacia();
}

TBalizas::~TBalizas()
{
    // Waypoints and attachments are destroyed here, while the set they have as parent is still a
    // complete TBalizas.
    Vacia();
}

void TBalizas::Pinta(IDC& dc, int modo, int64_t, int64_t, void*)
{
    if (modo != 4) return;
    if (auto* c = dynamic_cast<IDCcoord*>(&dc)) Pinta_Balizas(*c, false);
}

TContenedor* TBalizas::Retorna_Contenedor(int)
{
    return contenedor.get();
}

void TBalizas::Vacia()
{
    balizas.Vacia();
    contenedor.reset();
    // With the name empty, the next Marca_Modificado assigns a default one.
    fichero = "";
    TElementoGPS::Vacia();
    origen_ozi = false;
}

bool TBalizas::Abre(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    const bool ok = Abre_Ex(nombre, error, monitor, 0, nullptr);
    if (ok) Recalcula_Extension();
    return ok;
}

bool TBalizas::Retorna_Val_Campo_Global(int id, TValCampo& v, bool unidades_base, bool con_unidad)
{
    v.texto = "";
    v.valor = 0;
    v.unidad = 0;
    switch (id) {
    case 717:
        // The container is lent by pointer and stays owned by the set. Without attachments the
        // answer is still true, with empty text; the common formatting below is bypassed.
        if (contenedor) {
            v.texto = contenedor->Texto_Nombres();
            v.dato = contenedor.get();
        }
        return true;
    case 1802:
        v.texto = fichero.Nombre();
        break;
    case 1803:
        v.valor = Num_Balizas();
        break;
    case 1804:
        v.valor = Tiene_Flag(Flag_Visible) ? 1 : 0;
        break;
    default:
        return false;
    }
    Formatea_Val_Campo(id, v, unidades_base, con_unidad);
    return true;
}

bool TBalizas::Copia_En(int tipo, TElementoGPS* destino)
{
    if (tipo != Tipo_Balizas || !destino || destino->Tipo() != Tipo_Balizas) return false;
    auto& otro = *static_cast<TBalizas*>(destino);
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        auto* b = new TBaliza(&otro);
        b->Copia(Retorna_Baliza(i));
        otro.Anyadir_Baliza(b, -1, false);
    }
    // The name must be set before Marca_Modificado, which would otherwise give an unnamed
    // destination a default name.
    otro.fichero = fichero;
    otro.fichero.Cambia_Nombre(("Copy of " + fichero.Nombre()).c_str());
    otro.Marca_Modificado();
    return true;
}

TDibIGyMask* TBalizas::Retorna_Icono(int& indice, TStringNomFitx&)
{
    indice = 4;
    return nullptr;
}

DString TBalizas::Retorna_Fichero_Simbolos()
{
    return TCacheBMP::Nombre_Zip_Simbolos(Config_Base().IconosBalizas_Combo_2.c_str());
}

bool TBalizas::Admite_Guardar()
{
    for (const char* e : {"DGN", "DXF", "SHP", "DWG"})
        if (fichero.Es_Extension(e)) return false;
    return true;
}

bool TBalizas::Es_Formato_Exportacion(const TStringNomFitx& nombre)
{
    // CSV is missing from the list in Admite_Guardar, so a set whose file is a CSV still admits
    // saving.
    for (const char* e : {"DGN", "DXF", "SHP", "DWG", "CSV"})
        if (nombre.Es_Extension(e)) return true;
    return false;
}

void TBalizas::Retorna_Campos(TCampos& campos)
{
    for (int id : {1802, 1803, 1804, 717}) campos.Anyadir_Campo(id);
}

bool TBalizas::Campo_Editable(int id)
{
    return id == 717 || id == 1804;
}

bool TBalizas::Asigna_Val_Campo(int id, const TValCampo& v, DString&)
{
    if (id == 1804) {
        // Only the lowest bit counts: 1 and 3 show the set, 0 and 2 hide it.
        Pon_Flag(Flag_Visible, v.Entero() & 1);
        return true;
    }
    // The set takes ownership of a different container and destroys its old one; null removes the
    // attachments. The same pointer must be left alone, because reset would delete the object and
    // keep pointing at it.
    if (id == 717) {
        // The editor hands over the container it edited.
        if (v.dato != contenedor.get()) contenedor.reset(static_cast<TContenedor*>(v.dato));
        return true;
    }
    return false;
}

bool TBalizas::Admite_Visible()
{
    return true;
}

void TBalizas::Nombre_Por_Defecto()
{
    DString patron(Config_Base().Balizas.Valor());
    // An empty folder setting gets no slash, so the pattern stays a bare file name instead of
    // starting at the root.
    if (!patron.Es_Vacia() && patron.Ultimo_Caracter() != '/') patron << '/';
    patron << IdiomaBalizas.Texto(Texto_Nombre_Fichero) << "%d.wpt";
    Asigna_Nombre_Libre(*this, patron.c_str());
}

// Compares addresses with the set, its waypoints and the direct attachments of those waypoints;
// the set's own attachments are not searched.
bool TBalizas::Contiene(TElementoGPS* e)
{
    if (e == this) return true;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++) {
        if (!Existe_Baliza(i)) continue;
        TBaliza& b = Retorna_Baliza(i);
        if (&b == e) return true;
        if (!b.contenedor) continue;
        for (int k = b.contenedor->Primero(); k < b.contenedor->Num(); k++)
            if (b.contenedor->Existe(k) && &b.contenedor->Elem(k) == e) return true;
    }
    return false;
}

void TBalizas::Marca_Modificado()
{
    TElementoGPS::Marca_Modificado();
    if (fichero.Es_Vacia()) Nombre_Por_Defecto();
    Recalcula_Extension();
}

bool TBalizas::Esta_Modificado()
{
    // An empty set reports no change, even when it has been marked as modified.
    if (Num_Balizas() == 0) return false;
    if (TElementoGPS::Esta_Modificado()) return true;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i) && Retorna_Baliza(i).Esta_Modificado()) return true;
    return false;
}

int TBalizas::Modos_Arrastre(int)
{
    return 3;
}

bool TBalizas::Admite_Soltar(TElementoGPS* arrastrado, bool)
{
    return arrastrado && (arrastrado->Tipo() == Tipo_Baliza || arrastrado->Tipo() == Tipo_Balizas);
}

int TBalizas::Comandas_Extra()
{
    return 15;
}

bool TBalizas::Anyade_Comandas_Menu(TVectorComandas& comandas, int)
{
    for (int id : {151, 406, 407, 403, 404, 408, 10, 123, 10, 405, 10}) comandas.Anyadir_Comanda(id);
    auto* gps = new TVectorComandas();
    for (int id : {454, 410, 580}) gps->Anyadir_Comanda(id);
    comandas.Anyadir_Submenu(IdiomaGPS.Texto(Texto_Menu_Gps), gps);
    return true;
}

void TBalizasBase::Nombre_Baliza_Defecto(TBaliza& baliza, const char* prefijo)
{
    const DString p(prefijo ? prefijo : Config_Base().Default_Wpt_Name.c_str());
    DString nombre;
    // Tries numbers until this list has no such name, ignoring case. With prefix "WP", the counter
    // at 6 and "wp007" present, WP007 is refused and WP008 taken. Three digits are a minimum: 1000
    // gives "WP1000". Numbers used by other lists leave gaps.
    do nombre.Formatea("%s%03d", p.c_str(), ++contador_nombres);
    while (Busca_Baliza_Nombre(nombre.c_str()) >= 0);
    baliza.nombre = nombre;
    baliza.descripcion = "";
}

// Selection sort in place; empty slots keep their position. `antes` must be a strict "comes
// before", so that equal waypoints cause no swap. Equal ones can still change order: b1, b2, a
// becomes a, b2, b1.
void TBalizas::Ordena_Seleccion(bool (*antes)(const TBaliza&, const TBaliza&, const void*), const void* dato)
{
    const int n = Num_Balizas();
    for (int i = Primera_Baliza(); i < n - 1; i++) {
        if (!Existe_Baliza(i)) continue;
        int m = i;
        for (int j = i + 1; j < n; j++)
            if (Existe_Baliza(j) && antes(Retorna_Baliza(j), Retorna_Baliza(m), dato)) m = j;
        if (m != i) balizas.Intercambia(i, m);
    }
}

void TBalizas::Ordena_Por_Nombre()
{
    Ordena_Seleccion([](const TBaliza& a, const TBaliza& b, const void*) { return a.nombre < b.nombre; },
                     nullptr);
}

void TBalizas::Ordena_Por_Campo(int id, bool ascendente)
{
    struct TOrden {
        int id;
        bool ascendente;
    } orden{id, ascendente};
    // Values are fetched in base units, so the configured display units cannot affect the order.
    // Only the numeric value is compared, not the text.
    Ordena_Seleccion(
        [](const TBaliza& a, const TBaliza& b, const void* dato) {
            const auto* o = static_cast<const TOrden*>(dato);
            TValCampo va, vb;
            const_cast<TBaliza&>(a).Retorna_Val_Campo_Global(o->id, va, true, false);
            const_cast<TBaliza&>(b).Retorna_Val_Campo_Global(o->id, vb, true, false);
            return o->ascendente ? !(va.valor >= vb.valor) : va.valor > vb.valor;
        },
        &orden);
}

void TBalizas::Calcula_Distancias(const TPuntoCoord& posicion)
{
    // A larger set keeps its old distances and order. At 200 waypoints the sort makes up to 19,900
    // comparisons, each fetching two field values.
    if (Num_Balizas() > Max_Balizas_Distancias) return;
    for (int i = Primera_Baliza(); i < Num_Balizas(); i++)
        if (Existe_Baliza(i))
            Retorna_Baliza(i).distancia = float(Retorna_Baliza(i).coord.Distancia(posicion, 1));
    Ordena_Por_Campo(713, true);
}

void TBalizas::Une_Nombres(TBaliza& baliza)
{
    if (Num_Balizas() == 0) return;
    // An empty set has returned already, leaving the waypoint untouched. Names A, B and C give
    // "A,B,C"; everything else comes from the first.
    baliza.Copia(Retorna_Baliza(Primera_Baliza()));
    for (int i = Primera_Baliza() + 1; i < Num_Balizas(); i++)
        if (Existe_Baliza(i)) baliza.nombre << "," << Retorna_Baliza(i).nombre;
}

TBaliza* TBalizas::Baliza_Proxima(const TPuntoCoord& p)
{
    const int n = Num_Balizas();
    if (n == 0 || n > Max_Balizas_Proximidad) return nullptr;
    const auto inicio = std::chrono::steady_clock::now();
    TBaliza* mejor = nullptr;
    double d_mejor = 0;
    const double radio_defecto = Config_Base().Radio_Default_Balizas_Ruta;
    for (int i = Primera_Baliza(); i < n; i++) {
        if (!Existe_Baliza(i)) continue;
        TBaliza& w = Retorna_Baliza(i);
        if (!w.Retorna_Contenedor(-1)) continue;
        // A radius below 1 counts as not set and is replaced by the configured default.
        const double r = w.radio < 1 ? radio_defecto : w.radio;
        // Method 5 only discards; the great-circle distance decides. With r = 100, a method 5
        // result of 250 ends the test, while 150 goes on and needs a great-circle distance under
        // 100. A position exactly on the circle is outside.
        if (w.coord.Distancia(p, 5) >= 2 * r) continue;
        const double d = w.coord.Distancia(p, 1);
        if (d < r && (!mejor || d < d_mejor)) {
            mejor = &w;
            d_mejor = d;
        }
    }
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    // The counter advances only for scans slower than 0.01 s, thanks to the short circuit, and
    // every twentieth of those is logged.
    if (segundos > Segundos_Proximidad_Lenta && ++proximidades_lentas % 20 == 0) {
        DString texto("Tiempo calculando proximidades: ");
        texto << segundos;
        RegistroGPS().Escribe(texto.c_str(), true);
    }
    return mejor;
}

bool TBalizas::Lee_Linea_Adjunto(const char* linea)
{
    const bool creado = !contenedor;
    if (creado) contenedor = std::make_unique<TContenedor>(this);
    const bool leido = contenedor->Lee_Linea_a(linea);
    // A container created just for this line is dropped if the line added nothing, so that a null
    // container keeps meaning "no attachments". One that existed before is kept.
    if (creado && contenedor->Num() == 0) contenedor.reset();
    return leido;
}

void Titulo_Abrir_Elemento(const TElementoGPS& elemento, DString& texto)
{
    int linea = 0;
    switch (elemento.Tipo()) {
    case Tipo_Track:
        linea = 6;
        break;
    case Tipo_Ruta:
        linea = 18;
        break;
    case Tipo_Balizas:
        linea = 12;
        break;
    case Tipo_Relieve:
        linea = 62;
        break;
    case Tipo_Mapa:
        linea = 3;
        break;
    default:
        // Returns before the assignment, so the initial 0 is never used as a language line.
        return;
    }
    texto = IdiomaMenu.Texto(linea);
}
