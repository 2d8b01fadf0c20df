#pragma once
// The undo and redo history of edits to the polylines of one polyline set: moved,
// inserted and deleted points, splits, joins, new and deleted polylines. Each step
// keeps a copy of its polyline; steps recorded as grouped are undone and redone
// with the step before them. Binding to another set drops the undo steps.

#include "app/view/Servicio_edicion_vectorial.h"
#include "base/Vectores_dg.h"

#include <cstdint>
#include <memory>

class TCjtoPolilineasCoords;
class TPolilineaCoords;

class TUnUndoEditLineas {
public:
    TPolilineaCoords* polilinea = nullptr;
    // The polyline's serial when recorded: a later polyline at the same address is
    // another one.
    uint64_t serie = 0;
    std::unique_ptr<TPolilineaCoords> copia;
    bool borrada = false;
    bool creada = false;
    bool agrupada = false;
};

class TUndoEditLineas : public THistoriaLineas {
public:
    static constexpr int Max_Pasos = 20;

    TUndoEditLineas();
    ~TUndoEditLineas() override;

    // Before a change or a deletion, after a creation.
    void Registra(TCjtoPolilineasCoords& cjto, TPolilineaCoords& polilinea, bool borrada, bool creada,
                  bool agrupada);
    void Deshaz(TCjtoPolilineasCoords& cjto);
    void Rehaz(TCjtoPolilineasCoords& cjto);

    int Num_Deshacer() const { return deshacer_.Num(); }
    int Num_Rehacer() const { return rehacer_.Num(); }

private:
    void Vincula(TCjtoPolilineasCoords& cjto);
    // The step's polyline index in the set, -1 when it is no longer there.
    static int Indice(TCjtoPolilineasCoords& cjto, const TUnUndoEditLineas& paso);
    // A polyline made from the step's copy appended to the set.
    static void Restaura(TCjtoPolilineasCoords& cjto, TUnUndoEditLineas& paso);
    // The polyline's state into the step's copy, then the polyline out of the set.
    static void Retira(TCjtoPolilineasCoords& cjto, TUnUndoEditLineas& paso);
    static void Intercambia(TCjtoPolilineasCoords& cjto, TUnUndoEditLineas& paso);
    // The newest step of `desde` undone (redone with `rehacer`) and moved to `hacia`.
    static TUnUndoEditLineas& Mueve_Paso(TCjtoPolilineasCoords& cjto, VectorP<TUnUndoEditLineas>& desde,
                                         VectorP<TUnUndoEditLineas>& hacia, bool rehacer);

    VectorP<TUnUndoEditLineas> deshacer_{100, 100, true};
    VectorP<TUnUndoEditLineas> rehacer_{20, 20, true};
    TCjtoPolilineasCoords* cjto_ = nullptr;
};
