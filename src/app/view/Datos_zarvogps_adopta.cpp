// Adopting loose elements (read from a session file) into the document's sets.

#include "app/view/Datos_zarvogps.h"

#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "tracks/Vol_gps.h"

bool TDatos_ZarvoGPS::Adopta_Elemento(TElementoGPS* elemento)
{
    if (auto* vol = dynamic_cast<TVolGPS*>(elemento)) {
        Vuelos.Anyadir(vol, -1);
        return true;
    }
    if (auto* ruta = dynamic_cast<TRuta*>(elemento)) {
        ruta->Pon_Padre(&Rutas);
        Rutas.Anyadir_Ruta(ruta, -1);
        return true;
    }
    auto* balizas = dynamic_cast<TBalizas*>(elemento);
    if (!balizas) return false;
    // The empty file that stands ready for new waypoints gives way to the read one.
    if (Balizas.Num() == 1 && Balizas_Activas()->Num_Balizas() == 0) Balizas.balizas.Borra(Balizas.Primero());
    if (balizas->fichero.Es_Vacia()) balizas->Nombre_Por_Defecto();
    if (Balizas.Busca_Nombre(balizas->fichero.c_str()) >= 0) return false;
    balizas->Pon_Padre(&Balizas);
    Balizas.balizas.Inserta(balizas);
    return true;
}
