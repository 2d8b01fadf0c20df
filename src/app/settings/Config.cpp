/*
 * Owns the one settings object: Crea_Config_Global builds it on the first call and publishes it,
 * and Destruye_Config_Global withdraws the settings pointers before freeing it.
 */
#include "app/settings/Config.h"

#include "app/settings/Catalogo_comandas.h"

#include <cstdlib>
#include <memory>

TConfig* ConfigGPS = nullptr;

namespace {

std::unique_ptr<TConfig> config_global;

} // namespace

TConfig::TConfig() : TConfigBase(Nombre_En_Carpeta_Config("gps.ini"))
{
    // Each part is read as hexadecimal, so "FF" gives 255; one that holds no number gives 0.
    for (const DString& part : Separa_Comas(Basic_Colors.Valor().Vista(), Max_Colores_Basicos))
        colores_basicos_.push_back(uint32_t(std::strtoul(part.c_str(), nullptr, 16)));
}

TConfig::~TConfig() = default;

void Crea_Config_Global()
{
    if (config_global) return;
    config_global = std::make_unique<TConfig>();
    ConfigGPS = config_global.get();
    Instala_Config_Base(ConfigGPS);
    Instala_Catalogo_Comandas();
}

void Destruye_Config_Global()
{
    Instala_Config_Base(nullptr);
    ConfigGPS = nullptr;
    config_global.reset();
}

const std::vector<TItemTablaConfig>& Tabla_Config()
{
    static const std::vector<TItemTablaConfig> table = {
#include "app/settings/Config_tabla.inc"
    };
    return table;
}
