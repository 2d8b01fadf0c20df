#pragma once
// The undo history of edits to data elements: waypoints, routes and track points
// added, deleted or changed, and single field values changed. The elements live in
// a holder (the viewer) that answers whether it still holds one, deletes one and
// makes new elements. Undoing runs element operations that would record steps of
// their own: TNoReentrar keeps recording and undoing from nesting.

#include "base/Vectores_dg.h"
#include "data/Campos.h"
#include "data/Undo_virtual.h"

#include <cstdint>
#include <memory>

class TElementoGPS;

// What the history needs of the holder of the elements.
class TPropietarioUndo {
public:
    virtual ~TPropietarioUndo() = default;
    virtual bool Contiene_Elemento(const TElementoGPS* elemento) = 0;
    virtual void Borra_Elemento(TElementoGPS* elemento) = 0;
    // A new element of the type code with that parent; null when the type is unknown.
    virtual TElementoGPS* Crea_Elemento(int tipo, TElementoGPS* padre) = 0;
};

// Sets the one process-wide busy flag while it lives.
class TNoReentrar {
public:
    TNoReentrar() { ocupado_ = true; }
    ~TNoReentrar() { ocupado_ = false; }
    TNoReentrar(const TNoReentrar&) = delete;
    TNoReentrar& operator=(const TNoReentrar&) = delete;
    static bool Ocupado() { return ocupado_; }

private:
    static inline bool ocupado_ = false;
};

// One recorded step.
class TUnUndoEditElementoGPS {
public:
    enum : int32_t { Nuevo = -1, Borrado = 0, Anyadido = 1, Cambiado = 2, Valor_Campo = 3, Relieve = 4 };

    TElementoGPS* padre = nullptr;
    TElementoGPS* elemento = nullptr;
    std::unique_ptr<TElementoGPS> copia;
    // The edits of elevation grids of a kind 4 step.
    std::unique_ptr<TUndoVirtual> grupo_relieve;
    int32_t tipo = Nuevo;
    TValCampo valor_anterior;
    int32_t campo = 0;
};

class TUndoEditElementoGPS {
public:
    explicit TUndoEditElementoGPS(TPropietarioUndo& propietario) : propietario_(propietario) {}

    // Records an addition (after it), a deletion or a change (before them) of a
    // waypoint, route or track point that has a parent; false when nothing is kept.
    bool Registra(TElementoGPS* elemento, int tipo);
    // Records the field's value (base units) before the field is changed; false
    // when the element does not answer the field.
    bool Registra_Valor_Campo(TElementoGPS* elemento, int32_t campo);
    // Takes over the edits of elevation grids as one step; the 20 newest steps stay.
    bool Registra_Grupo_Relieve(std::unique_ptr<TUndoVirtual> grupo);
    // Undoes the newest step, which is then dropped whatever the result.
    bool Deshaz();
    // Drops every step about the element, as itself or as the parent of a step's
    // element: it is about to be deleted, and its address may come back for another.
    void Olvida(const TElementoGPS* elemento);

    int Num_Pasos() const { return pasos_.Num(); }

private:
    TPropietarioUndo& propietario_;
    VectorP<TUnUndoEditElementoGPS> pasos_{10, 10};
};
