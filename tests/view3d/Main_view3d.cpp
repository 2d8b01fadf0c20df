// The 3-D view suite's environment: the settings in a folder of its own and an
// application for the glyphs of 3-D texts (no window is shown).
#include "common/Entorno_config.h"
#include "common/Entorno_prueba.h"
#include "common/Proyecciones_prueba.h"

#include <QGuiApplication>

ZARVO_ENTORNO_PRUEBA("view3d")
ZARVO_ENTORNO_CONFIG()

namespace {

class TEntornoAplicacion : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char nombre[] = "test_view3d";
        static char* argv[] = {nombre, nullptr};
        if (!QGuiApplication::instance()) aplicacion_ = std::make_unique<QGuiApplication>(argc, argv);
        // Positions on WGS 84 from the datum catalogue.
        Grados();
    }
    void TearDown() override { aplicacion_.reset(); }

private:
    std::unique_ptr<QGuiApplication> aplicacion_;
};

[[maybe_unused]] ::testing::Environment* const entorno_aplicacion =
    ::testing::AddGlobalTestEnvironment(new TEntornoAplicacion);

} // namespace
