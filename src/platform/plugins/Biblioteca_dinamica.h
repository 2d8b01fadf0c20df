#pragma once
// A shared library loaded at run time: opened by path, entry points looked up by
// name (a name beginning with "_" is also tried without it), closed when the
// object ends.

#include <string>

namespace plugins {

class Biblioteca {
public:
    Biblioteca() = default;
    ~Biblioteca();
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    // Loads the library (closing one held before); false with the loader's text.
    bool Abre(const std::string& ruta, std::string& error);
    void Cierra();
    bool Abierta() const { return handle_ != nullptr; }
    // The exported symbol, or null.
    void* Funcion(const char* nombre) const;

private:
    void* handle_ = nullptr;
};

} // namespace plugins
