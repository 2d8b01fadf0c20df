// Appending to and comparing DString, beside std::string doing the same work.
#include "base/Dstring.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr const char* Trozo = "word ";

// One character appended: DString takes it through <<, std::string through +=.
void Anyade_Caracter(DString& s, char c)
{
    s << c;
}
void Anyade_Caracter(std::string& s, char c)
{
    s += c;
}

// A text built from many short pieces (lines, settings values, file paths).
template <class Texto> void BM_Append(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Texto s;
        for (int i = 0; i < n; i++) s += Trozo;
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

template <class Texto> void BM_Append_Char(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Texto s;
        for (int i = 0; i < n; i++) Anyade_Caracter(s, static_cast<char>('a' + i % 26));
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Words that share a long prefix, compared pairwise as a sorted list does.
std::vector<std::string> Palabras()
{
    std::vector<std::string> words;
    for (int i = 0; i < 1000; i++) words.push_back("waypoint_" + std::to_string((i * 7919) % 1000));
    return words;
}

template <class Texto> void BM_Compare(benchmark::State& state)
{
    std::vector<Texto> words;
    for (const std::string& w : Palabras()) words.emplace_back(w.c_str());
    for (auto _ : state) {
        int less = 0;
        for (size_t i = 1; i < words.size(); i++) less += words[i - 1] < words[i];
        for (size_t i = 1; i < words.size(); i++) less += words[i - 1] == words[i];
        benchmark::DoNotOptimize(less);
    }
    state.SetItemsProcessed(state.iterations() * 2 * (words.size() - 1));
}

} // namespace

BENCHMARK_TEMPLATE(BM_Append, DString)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BM_Append, std::string)->Arg(16)->Arg(1000);
BENCHMARK_TEMPLATE(BM_Append_Char, DString)->Arg(1000);
BENCHMARK_TEMPLATE(BM_Append_Char, std::string)->Arg(1000);
BENCHMARK_TEMPLATE(BM_Compare, DString);
BENCHMARK_TEMPLATE(BM_Compare, std::string);

BENCHMARK_MAIN();
