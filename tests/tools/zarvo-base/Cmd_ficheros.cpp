// File and archive subcommands of the base runner: the line reader over a text
// file, and packing, listing and reading multi-file archives.

#include "Runner.h"

#include "base/Fichero_ulx.h"
#include "base/Multiplefiles.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each line the line reader returns, as "N: [text]".
int Lines(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: lines FILE");
    TFicheroULX f;
    if (!f.Abre(args[0].c_str(), FITX_ULX_LECTURA | FITX_ULX_TEXTO))
        return runner::Fail(std::string("cannot open ") + args[0] + ": " + f.Error().c_str());
    DString line;
    while (!f.Fin_Fichero()) {
        int n = f.Lee_Linea(line);
        if (line.Es_Vacia() && f.Fin_Fichero()) break;
        std::printf("%d: [%s]\n", n, line.c_str());
    }
    return 0;
}

int Pack(const runner::Args& args)
{
    if (args.size() < 2) return runner::Fail("usage: pack ARCHIVE FILE...");
    TArchivoMultipleWrite w;
    DString error, name;
    if (!w.Abre(args[0].c_str(), error)) return runner::Fail(error.c_str());
    for (size_t i = 1; i < args.size(); i++)
        if (!w.Anyade_Fichero(args[i].c_str(), name, error)) return runner::Fail(error.c_str());
    if (!w.Cierra(error)) return runner::Fail(error.c_str());
    return 0;
}

// One "name size" line per entry, in the index's order.
int List(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: list ARCHIVE");
    TArchivoMultipleRead r;
    if (!r.Abre(args[0].c_str())) return runner::Fail("not a readable archive: " + args[0]);
    for (int i = 0; i < r.Num_Entradas(); i++)
        std::printf("%s %lld\n", r.Entrada(i).nombre.c_str(), static_cast<long long>(r.Entrada(i).tamanyo));
    return 0;
}

// The stored file's bytes to stdout, read through the path "ARCHIVE/NAME".
int Cat(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: cat ARCHIVE NAME");
    std::string path = args[0] + "/" + args[1];
    TFicheroULX f;
    if (!f.Abre(path.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO))
        return runner::Fail("cannot read " + args[1] + " in " + args[0] + ": " + f.Error().c_str());
    std::vector<char> buffer(1 << 20);
    for (int64_t left = f.Longitud64() - f.Retorna_Posicion(); left > 0;) {
        int64_t n = std::min<int64_t>(left, buffer.size());
        if (!f.Lee(buffer.data(), n)) return runner::Fail("short read in " + path);
        if (std::fwrite(buffer.data(), 1, n, stdout) != static_cast<size_t>(n))
            return runner::Fail("cannot write to stdout");
        left -= n;
    }
    return std::fflush(stdout) == 0 ? 0 : runner::Fail("cannot write to stdout");
}

runner::Runner_Command lines("lines", "FILE", Lines);
runner::Runner_Command pack("pack", "ARCHIVE FILE...", Pack);
runner::Runner_Command list("list", "ARCHIVE", List);
runner::Runner_Command cat("cat", "ARCHIVE NAME", Cat);

} // namespace
