#pragma once
// What the zarvo-route commands share: a fast map opened with its road networks.

#include <memory>
#include <string>

class TMapaVectorialFast;
class TRedesMapa;

namespace red_runner {

// The map with its networks read; null with the error text.
std::unique_ptr<TMapaVectorialFast> Abre(const std::string& fichero, std::string& error);
// Its networks, null when it has none.
TRedesMapa* Redes(TMapaVectorialFast& mapa);

} // namespace red_runner
