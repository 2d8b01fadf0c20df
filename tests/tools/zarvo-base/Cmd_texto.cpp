// Subcommands of the text operations: split SEPARATORS KEEP_EMPTY TEXT, unaccent TEXT.
#include "Runner.h"

#include "base/Dstring.h"

#include <cstdio>

namespace {

// Prints each word of the word table as "[word]" on its own line.
int Split(const runner::Args& args)
{
    if (args.size() != 3 || (args[1] != "0" && args[1] != "1"))
        return runner::Fail("usage: split SEPARATORS KEEP_EMPTY(0|1) TEXT");
    DString text(args[2].c_str());
    TPalabrasStr words(text, args[0].c_str(), 0, args[1] == "1");
    for (int i = 0; i < words.Num_Palabras(); i++) std::printf("[%s]\n", words.Palabra(i));
    return 0;
}

int Unaccent(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: unaccent TEXT");
    DString text(args[0].c_str());
    text.Quita_Acentos();
    std::printf("%s\n", text.c_str());
    return 0;
}

runner::Runner_Command split("split", "SEPARATORS KEEP_EMPTY(0|1) TEXT", Split);
runner::Runner_Command unaccent("unaccent", "TEXT", Unaccent);

} // namespace
