/*
 * Prepares the map environment, opens a vector map from its header and exposes its networks as
 * their concrete type.
 */
#include "Red_runner.h"

#include "Entorno_vmap.h"

#include "maps/vector/Mapa_vectorial_fast.h"
#include "routing/Red_mapa.h"

std::unique_ptr<TMapaVectorialFast> red_runner::Abre(const std::string& fichero, std::string& error)
{

    if (!vmap_runner::Instala(error)) return nullptr;
    auto mapa = std::make_unique<TMapaVectorialFast>(nullptr);
    DString e;
    if (!mapa->Abre_Cabecera(fichero.c_str(), e, nullptr, nullptr, false)) {
        // When the map gives no reason, the message names the file instead.
        error = e.Es_Vacia() ? "cannot read " + fichero : e.Std();
        return nullptr;
    }
    return mapa;
}

TRedesMapa* red_runner::Redes(TMapaVectorialFast& mapa)
{
    return dynamic_cast<TRedesMapa*>(mapa.redes.get());
}
