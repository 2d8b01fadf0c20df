#include "Entrada_lineas.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace runner {

Entrada_Lineas::Entrada_Lineas(int fd) : fd_(fd), buffer_(1 << 16) {}

bool Entrada_Lineas::Siguiente(std::string_view& line)
{
    for (;;) {
        const char* start = buffer_.data() + inicio_;
        const void* nl = std::memchr(start, '\n', fin_ - inicio_);
        if (saltando_) {
            // The rest of a line that was too long.
            inicio_ = nl ? static_cast<const char*>(nl) - buffer_.data() + 1 : fin_;
            saltando_ = !nl;
            if (!nl && !Rellena()) return false;
            continue;
        }
        if (nl) {
            size_t n = static_cast<const char*>(nl) - start;
            inicio_ += n + 1;
            line = std::string_view(start, n > 0 && start[n - 1] == '\r' ? n - 1 : n);
            return true;
        }
        if (fin_ - inicio_ >= Max_Linea) {
            // No line of the runners' input is this long: its start stands for it, the rest is dropped.
            cortada_.assign(start, Max_Linea);
            inicio_ = fin_;
            saltando_ = true;
            line = cortada_;
            return true;
        }
        if (!Rellena()) {
            if (inicio_ == fin_) return false;
            line = std::string_view(start, fin_ - inicio_); // the last line, without a line end
            inicio_ = fin_;
            return true;
        }
    }
}

bool Entrada_Lineas::Rellena()
{
    if (terminada_) return false;
    if (inicio_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + inicio_, fin_ - inicio_);
        fin_ -= inicio_;
        inicio_ = 0;
    }
    if (fin_ == buffer_.size()) buffer_.resize(buffer_.size() * 2); // a line longer than the buffer so far
    // Whoever feeds the input may be waiting for the answers so far.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) == 0) std::fflush(stdout);
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data() + fin_, buffer_.size() - fin_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            terminada_ = true;
            return false;
        }
        fin_ += static_cast<size_t>(n);
        return true;
    }
}

int Numeros_Linea(std::string_view line, double* values, int max)
{
    const char* p = line.data();
    const char* end = p + line.size();
    int n = 0;
    while (n < max) {
        while (p < end && std::isspace(static_cast<unsigned char>(*p))) p++;
        // A sign and then a digit or a point: the words "inf" and "nan" are no numbers here.
        const char* q = p < end && (*p == '+' || *p == '-') ? p + 1 : p;
        if (q == end || !(std::isdigit(static_cast<unsigned char>(*q)) || *q == '.')) break;
        double v = 0;
        auto [next, ec] = std::from_chars(*p == '+' ? q : p, end, v);
        if (ec != std::errc()) break;
        values[n++] = v;
        p = next;
    }
    return n;
}

void Escribe_Fijos(std::initializer_list<double> values, int decimals, std::FILE* out)
{
    std::string line;
    for (double v : values) {
        if (!line.empty()) line += ' ';
        // Correctly rounded, as printf is: the same digits. 400 characters hold any
        // double with the decimals the runners print.
        char text[400];
        auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
        line.append(text, ec == std::errc() ? end : text);
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out);
}

} // namespace runner
