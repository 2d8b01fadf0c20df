/*
 * Keeps an ordered, owning list of polylines together with what depends on it: the set's extent,
 * the polyline count of each layer and, when a shapes table is attached, the record of each
 * polyline. Additions pass through Anyade_Polilinea, which binds the record but leaves extent,
 * layer link and counts alone. Asigna_Capas is therefore the step that completes a batch of
 * additions, as the stream reader does at its end. Later edits go through Marca_Modificado, which
 * rebuilds extent and counts from the links already made. The stream writer and reader share one
 * layout: version, layer block, count, records.
 */
#include "maps/vector/Polilineas.h"

#include "base/Fichero_ulx.h"
#include "base/Monitor_proc.h"
#include "coords/Punto_proy.h"
#include "data/Campos.h"
#include "maps/vector/Shapes_dbf.h"

#include <memory>

namespace {

// Written at the head of the stream and passed to each polyline's Graba and Lee; the reader
// accepts this value alone.
constexpr int32_t Version_Cjto = 22;
// The smallest polyline record of that version: flags, layer, empty name, one-way,
// category, auxiliary type, icon flag, kind and count.
constexpr int64_t Bytes_Minimos_Polilinea = 1 + 4 + 3 + 1 + 1 + 1 + 1 + 1 + 4;

} // namespace

bool TLabelCoord::Lee(TFicheroULX& f, bool grados)
{
    if (!posicion.Lee(f, grados)) return false;
    f >> texto;
    return !f.Hay_Fallo();
}

TCjtoPolilineasCoords::TCjtoPolilineasCoords(TElementoGPS* padre)
    : TElementoGPS(Tipo_Cjto_Polilineas, padre), capas(this), categorias(this, true)
{
    proyeccion.Set_Tipo(0);
    if (padre) fuente.Define("Arial", 12, 0, false, 1.0);
}

TCjtoPolilineasCoords::~TCjtoPolilineasCoords()
{
    // The records point into the table: the polylines go first.
    polilineas.Vacia();
}

// When the table answers with a negative number the new record is destroyed here and datos_dbf
// stays as it was, so the polyline is still in the set, just not bound to record i.
void TCjtoPolilineasCoords::Vincula_Registro(TPolilineaCoords& p, int i)
{
    auto registro = std::make_unique<TDatosShapeDBF>(&p);
    if (dbf->Asigna_Registro(*registro, i) < 0) return;
    p.datos_dbf = std::move(registro);
}

int TCjtoPolilineasCoords::Anyade_Polilinea(TPolilineaCoords* polilinea)
{
    polilinea->Pon_Padre(this);
    const int i = polilineas.Inserta(polilinea);
    if (dbf) Vincula_Registro(*polilinea, i);
    return i;
}

int TCjtoPolilineasCoords::Anyade_Etiqueta(const TLabelCoord& etiqueta)
{
    auto* p = new TPolilineaCoords(this);
    p->tipo = Polilinea_Punto;
    p->puntos.Nuevo() = etiqueta.posicion;
    p->nombre = etiqueta.texto;
    p->id_capa = etiqueta.id_capa;
    // This gives the point its own extent only. The set's extent does not include it until
    // Calcula_Extremos or Asigna_Capas runs.
    p->Calcula_Extremos();
    return Anyade_Polilinea(p);
}

void TCjtoPolilineasCoords::Borra_Polilinea(int i)
{
    if (!Existe(i)) return;
    TElementoGPS* padre = Retorna_Padre();
    // A parent that answers true has done the removal itself, so neither the deletion nor the
    // change mark is repeated here.
    const bool tomada = padre && padre->Borra_Polilinea(&Polilinea(i));
    if (!tomada) polilineas.Borra(i);
    // Runs on the already shortened list. With five polylines and i = 2, the former 3 and 4 now
    // sit at 2 and 3 and get those record numbers, then record 2 leaves the table.
    if (dbf) {
        // Record i leaves with polyline i: the following records move up with their
        // polylines.
        for (int k = i; k < Num_Polilineas(); k++)
            if (Existe(k) && Polilinea(k).datos_dbf)
                static_cast<TDatosShapeDBF&>(*Polilinea(k).datos_dbf).registro = k;
        dbf->Borra_Registro(i);
    }
    if (!tomada) Marca_Modificado();
}

void TCjtoPolilineasCoords::Borra_Polilinea_Elem(TPolilineaCoords* polilinea)
{
    const int i = Indice_Polilinea(polilinea);
    if (i >= 0) Borra_Polilinea(i);
}

void TCjtoPolilineasCoords::Envia_Atras()
{
    if (!Existe(linea_sel)) return;
    TPolilineaCoords* p = &Polilinea(linea_sel);
    // Quita only detaches, so p stays alive to be put back at index 0, which is drawn first and
    // lies beneath the rest.
    polilineas.Quita(linea_sel);
    polilineas.Inserta(p, 0);
    Marca_Modificado();
}

