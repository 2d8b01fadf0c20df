// zarvo-3d track-dump [options] FILE...: the 3-D lines of the document's tracks in
// world units: "world PROJ", then per track "track N", "v X Y Z T COLOUR" for the
// altitude line and "g X Y Z" for the ground line (colours 0xBBGGRR).

#include "Entorno_3d.h"
#include "view3d/Tracks_3d.h"

#include <cstdio>

namespace {

int Track_Dump(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail("usage: track-dump [options] FILE...");
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    std::printf("world %s\n", escena.visor.Texto_Proj().c_str());
    int n = 0;
    for (const auto& r : escena.visor.Tracks_3D()) {
        std::printf("track %d lines %d%d\n", n++, int(r->pinta_altitud), int(r->pinta_suelo));
        for (const vector3Dex& v : r->altitud)
            std::printf("v %.4f %.4f %.4f %.0f 0x%06X\n", v.p.x, v.p.y, v.p.z, v.tiempo, unsigned(uint32_t(v.color)) & 0xFFFFFF);
        for (const vector3Dex& v : r->suelo) std::printf("g %.4f %.4f %.4f\n", v.p.x, v.p.y, v.p.z);
    }
    return 0;
}

runner::Runner_Command track_dump("track-dump", "[--camera ...] [--set S/K=V] [--mode 0..5] [--single-grid] [--wait] FILE...",
                                  Track_Dump);

} // namespace
