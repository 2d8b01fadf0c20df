#pragma once
// TConfig: every application setting of "gps.ini" as a typed item (section, key and
// default as the item table gives them), reached through ConfigGPS.

#include "app/settings/Config_dir_mapas.h"
#include "app/settings/Config_puertos.h"
#include "app/settings/Config_recent.h"
#include "base/Config_base.h"
#include "base/Config_temps.h"

#include <cstdint>
#include <vector>

class TConfig : public TConfigBase {
public:
    static constexpr int Max_Colores_Basicos = 16;

    TConfig();
    ~TConfig() override;

#include "app/settings/Config_items.inc"

    // Applies the settings when the main window is made: completes the data folders
    // that are not chosen yet (making them), the icons of the flying and landed pilot,
    // and the map folders.
    void Crea_Carpetas_Datos();

    // The basic colour palette read from Basic_Colors at construction (at most 16).
    const std::vector<uint32_t>& Colores_Basicos() const
    {
        return colores_basicos_;
    }

private:
    std::vector<uint32_t> colores_basicos_;
};

// The one settings object of the program, from Crea_Config_Global to program end.
extern TConfig* ConfigGPS;
// Builds ConfigGPS over "gps.ini" of the settings folder and installs it as the
// settings of the lower libraries; called first thing at start.
void Crea_Config_Global();
void Destruye_Config_Global();

// One row of the item table: every item of TConfig with its kind and default text.
struct TItemTablaConfig {
    const char* seccion;
    const char* clave;
    const char* tipo;
    const char* defecto;
};
const std::vector<TItemTablaConfig>& Tabla_Config();