void TCjtoPolilineasCoords::Envia_Delante()
{
    if (!Existe(linea_sel)) return;
    TPolilineaCoords* p = &Polilinea(linea_sel);
    polilineas.Quita(linea_sel);
    polilineas.Inserta(p);
    Marca_Modificado();
}

void TCjtoPolilineasCoords::Invierte_Seleccionada()
{
    if (!Existe(linea_sel)) return;
    Polilinea(linea_sel).Invierte();
    Marca_Modificado();
}

void TCjtoPolilineasCoords::Anyade_Copia(const TCjtoPolilineasCoords& otro)
{
    for (int i = 0; i < otro.capas.Num(); i++) {
        const TCapaPolilineas& c = otro.capas.Capa(i);
        // When both sets have a layer with the same id, this set's layer wins and the copied
        // polylines will take its style.
        if (capas.Busca_Capa(c.id)) continue;
        auto* nueva = new TCapaPolilineas(&capas, false);
        nueva->Copia(c);
        capas.capas.Inserta(nueva);
    }
    for (int i = 0; i < otro.Num_Polilineas(); i++) {
        if (!otro.Existe(i)) continue;
        auto* p = new TPolilineaCoords(this);
        p->Copia(otro.Polilinea(i));
        // The copy must not keep a link into the other set's layer tree. Until Asigna_Capas links
        // it here, it is missing from the layer counts.
        p->capa = nullptr;
        Anyade_Polilinea(p);
    }
    Marca_Modificado();
}

void TCjtoPolilineasCoords::Vacia()
{
    polilineas.Vacia();
    capas.Vacia();
    extremos.Vacia();
    linea_marcada = punto_marcado = linea_sel = punto_sel = punto_fin = punto_ancla = -1;
}

// Two opposite corners are enough to cover the whole rectangle. Extents that are not valid are
// skipped and cannot spoil the set's.
void TCjtoPolilineasCoords::Amplia_Extremos(const TRectCoordf& e)
{
    if (!e.Es_Valido()) return;
    extremos.Anyadir_Punto(TPuntoCoord(e.lon_min, e.lat_min));
    extremos.Anyadir_Punto(TPuntoCoord(e.lon_max, e.lat_max));
}

// Starts from empty because adding points can only widen an extent, never shrink it after a
// deletion. It trusts the extents stored in the polylines, so one whose points changed must be
// recalculated first.
void TCjtoPolilineasCoords::Calcula_Extremos()
{
    extremos.Vacia();
    for (int i = 0; i < Num_Polilineas(); i++)
        if (Existe(i)) Amplia_Extremos(Polilinea(i).extremos);
}

int TCjtoPolilineasCoords::Asigna_Capas(TMonitorProc* monitor)
{
    extremos.Vacia();
    capas.Reinicia_Contadores();
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!Existe(i)) continue;
        TPolilineaCoords& p = Polilinea(i);
        TCapaPolilineas* capa = capas.Busca_Capa(p.id_capa);
        if (!capa) {
            // An id without a layer still gets one: id 7 yields "Layer-7", which later polylines
            // with that id then find.
            capa = &capas.Anyade_Capa_Id(p.id_capa);
            capa->nombre.Formatea("Layer-%d", p.id_capa);
        }
        p.capa = capa;
        capa->num_elementos++;
        p.Calcula_Extremos();
        Amplia_Extremos(p.extremos);
        // Stopping here leaves extent and counts covering only the polylines done so far, and the
        // later ones with their previous links.
        if (monitor && monitor->Cancelado()) return monitor->Cancelado();
    }
    return 0;
}

bool TCjtoPolilineasCoords::Polilinea_Modificada(TElementoGPS*)
{
    Calcula_Extremos();
    return false;
}

void TCjtoPolilineasCoords::Marca_Modificado()
{
    Calcula_Extremos();
    capas.Reinicia_Contadores();
    for (int i = 0; i < Num_Polilineas(); i++)
        if (Existe(i) && Polilinea(i).capa) Polilinea(i).capa->num_elementos++;
    TElementoGPS::Marca_Modificado();
}

void TCjtoPolilineasCoords::Cambia_Datum(int desde, int hasta)
{
    for (int i = 0; i < Num_Polilineas(); i++)
        if (Existe(i)) Polilinea(i).Cambia_Datum(desde, hasta);
    Calcula_Extremos();
}

bool TCjtoPolilineasCoords::Calcula_Extension(TRectCoord& rect)
{
    // An empty set returns false and leaves rect untouched.
    return extremos.Es_Valido() && rect.Anyadir_Rectf(extremos);
}

void TCjtoPolilineasCoords::Retorna_Hijos(VectorP<TElementoGPS>& hijos)
{
    for (int i = 0; i < Num_Polilineas(); i++)
        if (Existe(i)) hijos.Inserta(&Polilinea(i));
}

int TCjtoPolilineasCoords::Indice_Hijo(TElementoGPS* hijo)
{
    return hijo && hijo->Tipo() == Tipo_Polilinea ? Indice_Polilinea(static_cast<TPolilineaCoords*>(hijo))
                                                  : -1;
}

