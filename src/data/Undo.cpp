/*
 * Keeps edits as a list of steps, newest last, and undoes them one at a time from that end. A step
 * holds what its kind needs to go back: a copy of the element, the old value of one field, or a
 * group of grid edits. The recording methods and Deshaz give up with false while the busy flag is
 * set and hold it themselves while they work, so edits made by an undo leave no steps.
 */
#include "data/Undo.h"

#include "data/Elemento_gps.h"

namespace {

// Steps kept once an elevation edit is recorded.
constexpr int Max_Pasos_Relieve = 20;

} // namespace

bool TUndoEditElementoGPS::Registra(TElementoGPS* e, int tipo)
{
    if (!e || TNoReentrar::Ocupado() || tipo < TUnUndoEditElementoGPS::Borrado ||
        tipo > TUnUndoEditElementoGPS::Cambiado)
        return false;
    const int codigo = e->Tipo();
    if ((codigo != Tipo_Baliza && codigo != Tipo_Ruta && codigo != Tipo_Punto_Track) || !e->Retorna_Padre())
        return false;
    TNoReentrar guarda;
    auto paso = std::make_unique<TUnUndoEditElementoGPS>();
    paso->padre = e->Retorna_Padre();
    paso->tipo = tipo;
    // A deleted element leaves no pointer behind, only its parent and the copy, because its
    // address means nothing once it is gone.
    paso->elemento = tipo == TUnUndoEditElementoGPS::Borrado ? nullptr : e;
    paso->copia.reset(propietario_.Crea_Elemento(codigo, paso->padre));
    // The step enters the list only with a complete copy; otherwise its unique_ptr frees it here
    // and the history is unchanged.
    if (!paso->copia || !e->Copia_En(codigo, paso->copia.get())) return false;
    pasos_.Inserta(paso.release());
    return true;
}

bool TUndoEditElementoGPS::Registra_Valor_Campo(TElementoGPS* e, int32_t campo)
{
    if (!e || TNoReentrar::Ocupado()) return false;
    TNoReentrar guarda;
    auto paso = std::make_unique<TUnUndoEditElementoGPS>();
    paso->tipo = TUnUndoEditElementoGPS::Valor_Campo;
    paso->elemento = e;
    paso->padre = e->Retorna_Padre();
    paso->campo = campo;
    if (!e->Retorna_Val_Campo_Global(campo, paso->valor_anterior, true, false)) return false;
    pasos_.Inserta(paso.release());
    return true;
}

bool TUndoEditElementoGPS::Registra_Grupo_Relieve(std::unique_ptr<TUndoVirtual> grupo)
{
    if (!grupo || TNoReentrar::Ocupado()) return false;
    TNoReentrar guarda;
    auto paso = std::make_unique<TUnUndoEditElementoGPS>();
    paso->tipo = TUnUndoEditElementoGPS::Relieve;
    paso->grupo_relieve = std::move(grupo);
    // Only this method trims: with 25 steps already kept, the new one makes 26 and the six oldest
    // go, whatever their kind.
    pasos_.Inserta(paso.release());
    while (pasos_.Num() > Max_Pasos_Relieve) pasos_.Borra(0);
    return true;
}

void TUndoEditElementoGPS::Olvida(const TElementoGPS* e)
{
    // Backwards, so that a removal shifts only steps already looked at.
    for (int i = pasos_.Num() - 1; i >= 0; i--)
        if (const TUnUndoEditElementoGPS& p = pasos_.Elem(i);
            p.elemento == e || p.padre == e || (p.grupo_relieve && p.grupo_relieve->Refiere_A(e)))
            pasos_.Borra(i);
}

bool TUndoEditElementoGPS::Deshaz()
{
    if (TNoReentrar::Ocupado() || pasos_.Num() == 0) return false;
    TNoReentrar guarda;
    const int k = pasos_.Num() - 1;
    TUnUndoEditElementoGPS& s = pasos_.Elem(k);
    bool hecho = false;
    DString error;
    switch (s.tipo) {
    case TUnUndoEditElementoGPS::Borrado:
        // On success the parent owns the copy.
        if (propietario_.Contiene_Elemento(s.padre) && s.padre->Anyade_Elemento(s.copia.get(), 0, error)) {
            // Without the release, dropping the step below would destroy the element the parent
            // has just taken.
            s.copia.release();
            hecho = true;
        }
        break;
    case TUnUndoEditElementoGPS::Anyadido:
        if (propietario_.Contiene_Elemento(s.elemento)) {
            propietario_.Borra_Elemento(s.elemento);
            hecho = true;
        }
        break;
    case TUnUndoEditElementoGPS::Cambiado:
        // The copy writes its saved state back over the live element, which keeps its address, so
        // older steps about it still apply.
        hecho = propietario_.Contiene_Elemento(s.elemento) && s.copia->Copia_En(s.copia->Tipo(), s.elemento);
        break;
    case TUnUndoEditElementoGPS::Valor_Campo:
        hecho = propietario_.Contiene_Elemento(s.elemento) &&
                s.elemento->Asigna_Val_Campo(s.campo, s.valor_anterior, error);
        break;
    case TUnUndoEditElementoGPS::Relieve:
        hecho = s.grupo_relieve->Deshaz();
        break;
    default:
        break;
    }
    pasos_.Borra(k);
    return hecho;
}
