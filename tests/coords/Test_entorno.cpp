// The coordinate tests run with their settings folder in a temporary folder of their own.

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

class TEntornoCoords : public ::testing::Environment {
public:
    TEntornoCoords()
    {
        carpeta_ = std::filesystem::temp_directory_path() / ("zarvo_coords_home_" + std::to_string(getpid()));
        std::filesystem::create_directories(carpeta_);
        setenv("ZARVOGPS_HOME", carpeta_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

private:
    std::filesystem::path carpeta_;
};

[[maybe_unused]] ::testing::Environment* const entorno =
    ::testing::AddGlobalTestEnvironment(new TEntornoCoords);

} // namespace
