/*
 * Keeps two stacks of steps, each owning a full copy of one polyline. Recording pushes onto the
 * undo stack and empties the redo stack; undoing or redoing takes the newest step, applies it to
 * the set and moves it to the other stack. A step is applied by swapping states, or by adding or
 * removing the polyline, and its copy is refreshed so that the same step can be run back the other
 * way.
 */
#include "maps/vector/Undo_lineas.h"

#include "data/Atributos_lineas.h"
#include "maps/vector/Polilineas.h"

namespace {

// A full copy of the state, attributes included when the source has none.
void Copia_Estado(TPolilineaCoords& destino, const TPolilineaCoords& origen)
{
    destino.Copia(origen);
    if (!origen.atributos) destino.atributos.reset();
    if (origen.fuente) destino.fuente = std::make_unique<TAttrFont>(*origen.fuente);
    else destino.fuente.reset();
}

} // namespace

TUndoEditLineas::TUndoEditLineas() = default;
TUndoEditLineas::~TUndoEditLineas() = default;

void TUndoEditLineas::Vincula(TCjtoPolilineasCoords& cjto)
{
    if (cjto_ && cjto_ != &cjto) deshacer_.Vacia();
    cjto_ = &cjto;
}

int TUndoEditLineas::Indice(TCjtoPolilineasCoords& cjto, const TUnUndoEditLineas& paso)
{
    // The address alone may belong to a newer polyline, so the serial has to match as well.
    const int i = cjto.Indice_Polilinea(paso.polilinea);
    return i >= 0 && cjto.Polilinea(i).serie == paso.serie ? i : -1;
}

void TUndoEditLineas::Registra(TCjtoPolilineasCoords& cjto, TPolilineaCoords& polilinea, bool borrada, bool creada,
                               bool agrupada)
{
    Vincula(cjto);
    auto* paso = new TUnUndoEditLineas;
    paso->polilinea = &polilinea;
    paso->serie = polilinea.serie;
    paso->copia = std::make_unique<TPolilineaCoords>(&cjto);
    Copia_Estado(*paso->copia, polilinea);
    paso->borrada = borrada;
    paso->creada = creada;
    paso->agrupada = agrupada;
    deshacer_.Inserta(paso);
    while (deshacer_.Num() > Max_Pasos) deshacer_.Borra(0);
    rehacer_.Vacia();
}

void TUndoEditLineas::Restaura(TCjtoPolilineasCoords& cjto, TUnUndoEditLineas& paso)
{
    auto* p = new TPolilineaCoords(&cjto);
    Copia_Estado(*p, *paso.copia);
    p->capa = nullptr;
    cjto.Anyade_Polilinea(p);
    // The copied layer pointer was cleared above, so layers are assigned again once the polyline
    // is in the set.
    cjto.Asigna_Capas();
    // The restored polyline is a new object; without its address and serial the opposite move
    // would not find it.
    paso.polilinea = p;
    paso.serie = p->serie;
}

void TUndoEditLineas::Retira(TCjtoPolilineasCoords& cjto, TUnUndoEditLineas& paso)
{
    const int i = Indice(cjto, paso);
    if (i < 0) return;
    Copia_Estado(*paso.copia, cjto.Polilinea(i));
    if (cjto.linea_sel == i) cjto.linea_sel = cjto.punto_sel = cjto.punto_fin = -1;
    cjto.Borra_Polilinea(i);
}

void TUndoEditLineas::Intercambia(TCjtoPolilineasCoords& cjto, TUnUndoEditLineas& paso)
{
    const int i = Indice(cjto, paso);
    if (i < 0) return;
    TPolilineaCoords& p = cjto.Polilinea(i);
    TPolilineaCoords temporal(&cjto);
    Copia_Estado(temporal, p);
    Copia_Estado(p, *paso.copia);
    // The step now holds the state just replaced, so running it again reverses the change.
    Copia_Estado(*paso.copia, temporal);
    p.Calcula_Extremos();
    p.Marca_Modificado();
}

TUnUndoEditLineas& TUndoEditLineas::Mueve_Paso(TCjtoPolilineasCoords& cjto, VectorP<TUnUndoEditLineas>& desde,
                                               VectorP<TUnUndoEditLineas>& hacia, bool rehacer)
{
    const int ultimo = desde.Num() - 1;
    TUnUndoEditLineas& paso = desde.Elem(ultimo);
    // Undoing a deletion or redoing a creation restores; undoing a creation or redoing a deletion
    // removes.
    if (paso.borrada != rehacer && (paso.borrada || paso.creada)) Restaura(cjto, paso);
    else if (paso.borrada || paso.creada) Retira(cjto, paso);
    else Intercambia(cjto, paso);
    desde.Quita(ultimo);
    hacia.Inserta(&paso);
    return paso;
}

void TUndoEditLineas::Deshaz(TCjtoPolilineasCoords& cjto)
{
    Vincula(cjto);
    while (deshacer_.Num() > 0)
        if (!Mueve_Paso(cjto, deshacer_, rehacer_, false).agrupada) break;
}

void TUndoEditLineas::Rehaz(TCjtoPolilineasCoords& cjto)
{
    Vincula(cjto);
    while (rehacer_.Num() > 0) {
        Mueve_Paso(cjto, rehacer_, deshacer_, true);
        // With A, B and C recorded and B and C grouped, redoing A goes on through B and C.
        if (rehacer_.Num() == 0 || !rehacer_.Elem(rehacer_.Num() - 1).agrupada) break;
    }
}
