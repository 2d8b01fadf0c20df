/*
 * Passes the road routing calls to a table of function pointers, testing the needed pointer on
 * each call. Installing copies the whole table, so one with null members takes those functions
 * away. Without a maker the alternatives are still an object, while the re-routing is null and the
 * caller must test for it.
 */
#include "app/view/Servicio_rutas_carretera.h"

#include <utility>

namespace {

class TAlternativasVacias : public TInterfazAlternativasRuta {
public:
    void Vacia() override {}
    bool Es_Vacia() override { return true; }
    int Num() override { return 0; }
    void Pinta(IDC_ZarvoGPS&) override {}
};

TFabricaRutasCarretera fabrica_instalada;

} // namespace

void Instala_Fabrica_Rutas_Carretera(const TFabricaRutasCarretera& fabrica)
{
    fabrica_instalada = fabrica;
}

TInterfazAlternativasRuta* Crea_Alternativas_Ruta()
{
    if (fabrica_instalada.Crea_Alternativas_Ruta) return fabrica_instalada.Crea_Alternativas_Ruta();
    return new TAlternativasVacias();
}

TInterfazRecalculoRuta* Crea_Recalculo_Ruta(TCalculoRuta calculo, TFalloRuta al_fallar)
{
    if (!fabrica_instalada.Crea_Recalculo_Ruta) return nullptr;
    // Both callables were taken by value, so moving them hands on their captured state without a
    // second copy.
    return fabrica_instalada.Crea_Recalculo_Ruta(std::move(calculo), std::move(al_fallar));
}

bool Calcula_Lote_Maniobras_Ruta(TRuta& ruta, int aproximada)
{
    // The pointer is tested first: when it is null the answer is false and the route stays
    // untouched.
    return fabrica_instalada.Calcula_Lote_Maniobras && fabrica_instalada.Calcula_Lote_Maniobras(ruta, aproximada);
}

bool Voces_Maniobra(int32_t codigo, Vector<DString>& voces)
{
    return fabrica_instalada.Voces_Maniobra && fabrica_instalada.Voces_Maniobra(codigo, voces);
}

bool Voces_Distancia(double metros, Vector<DString>& voces)
{
    return fabrica_instalada.Voces_Distancia && fabrica_instalada.Voces_Distancia(metros, voces);
}
