// Linked into every test program: a process started without ZARVOGPS_HOME keeps its
// settings in a folder of its own, removed at exit. The test processes of one build
// run side by side; sharing the program folder's settings file let a setting one
// test saved (a temporary folder it then removed, a port it opened) reach the next.
// Mesa's software renderer also draws in the calling thread here: its worker threads,
// torn down at exit, raced the leak checker's stop of the process under load; the
// leak check runs when the last test has ended (Fugas_al_final.h).

#include "common/Fugas_al_final.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct TAjustesPropios {
    std::string carpeta;
    TAjustesPropios()
    {
        ::setenv("LP_NUM_THREADS", "0", 0);
        if (const char* h = std::getenv("ZARVOGPS_HOME"); h && *h) return;
        std::string plantilla = (std::filesystem::temp_directory_path() / "zarvo_ajustes_XXXXXX").string();
        if (!::mkdtemp(plantilla.data())) return;
        carpeta = plantilla;
        ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
    }
    ~TAjustesPropios()
    {
        std::error_code e;
        if (!carpeta.empty()) std::filesystem::remove_all(carpeta, e);
    }
};

const TAjustesPropios ajustes_propios;

class TFugasAlFinal : public ::testing::Environment {
public:
    void TearDown() override { Comprueba_Fugas(); }
};

[[maybe_unused]] ::testing::Environment* const fugas_al_final = ::testing::AddGlobalTestEnvironment(new TFugasAlFinal);

} // namespace
