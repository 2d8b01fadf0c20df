// The data forms read the settings, take their captions from the shipped language
// file, measure through UTM and need the application object before any widget.
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "coords/Entorno_datums.h"
#include "platform/ui/Aplicacion_prueba.h"

ZARVO_ENTORNO_PRUEBA("data_forms")
ZARVO_ENTORNO_CONFIG()

namespace {
class TEntornoAplicacion : public ::testing::Environment {
public:
    void SetUp() override { App_Prueba(); }
};
[[maybe_unused]] ::testing::Environment* const entorno_aplicacion =
    ::testing::AddGlobalTestEnvironment(new TEntornoAplicacion);
} // namespace
