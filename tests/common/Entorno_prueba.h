/*
 * Prepares the settings folder in two stages. The constructor, run during static initialisation
 * through the macro, creates it and sets ZARVOGPS_HOME before main starts; SetUp then copies and
 * loads the language file before the first test. TearDown deletes the folder after the last one.
 */
#pragma once
// A test program's environment: the settings folder in a temporary folder of its own
// (ZARVOGPS_HOME), and the shipped language file loaded from a copy there. A test
// program registers it once with ZARVO_ENTORNO_PRUEBA("name").

#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

class TEntornoPrueba : public ::testing::Environment {
public:
    explicit TEntornoPrueba(const char* nombre)
    {
        // The process id keeps parallel runs apart: "rutas" in process 4321 gives
        // zarvo_rutas_home_4321.
        carpeta_ = std::filesystem::temp_directory_path() /
                   ("zarvo_" + std::string(nombre) + "_home_" + std::to_string(::getpid()));
        std::filesystem::create_directories(carpeta_);
        ::setenv("ZARVOGPS_HOME", carpeta_.c_str(), 1);
    }
    void SetUp() override
    {
        const std::filesystem::path idioma = carpeta_ / "Idioma.DEF";
        // Overwriting lets a folder left by an earlier process with the same id be used again.
        std::filesystem::copy_file(std::filesystem::path(ZARVO_SOURCE_DIR) / "data" / "Idioma.DEF", idioma,
                                   std::filesystem::copy_options::overwrite_existing);
        idioma_ = std::make_unique<TIdiomaDefGPS>(idioma.c_str());
        DString error;
        // A fatal failure here makes GoogleTest skip the tests.
        ASSERT_TRUE(idioma_->Inicializa(0, error, 0)) << error.c_str();
    }
    void TearDown() override { std::filesystem::remove_all(carpeta_); }

private:
    std::filesystem::path carpeta_;
    // Held as a member so that the loaded language lasts beyond SetUp.
    std::unique_ptr<TIdiomaDefGPS> idioma_;
};

#define ZARVO_ENTORNO_PRUEBA(nombre)                                                                         \
    namespace {                                                                                               \
    [[maybe_unused]] ::testing::Environment* const entorno_prueba =                                           \
        ::testing::AddGlobalTestEnvironment(new TEntornoPrueba(nombre));                                      \
    }
