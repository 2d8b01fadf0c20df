// The chart tests need the language texts (the name of a new chart), the datum list
// and the program's settings, in a settings folder of their own.
#include "common/Entorno_prueba.h"

ZARVO_ENTORNO_PRUEBA("maps_raster")

#include "app/settings/Config.h"
#include "coords/Entorno_datums.h"

namespace {

class TEntornoConfig : public ::testing::Environment {
public:
    void SetUp() override { Crea_Config_Global(); }
    void TearDown() override { Destruye_Config_Global(); }
};

[[maybe_unused]] ::testing::Environment* const entorno_config =
    ::testing::AddGlobalTestEnvironment(new TEntornoConfig);

} // namespace
