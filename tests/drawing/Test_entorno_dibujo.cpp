// The drawing tests run with their settings folder in a temporary folder of their
// own, and with the shipped language file loaded from a copy there.

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class TEntornoDibujo : public ::testing::Environment {
public:
    TEntornoDibujo()
    {
        carpeta_ = fs::temp_directory_path() / ("zarvo_drawing_home_" + std::to_string(getpid()));
        fs::create_directories(carpeta_);
        setenv("ZARVOGPS_HOME", carpeta_.c_str(), 1);
    }
    void SetUp() override
    {
        const fs::path idioma = carpeta_ / "Idioma.DEF";
        fs::copy_file(fs::path(ZARVO_SOURCE_DIR) / "data" / "Idioma.DEF", idioma,
                      fs::copy_options::overwrite_existing);
        idioma_ = std::make_unique<TIdiomaDefGPS>(idioma.c_str());
        DString error;
        ASSERT_TRUE(idioma_->Inicializa(0, error, 0)) << error.c_str();
    }
    void TearDown() override { fs::remove_all(carpeta_); }

private:
    fs::path carpeta_;
    std::unique_ptr<TIdiomaDefGPS> idioma_;
};

[[maybe_unused]] ::testing::Environment* const entorno =
    ::testing::AddGlobalTestEnvironment(new TEntornoDibujo);

} // namespace
