// Compressed-file subcommands of the base runner:
//   zip-list ZIP         the entries' names, one a line, in archive order
//   zip-cat ZIP NAME     the entry's bytes to stdout
//   tgz ARCHIVE FOLDER   unpacks a .tar.gz into the folder; prints every file written

#include "Runner.h"

#include "base/Ziper.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// ": REASON" when the unpacking kept one.
std::string Razon()
{
    const std::string razon = Error_Descompresion();
    return razon.empty() ? razon : ": " + razon;
}

int Zip_List(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: zip-list ZIP");
    Vector<DString> nombres;
    if (!Lista_Archivos_Zip(args[0].c_str(), nombres))
        return runner::Fail("cannot list the archive " + args[0]);
    for (int i = 0; i < nombres.Num(); i++) std::printf("%s\n", nombres[i].c_str());
    return 0;
}

int Zip_Cat(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: zip-cat ZIP NAME");
    const char* tmp = std::getenv("TMPDIR");
    std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/zarvo-zip-cat-XXXXXX";
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) return runner::Fail("cannot make a temporary file");
    ::close(fd);
    const bool ok = Descomprime_Archivo_Zip(args[0].c_str(), args[1].c_str(), plantilla.c_str());
    std::FILE* f = ok ? std::fopen(plantilla.c_str(), "rb") : nullptr;
    ::unlink(plantilla.c_str());
    if (!f) return runner::Fail("cannot extract " + args[1] + " from " + args[0] + Razon());
    std::vector<char> buffer(1 << 16);
    size_t n;
    bool escrito = true;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0)
        escrito = escrito && std::fwrite(buffer.data(), 1, n, stdout) == n;
    std::fclose(f);
    return escrito && std::fflush(stdout) == 0 ? 0 : runner::Fail("cannot write to stdout");
}

int Tgz(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: tgz ARCHIVE FOLDER");
    Vector<DString> escritos;
    const bool ok = Descomprime_TGZ(args[0].c_str(), args[1].c_str(), &escritos);
    for (int i = 0; i < escritos.Num(); i++) std::printf("%s\n", escritos[i].c_str());
    return ok ? 0 : runner::Fail("cannot unpack " + args[0] + Razon());
}

runner::Runner_Command zip_list("zip-list", "ZIP", Zip_List);
runner::Runner_Command zip_cat("zip-cat", "ZIP NAME", Zip_Cat);
runner::Runner_Command tgz("tgz", "ARCHIVE FOLDER", Tgz);

} // namespace
