#include "platform/plugins/Carpeta_plugins.h"

#include "platform/plugins/Biblioteca_dinamica.h"
#include "platform/system/Procesos.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace plugins {

std::string Carpeta_Propia()
{
    const std::filesystem::path exe = platform::Ruta_Ejecutable_Actual();
    if (exe.empty()) return {};
    const std::filesystem::path junto = exe.parent_path() / ZARVO_PLUGINS_PROGRAMA;
    std::error_code e;
    if (std::filesystem::is_directory(junto, e)) return junto.string();
    return (exe.parent_path() / ZARVO_PLUGINS_INSTALADOS).lexically_normal().string();
}

TModulo Carga_Modulo(const std::string& ruta, std::initializer_list<const char*> entradas)
{
    // The modules loaded stay open until the process ends; two may load at once.
    static auto* cargados = new std::vector<std::unique_ptr<Biblioteca>>;
    static std::mutex bloqueo;
    TModulo m;
    const std::string fichero = Carpeta_Propia() + ruta;
    auto biblioteca = std::make_unique<Biblioteca>();
    // The loader's text names the file.
    if (!biblioteca->Abre(fichero, m.error)) return m;
    for (const char* e : entradas) {
        void* f = biblioteca->Funcion(e);
        if (!f) {
            m.entradas.clear();
            m.error = fichero + ": no entry " + e;
            return m;
        }
        m.entradas.push_back(f);
    }
    std::lock_guard l(bloqueo);
    cargados->push_back(std::move(biblioteca));
    return m;
}

} // namespace plugins
