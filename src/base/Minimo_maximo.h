#pragma once
// Smaller and larger of two values, a real held as an int, and memory filling. With
// equal arguments the second one is returned.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

// x truncated to an int, held within the int range (NaN gives 0).
inline int A_Entero(double x)
{
    if (!(x == x)) return 0;
    return static_cast<int>(std::clamp(std::trunc(x), double(INT_MIN), double(INT_MAX)));
}

inline int Minimo(int a, int b)
{
    return a < b ? a : b;
}
inline unsigned Minimo(unsigned a, unsigned b)
{
    return a < b ? a : b;
}
inline double Minimo(double a, double b)
{
    return a < b ? a : b;
}
inline int Maximo(int a, int b)
{
    return a > b ? a : b;
}
inline double Maximo(double a, double b)
{
    return a > b ? a : b;
}
// Pointers compare as unsigned addresses.
inline void* Maximo(void* a, void* b)
{
    return reinterpret_cast<uintptr_t>(a) > reinterpret_cast<uintptr_t>(b) ? a : b;
}

inline void Rellena_Memoria(void* buffer, size_t count, unsigned char byte)
{
    std::memset(buffer, byte, count);
}
inline void Memoria_A_Cero(void* buffer, size_t count)
{
    std::memset(buffer, 0, count);
}
