// Appending to and comparing DString, beside std::string doing the same work.
#include "base/Dstring.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr const char* Trozo = "word ";

// A text built from many short pieces (lines, settings values, file paths).
void BM_Append_DString(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DString s;
        for (int i = 0; i < n; i++) s += Trozo;
        benchmark::DoNotOptimize(s.Datos());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Append_StdString(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < n; i++) s += Trozo;
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Append_Char_DString(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DString s;
        for (int i = 0; i < n; i++) s << static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.Datos());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Append_Char_StdString(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < n; i++) s += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(s.data());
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

void BM_Compare_DString(benchmark::State& state)
{
    std::vector<DString> words;
    for (const std::string& w : Palabras()) words.emplace_back(w.c_str());
    for (auto _ : state) {
        int less = 0;
        for (size_t i = 1; i < words.size(); i++) less += words[i - 1] < words[i];
        for (size_t i = 1; i < words.size(); i++) less += words[i - 1] == words[i];
        benchmark::DoNotOptimize(less);
    }
    state.SetItemsProcessed(state.iterations() * 2 * (words.size() - 1));
}

void BM_Compare_StdString(benchmark::State& state)
{
    const std::vector<std::string> words = Palabras();
    for (auto _ : state) {
        int less = 0;
        for (size_t i = 1; i < words.size(); i++) less += words[i - 1] < words[i];
        for (size_t i = 1; i < words.size(); i++) less += words[i - 1] == words[i];
        benchmark::DoNotOptimize(less);
    }
    state.SetItemsProcessed(state.iterations() * 2 * (words.size() - 1));
}

} // namespace

BENCHMARK(BM_Append_DString)->Arg(16)->Arg(1000);
BENCHMARK(BM_Append_StdString)->Arg(16)->Arg(1000);
BENCHMARK(BM_Append_Char_DString)->Arg(1000);
BENCHMARK(BM_Append_Char_StdString)->Arg(1000);
BENCHMARK(BM_Compare_DString);
BENCHMARK(BM_Compare_StdString);

BENCHMARK_MAIN();
