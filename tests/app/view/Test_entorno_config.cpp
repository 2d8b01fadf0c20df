// The viewer tests read and write the program's settings (ConfigGPS) in the test
// program's settings folder; each ctest run starts one test alone, so the settings
// object is made before any test.
#include "app/settings/Config.h"

#include <gtest/gtest.h>

namespace {

class TEntornoConfig : public ::testing::Environment {
public:
    void SetUp() override { Crea_Config_Global(); }
    void TearDown() override { Destruye_Config_Global(); }
};

[[maybe_unused]] ::testing::Environment* const entorno_config =
    ::testing::AddGlobalTestEnvironment(new TEntornoConfig);

} // namespace
