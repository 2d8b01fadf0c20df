// Subcommand of the internet client: get URL OUT downloads a URL into a file.
#include "Runner.h"

#include "base/Internet_ulx.h"

#include <cstdio>

namespace {

int Get(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: get URL OUT");
    TInternetULX net;
    DString error, tipo;
    if (!net.Descarga_Fichero(args[0].c_str(), args[1].c_str(), error, nullptr, nullptr, &tipo))
        return runner::Fail(error.Std());
    std::printf("%s\n", tipo.c_str());
    return 0;
}

runner::Runner_Command get("get", "URL OUT", Get);

} // namespace
