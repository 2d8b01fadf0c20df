// zarvo-map hmap-pack and hmap-list: a multi-layer chart packed into one archive
// file, and the files an archive holds, in the order they were written.

#include "Entorno_map.h"

#include "base/Multiplefiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Opens the chart but does not call Carga, and leaves the whole packing to Graba_HMAP. Success
// prints nothing, so the return value is the only sign of it.
int Cmd_Hmap_Pack(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TMapa mapa(nullptr);
    if (!map_runner::Abre(args, 2, "hmap-pack CHART OUT.hmap", mapa, error)) return runner::Fail(error);
    DString e;
    if (!mapa.Graba_HMAP(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

int Cmd_Hmap_List(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: hmap-list FILE");
    TArchivoMultipleRead archivo;
    if (!archivo.Abre(args[0].c_str())) return runner::Fail("not a readable archive: " + args[0]);
    // Pointers are sorted instead of the entries themselves, which stay inside archivo; it must
    // therefore stay open and unchanged until the last line is printed.
    std::vector<const TMIndexFile*> entradas;
    for (int i = 0; i < archivo.Num_Entradas(); i++) entradas.push_back(&archivo.Entrada(i));
    // The position in the file stands for the writing order, whatever order the index has: entries
    // at offsets 900, 16 and 400 are listed as 16, 400, 900.
    std::sort(entradas.begin(), entradas.end(),
              [](const TMIndexFile* a, const TMIndexFile* b) { return a->offset < b->offset; });
    for (const TMIndexFile* e : entradas)
        std::printf("member %s %lld\n", e->nombre.c_str(), static_cast<long long>(e->tamanyo));
    return 0;
}

runner::Runner_Command c1("hmap-pack", "CHART OUT.hmap  (a multi-layer chart packed into one file)",
                          Cmd_Hmap_Pack);
runner::Runner_Command c2("hmap-list", "FILE  (member NAME BYTES of each file stored, in writing order)",
                          Cmd_Hmap_List);

} // namespace