bool TCjtoPolilineasCoords::Retorna_Valores_Campo(IDCcoord* vista, int id, VectorP<TValCampo>& valores)
{
    if (id == 2313) return capas.Retorna_Valores_Campo(vista, id, valores);
    if (id == 2404) return categorias.Retorna_Valores_Campo(vista, id, valores);
    return false;
}

// On true the element has been taken over: a polyline belongs to this set, and a set without a
// parent has been deleted, so the caller must drop its pointer. On false nothing has changed
// hands.
bool TCjtoPolilineasCoords::Anyade_Elemento(TElementoGPS* elemento, int, DString&)
{
    if (!elemento) return false;
    // The set's extent takes each new polyline, so that it is drawn and found.
    auto toma = [this](TPolilineaCoords* p) {
        p->capa = nullptr;
        Anyade_Polilinea(p);
        Amplia_Extremos(p->extremos);
    };
    if (elemento->Tipo() == Tipo_Polilinea) {
        toma(static_cast<TPolilineaCoords*>(elemento));
        return true;
    }
    // The set itself is refused because the loop below would take its first polyline and append it
    // again without end.
    if (elemento->Tipo() != Tipo_Cjto_Polilineas || elemento == this) return false;
    auto* otro = static_cast<TCjtoPolilineasCoords*>(elemento);
    while (otro->Num_Polilineas() > 0) {
        TPolilineaCoords* p = &otro->Polilinea(0);
        // Detached before it is added, so that two lists never own it; taking index 0 each time
        // keeps the drawing order.
        otro->polilineas.Quita(0);
        toma(p);
    }
    // A set that an element holds (a zone's) stays with it, empty.
    if (!otro->Retorna_Padre()) delete otro;
    return true;
}

bool TCjtoPolilineasCoords::Quita_Hijo(TElementoGPS* hijo)
{
    const int i = Indice_Hijo(hijo);
    if (i < 0) return false;
    // The polyline is detached, not destroyed, and whoever asked for it becomes responsible for
    // it.
    polilineas.Quita(i);
    return true;
}

bool TCjtoPolilineasCoords::GravaStream(TFicheroULX& f, const char* formato, DString& error,
                                        TMonitorProc* monitor, int)
{
    if (formato && Compara_Sin_Mayusculas(formato, "GPX") == 0) return false;
    return Graba_Stream_Capa(f, -1, error, monitor);
}

bool TCjtoPolilineasCoords::Graba_Stream_Capa(TFicheroULX& f, int filtro, DString&, TMonitorProc* monitor)
{
    // One test serves both the count and the writing, so the two agree. With layer ids 3, 5, 3 and
    // filter 3, n is 2; a negative filter takes every layer. The layer block is written whole in
    // either case.
    auto escrita = [&](int i) { return Existe(i) && (filtro < 0 || Polilinea(i).id_capa == filtro); };
    int32_t n = 0;
    for (int i = 0; i < Num_Polilineas(); i++) n += escrita(i);
    f << Version_Cjto;
    capas.Escribe_Binario(f, 0);
    f << n;
    for (int i = 0; i < Num_Polilineas(); i++) {
        if (!escrita(i)) continue;
        Polilinea(i).Graba(f, true, Version_Cjto);
        // Stopping here leaves fewer records than the count already written, so the stream is not
        // usable after false.
        if (monitor && monitor->Cancelado()) return false;
    }
    return !f.Hay_Fallo();
}

bool TCjtoPolilineasCoords::Lee_Stream_Cjto(TFicheroULX& f, DString& error)
{
    int32_t v = 0, n = 0;
    f >> v;
    if (v != Version_Cjto) {
        error = "Error in version of the polyline set stream";
        return false;
    }
    // Emptied only once the version is accepted, so a foreign stream leaves the set intact; a
    // later failure leaves it partly filled.
    Vacia();
    if (!capas.Lee_Binario(f, error, DString())) {
        if (error.Es_Vacia()) error = "Damaged layer block";
        return false;
    }
    f >> n;
    // The count is checked against the bytes left before any polyline is made. A record takes at
    // least 17 bytes, so 170 remaining bytes allow 10 polylines and a count of 11 is rejected.
    if (f.Hay_Fallo() || n < 0 || n > (f.Longitud64() - f.Retorna_Posicion()) / Bytes_Minimos_Polilinea) {
        error = "Damaged polyline count";
        return false;
    }
    for (int i = 0; i < n; i++) {
        auto p = std::make_unique<TPolilineaCoords>(this);
        if (!p->Lee(f, true, Version_Cjto)) {
            error.Formatea("Damaged polyline %d", i);
            return false;
        }
        // Ownership passes to the set only after a complete read; a damaged polyline is freed on
        // the early return.
        Anyade_Polilinea(p.release());
    }
    Asigna_Capas();
    return true;
}
