#pragma once
// Line input and output of the runners: standard input read in large blocks instead
// of a character at a time, with standard output flushed only when the next read
// would wait (a person typing lines sees each answer; a file or a busy pipe is never
// flushed line by line).

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class Entrada_Lineas {
public:
    explicit Entrada_Lineas(int fd = 0);
    // Longest line kept: a longer one gives its first Max_Linea bytes.
    static constexpr size_t Max_Linea = 1 << 20;

    // The next line, without its line end (LF or CR LF); valid until the next call.
    // False at the end of the input.
    bool Siguiente(std::string_view& line);

private:
    // Reads more input after what is still unread; false at the end.
    bool Rellena();

    int fd_;
    std::vector<char> buffer_;
    size_t inicio_ = 0, fin_ = 0;
    bool terminada_ = false;
    bool saltando_ = false; // dropping the rest of a line longer than Max_Linea
    std::string cortada_;
};

// Reads up to max numbers from the start of a line, as a stream would: each after
// optional blanks, the first that is not a number ends the list. Returns how many.
int Numeros_Linea(std::string_view line, double* values, int max);

// Writes the values as printf's "%.<decimals>f" does, separated by blanks and followed
// by a line end (several times faster than printf).
void Escribe_Fijos(std::initializer_list<double> values, int decimals, std::FILE* out = stdout);

} // namespace runner
