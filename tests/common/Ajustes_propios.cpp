// Linked into every test program: a process started without ZARVOGPS_HOME keeps its
// settings in a folder of its own, removed at exit. The test processes of one build
// run side by side; sharing the program folder's settings file let a setting one
// test saved (a temporary folder it then removed, a port it opened) reach the next.
// Mesa's software renderer also draws in the calling thread here: its worker threads,
// torn down at exit, raced the leak checker's stop of the process under load; the
// leak check runs when the last test has ended (Fugas_al_final.h). GoogleTest's
// temporary folder is the process's own too: tests write fixed names in it, and two
// runs of the suite on one machine would otherwise share them.

#include "common/Fugas_al_final.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A new folder under the system's temporary one, or empty.
std::string Carpeta_Nueva(const char* prefijo)
{
    std::string plantilla = (std::filesystem::temp_directory_path() / prefijo).string() + "XXXXXX";
    return ::mkdtemp(plantilla.data()) ? plantilla : std::string();
}

struct TAjustesPropios {
    std::string carpeta, temporal;
    TAjustesPropios()
    {
        ::setenv("LP_NUM_THREADS", "0", 0);
        if (const char* t = std::getenv("TEST_TMPDIR"); !t || !*t) {
            temporal = Carpeta_Nueva("zarvo_prueba_");
            if (!temporal.empty()) ::setenv("TEST_TMPDIR", temporal.c_str(), 1);
        }
        if (const char* h = std::getenv("ZARVOGPS_HOME"); h && *h) return;
        carpeta = Carpeta_Nueva("zarvo_ajustes_");
        if (!carpeta.empty()) ::setenv("ZARVOGPS_HOME", carpeta.c_str(), 1);
    }
    ~TAjustesPropios()
    {
        std::error_code e;
        for (const std::string& c : {carpeta, temporal})
            if (!c.empty()) std::filesystem::remove_all(c, e);
    }
};

const TAjustesPropios ajustes_propios;

class TFugasAlFinal : public ::testing::Environment {
public:
    void TearDown() override { Comprueba_Fugas(); }
};

[[maybe_unused]] ::testing::Environment* const fugas_al_final = ::testing::AddGlobalTestEnvironment(new TFugasAlFinal);

} // namespace
