#pragma once
// The folder of the program's own plug-ins and modules: built into a folder beside
// the executable, installed into the prefix's library folder. A module is a part of
// the program in a library of its own, loaded when first used.

#include <initializer_list>
#include <string>
#include <vector>

namespace plugins {

// Empty when the executable's path is unknown.
std::string Carpeta_Propia();

// A module loaded for the rest of the run (a library such as a web engine cannot
// be unloaded): its entries in the order asked, or none with the loader's text.
struct TModulo {
    std::vector<void*> entradas;
    std::string error;
    bool Cargado() const { return !entradas.empty(); }
};
// ruta below Carpeta_Propia(), e.g. "/web/zarvo_web.so".
TModulo Carga_Modulo(const std::string& ruta, std::initializer_list<const char*> entradas);

} // namespace plugins
