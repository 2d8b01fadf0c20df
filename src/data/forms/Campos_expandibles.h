#pragma once
// TCamposExpandibles: the field groups shown expanded in every property grid of the
// run. One list for the program, not saved; on first use it holds the registered
// track-data group, so that group starts expanded.
#include <cstdint>
#include <vector>

class TCamposExpandibles {
public:
    static bool Contiene(int32_t id);
    // Adds when absent.
    static void Anyade(int32_t id);
    // Removes when present.
    static void Quita(int32_t id);

private:
    static std::vector<int32_t>& Lista();
};
