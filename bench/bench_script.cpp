// The script language: parsing a long script, and running loops of arithmetic,
// text building and user-function calls.
#include "script/Zarvoscript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// n statements of assignments, conditions and calls.
std::string Script_Largo(int n)
{
    // Defines the f that the statements below call. For i = 52 the assignment is x2 = f(52, 2) -
    // (3 + 52) * 4, since the names repeat after x49. The text is only parsed, so it does not
    // matter that the first line tests x1 before it is assigned.
    std::string s = "function f(a, b) { return (a * b + 1); };\n";
    for (int i = 0; i < n; i++)
        s += "x" + std::to_string(i % 50) + " = f(" + std::to_string(i) + ", 2) - (3 + i) * 4; if (x1 > 2) { t = \"a\"; };\n";
    return s;
}

void BM_Analiza(benchmark::State& state)
{
    const std::string script = Script_Largo(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new root for each iteration, so trees do not pile up; creating and destroying it is
        // part of the time.
        TTokenCS raiz;
        Analiza_Script(script.c_str(), raiz);
        benchmark::DoNotOptimize(raiz.Num_Hijos());
    }
    // Bytes per second make the three script lengths comparable: a falling rate shows a cost
    // growing faster than the text.
    state.SetBytesProcessed(state.iterations() * int64_t(script.size()));
}
BENCHMARK(BM_Analiza)->Arg(100)->Arg(2000)->Arg(8000);

// Runs the script in a new interpreter each iteration, so no variable or function carries over,
// and its setup is timed too. Items are loop passes read from range(0), so a benchmark using this
// needs an Arg equal to its script's loop count.
void Corre(benchmark::State& state, const std::string& script)
{
    for (auto _ : state) {
        TZarvoScript s;
        DString error;
        if (!s.Ejecuta(script.c_str(), error)) state.SkipWithError(error.c_str());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Bucle_Aritmetica(benchmark::State& state)
{
    // Subtracting 1000 holds n down and adds a comparison and a branch to the arithmetic.
    Corre(state, "n = 0; for (i = 0; i < " + std::to_string(state.range(0)) +
                     "; i++) { n = n + i * 2 % 7; if (n > 1000) { n = n - 1000; }; };");
}
BENCHMARK(BM_Bucle_Aritmetica)->Arg(10000);

void BM_Bucle_Texto(benchmark::State& state)
{
    // s is not cleared inside the loop, so each pass works on the text the earlier ones left.
    Corre(state, "s = \"\"; for (i = 0; i < " + std::to_string(state.range(0)) + "; i++) { s << i; };");
}
BENCHMARK(BM_Bucle_Texto)->Arg(10000);

void BM_Llamadas(benchmark::State& state)
{
    // Each result is the next call's argument, so n ends equal to the number of passes, 10000
    // here.
    Corre(state, "function f(a) { return (a + 1); }; n = 0; for (i = 0; i < " + std::to_string(state.range(0)) +
                     "; i++) { n = f(n); };");
}
BENCHMARK(BM_Llamadas)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
