// Date-time subcommands of the base runner.

#include "Runner.h"

#include "base/Temps.h"

#include <cmath>
#include <cstdio>

namespace {

// Seconds since 1970 of a universal date and time "YYYY-MM-DD hh:mm:ss".
int Epoch(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: epoch 'YYYY-MM-DD hh:mm:ss'");
    TTempsUTC t;
    if (!t.Lee_Texto(args[0].c_str()) || !t.Es_Valido())
        return runner::Fail("not a date and time: " + args[0]);
    std::printf("%lld\n", static_cast<long long>(std::floor(t.A_Segundos_1970())));
    return 0;
}

runner::Runner_Command epoch("epoch", "'YYYY-MM-DD hh:mm:ss'", Epoch);

} // namespace
