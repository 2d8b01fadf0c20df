#pragma once
// What the waypoint fuzz targets share: a settings folder of their own (with an
// empty folder of 3-D objects, so that no attachment search walks the disk) and the
// program's datum list.
#include "base/Config_base.h"
#include "base/Dstring.h"
#include "coords/Datums.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline void Prepara_Fuzz_Balizas()
{
    static const bool preparado = [] {
        const std::filesystem::path home =
            std::filesystem::temp_directory_path() / ("zarvo_fuzz_balizas_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home / "objects");
        ::setenv("ZARVOGPS_HOME", home.c_str(), 1);
        Config_Base().IconosWaypoints_3D_2.Pon((home / "objects").c_str());
        DString e;
        if (!Lista_Datums().Lee(e)) {
            std::fprintf(stderr, "%s\n", e.c_str());
            std::abort();
        }
        return true;
    }();
    (void)preparado;
}
