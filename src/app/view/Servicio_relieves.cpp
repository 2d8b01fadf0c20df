/*
 * Keeps a table of two makers, one for the set of elevation models and one for a single model,
 * each with its own fallback. Both pointers are therefore callable at any time, though the model
 * maker may answer null. Installing makers affects later calls only; sets already made keep their
 * kind.
 */
#include "app/view/Servicio_relieves.h"

namespace {

// The set without elevation models: every altitude is the default.
class TRelievesVacio : public TInterfazRelieves {
public:
    int Num() override { return 0; }
    TInterfazRelieve* Relieve(int) override { return nullptr; }
    double Altura(const TPuntoCoord&, double defecto) override { return defecto; }
    int Indice_En(const TPuntoCoord&) override { return -1; }
    // Holds for an empty set, which has no layer that is not a grid.
    bool Todos_Rejilla() override { return true; }
    TInterfazRelieve* Busca_Fichero(const char*) override { return nullptr; }
    // Nothing can be made to be added while no terrain library is installed.
    void Anyade(TInterfazRelieve* relieve) override { delete relieve; }
    bool Quita(TInterfazRelieve*) override { return false; }
    int64_t Memoria_Usada() override { return 0; }
    bool Une_Dems(const TStringNomFitx&, DString& error, TMonitorProc*) override
    {
        error = "Need 2 or more dems loaded to merge.";
        return false;
    }
};

TInterfazRelieves* Crea_Relieves_Vacio()
{
    return new TRelievesVacio();
}

TInterfazRelieve* Sin_Relieve(TElementoGPS*)
{
    return nullptr;
}

TFabricaRelieves& Fabrica()
{
    // Built on the first call, so an install made during another file's static initialization
    // finds it ready.
    static TFabricaRelieves fabrica{Crea_Relieves_Vacio, Sin_Relieve};
    return fabrica;
}

} // namespace

void Instala_Fabrica_Relieves(const TFabricaRelieves& nueva)
{
    TFabricaRelieves& f = Fabrica();
    // A null maker goes back to the fallback, not to the one installed before.
    f.Crea_Relieves = nueva.Crea_Relieves ? nueva.Crea_Relieves : Crea_Relieves_Vacio;
    f.Crea_Relieve = nueva.Crea_Relieve ? nueva.Crea_Relieve : Sin_Relieve;
}

const TFabricaRelieves& Fabrica_Relieves()
{
    return Fabrica();
}
