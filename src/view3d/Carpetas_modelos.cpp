/*
 * Builds, on the first search, an index from lower-case file name to full path over the model
 * folders, and answers later searches from it. Forgetting only marks the index as not built; the
 * next search empties and refills it. The check of a file before it is opened is separate and does
 * not use the index.
 */
#include "view3d/Carpetas_modelos.h"

#include "app/settings/Config.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int64_t Max_Fichero_Modelo = 64LL << 20;

std::string Minusculas(std::string t)
{
    DString d(t.c_str());
    d.A_Minusculas(true);
    return d.Std();
}

// The folders searched, in order: the setting's, then "symbols/3d" of the program
// folder whatever the case of its name.
std::vector<fs::path> Carpetas()
{
    std::vector<fs::path> r;
    std::error_code e;
    if (ConfigGPS) {
        TStringNomFitx c(ConfigGPS->IconosWaypoints_3D_2.Valor());
        if (!c.Es_Vacia() && !c.Es_Ruta_Completa()) c.Hace_Absoluto((Retorna_Directorio_Exe() + "/x").c_str());
        if (!c.Es_Vacia()) r.push_back(fs::path(c.Ruta_Sistema().Std()));
    }
    const fs::path simbolos = fs::path(Retorna_Directorio_Exe().Std()) / "symbols";
    // Errors go to e instead of being thrown, so a program folder without "symbols" just adds
    // nothing.
    for (fs::directory_iterator i(simbolos, e), fin; !e && i != fin; i.increment(e))
        if (Minusculas(i->path().filename().string()) == "3d" && i->is_directory(e)) r.push_back(i->path());
    return r;
}

// Lower-case file name to path, the first found in the order of the folders.
struct TIndiceModelos {
    bool hecho = false;
    std::map<std::string, std::string> rutas;
};

TIndiceModelos& Indice_Modelos()
{
    static TIndiceModelos indice;
    return indice;
}

const std::map<std::string, std::string>& Indice()
{
    TIndiceModelos& indice = Indice_Modelos();
    if (indice.hecho) return indice.rutas;
    indice.hecho = true;
    indice.rutas.clear();
    for (const fs::path& c : Carpetas()) {
        std::error_code e;
        for (fs::recursive_directory_iterator i(c, fs::directory_options::skip_permission_denied, e), fin;
             !e && i != fin; i.increment(e)) {
            // Names starting with a dot are skipped, and such a folder is not entered either.
            if (i->path().filename().string().starts_with(".")) {
                if (i->is_directory(e)) i.disable_recursion_pending();
                continue;
            }
            if (i->is_regular_file(e))
                indice.rutas.try_emplace(Minusculas(i->path().filename().string()), i->path().string());
        }
    }
    return indice.rutas;
}

} // namespace

bool Fichero_Modelo_Abrible(const char* ruta)
{
    // stat follows symbolic links, so a link to a regular file passes. The size limit is strict:
    // 67108864 bytes, exactly 64 MB, is refused.
    struct stat s{};
    return ruta && *ruta && ::stat(TStringNomFitx(ruta).Ruta_Sistema().c_str(), &s) == 0 && S_ISREG(s.st_mode) &&
           s.st_size < Max_Fichero_Modelo;
}

bool Busca_Modelo(const char* nombre, TStringNomFitx& ruta)
{
    // The key has the same form as those of the index: "planes/Glider.3DI" is looked up as
    // "glider.3di". An empty name fails before any folder is scanned.
    const std::string clave = Minusculas(TStringNomFitx(nombre).Nombre().Std());
    if (clave.empty()) return false;
    const auto& indice = Indice();
    const auto i = indice.find(clave);
    if (i == indice.end()) return false;
    ruta = i->second.c_str();
    return true;
}

void Olvida_Carpetas_Modelos()
{
    Indice_Modelos().hecho = false;
}
