#include "app/settings/Config_carpetas.h"

#include "app/settings/Config.h"
#include "base/Interfaz_usuario.h"
#include "base/Nom_fitx.h"
#include "base/Registra.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

bool Sin_Elegir(TstringConfig& item)
{
    return item.Valor().Caracter(0) == '.';
}

// A folder below the user's data or cache folder, ending with "/".
DString Carpeta_Bajo(const DString& base, const char* subfolder)
{
    DString folder(base);
    if (folder.Ultimo_Caracter() != '/') folder += "/";
    folder += subfolder;
    folder += "/";
    return folder;
}

// An icon setting: a bare name (or none) goes into the folder of the flying icons.
void Completa_Icono(TstringConfig& icon, const DString& folder, const char* default_name)
{
    TStringNomFitx name(icon.Valor());
    if (name.Es_Vacia()) {
        icon = folder + default_name;
    } else if (!name.Es_Ruta_Completa()) {
        icon = folder + name.Nombre();
    }
}

} // namespace

bool Crea_Directorio(const char* path)
{
    const std::filesystem::path folder(TStringNomFitx(path).Ruta_Sistema().c_str());
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    DString line("Cannot make the folder ");
    line << path << ": " << error.message().c_str();
    RegistroGPS().Escribe(line, true);
    return false;
}

void Crea_Carpeta_Defecto(TstringConfig& item, const char* subfolder, bool full_path)
{
    if (!Sin_Elegir(item)) return;
    DString folder;
    if (full_path) {
        folder = subfolder;
    } else {
        // A folder the program ships is used where it is; one it does not ship is the
        // user's to fill and goes into the data folder, since the program folder of
        // an installed program cannot be written.
        folder = Carpeta_Bajo(Retorna_Directorio_Exe(), subfolder);
        std::error_code error;
        if (!std::filesystem::is_directory(TStringNomFitx(folder).Ruta_Sistema().c_str(), error))
            folder = Carpeta_Bajo(Retorna_Directorio_Datos(), subfolder);
    }
    if (Crea_Directorio(folder)) item = folder;
}

void TConfig::Crea_Carpetas_Datos()
{
    int step = 1;
    try {
        const DString data = Retorna_Directorio_Datos();
        const DString cache = Retorna_Directorio_Cache();
        const struct {
            TstringConfig& item;
            const char* subfolder;
            bool in_data;
        } folders[] = {
            {Directorios_Mapas, "maps", true},       {Relieves, "maps", true},
            {Vuelos, "tracks", true},                {Balizas, "waypoints", true},
            {Directorios_Rutas, "waypoints", true},  {Vuelos_moving_map, "tracks", true},
            {IconsPlay, "symbols/IconsPlay", false}, {IconosBalizas_Tot_2, "symbols", false},
            {IconosWaypoints_3D_2, "symbols/3D", false}, {Sky3D, "symbols/sky", false},
            {dir_downloads, "downloads", true},
        };
        for (const auto& f : folders) {
            if (f.in_data)
                Crea_Carpeta_Defecto(f.item, Carpeta_Bajo(data, f.subfolder), true);
            else
                Crea_Carpeta_Defecto(f.item, f.subfolder, false);
        }
        step = 5;
        const DString temporary = Carpeta_Bajo(cache, "temp");
        Crea_Carpeta_Defecto(Temporal, temporary, true);
        step = 7;
        if (!TStringNomFitx(Temporal.Valor()).Existe_Directorio(true)) {
            step = 8;
            Temporal = ".";
            Crea_Carpeta_Defecto(Temporal, temporary, true);
        }
        step = 9;
        Crea_Carpeta_Defecto(CacheWebMaps, Carpeta_Bajo(cache, "temp/cache"), true);
        // The icons of a flying and a landed pilot live in the IconsPlay folder; while
        // that folder is not made they wait for the next start.
        step = 10;
        if (!Sin_Elegir(IconsPlay)) {
            step = 11;
            Completa_Icono(Nom_Icono_Volando, IconsPlay.Valor(), "HG.ico");
            step = 13;
            Completa_Icono(Nom_Icono_Parado, IconsPlay.Valor(), "caido.ico");
        }
        step = 16;
        if (Dir_Mapas.Num() == 0 && !Sin_Elegir(Directorios_Mapas)) {
            step = 17;
            Dir_Mapas.Anyadir(Directorios_Mapas.Valor());
            Dir_Mapas.Guarda();
        }
        step = 18;
        if (!dir_maps_inst1.Valor().Es_Vacia()) {
            Dir_Mapas.Anyadir(dir_maps_inst1.Valor());
            dir_maps_inst1 = "";
            Dir_Mapas.Guarda();
        }
        step = 19;
        if (!dir_maps_inst2.Valor().Es_Vacia()) {
            // The installer's drive ("D:") and its maps folder.
            Dir_Mapas.Anyadir(Sub_Texto_N(dir_maps_inst2.Valor(), 0, 2) + "/maps");
            dir_maps_inst2 = "";
            Dir_Mapas.Guarda();
        }
        step = 20;
    } catch (...) {
        DString text("CreaCarpetaPuntos tr=");
        text << step;
        Mensaje_Usuario(text, "catch(...) ", TIconoMensaje::Error);
    }
}
