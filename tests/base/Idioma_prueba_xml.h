#pragma once
// Loads the shipped language file, so that error texts read as the user sees them.

#include "base/Idioma_zarvogps.h"

#include <filesystem>
#include <string>

#include <unistd.h>

inline bool Carga_Idioma_Prueba()
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zarvo_idioma_xml_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(ZARVO_SOURCE_DIR) / "data" / "Idioma.DEF", dir / "Idioma.DEF",
                  fs::copy_options::overwrite_existing);
    TIdiomaDefGPS lang((dir / "Idioma.DEF").string().c_str());
    DString error;
    bool ok = lang.Inicializa(0, error, 0);
    fs::remove_all(dir);
    return ok;
}
