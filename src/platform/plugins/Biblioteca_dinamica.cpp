#include "platform/plugins/Biblioteca_dinamica.h"

#include <dlfcn.h>

namespace plugins {

Biblioteca::~Biblioteca()
{
    Cierra();
}

bool Biblioteca::Abre(const std::string& ruta, std::string& error)
{
    Cierra();
    // Local symbols: two plug-ins exporting the same names must not bind to each other.
    handle_ = dlopen(ruta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return true;
    const char* texto = dlerror();
    error = texto ? texto : "unknown error";
    return false;
}

void Biblioteca::Cierra()
{
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}

void* Biblioteca::Funcion(const char* nombre) const
{
    if (!handle_) return nullptr;
    if (void* f = dlsym(handle_, nombre)) return f;
    return nombre[0] == '_' ? dlsym(handle_, nombre + 1) : nullptr;
}

} // namespace plugins
