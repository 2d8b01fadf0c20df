#pragma once
// Loads the shipped language file for the drawing tests, from a temporary copy.

#include "base/Idioma_zarvogps.h"

#include <filesystem>
#include <string>

#include <unistd.h>

inline bool Carga_Idioma_Dibujo()
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zarvo_idioma_dibujo_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(ZARVO_SOURCE_DIR) / "data" / "Idioma.DEF", dir / "Idioma.DEF",
                  fs::copy_options::overwrite_existing);
    TIdiomaDefGPS lang((dir / "Idioma.DEF").string().c_str());
    DString error;
    const bool ok = lang.Inicializa(0, error, 0);
    fs::remove_all(dir);
    return ok;
}
