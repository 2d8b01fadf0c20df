// Subcommands of the digest and formula units: md5 FILE, eval FORMULA.
#include "Runner.h"

#include "base/Formulas_ulx.h"
#include "base/Md5_ulx.h"

#include <cstdio>
#include <vector>

namespace {

int Md5(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: md5 FILE");
    std::FILE* f = std::fopen(args[0].c_str(), "rb");
    if (!f) return runner::Fail("cannot open " + args[0]);
    TContextoMd5 ctx;
    Md5_Inicia(ctx);
    // A buffer within the second-level cache: the copy from the page cache stays in it.
    std::vector<unsigned char> buf(64 << 10);
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) Md5_Anyade(ctx, buf.data(), n);
    const bool error = std::ferror(f);
    std::fclose(f);
    if (error) return runner::Fail("cannot read " + args[0]);
    uint8_t d[16];
    Md5_Termina(d, ctx);
    for (uint8_t b : d) std::printf("%02X", b);
    std::printf("\n");
    return 0;
}

int Eval(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: eval FORMULA");
    std::printf("%f\n", Evalua_Formula(args[0].c_str()));
    return 0;
}

runner::Runner_Command md5("md5", "FILE", Md5);
runner::Runner_Command eval("eval", "FORMULA", Eval);

} // namespace
