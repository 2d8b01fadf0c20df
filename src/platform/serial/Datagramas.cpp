/*
 * Drains a datagram socket message by message with poll and a non-blocking receive, and stops
 * early when the next message might not fit.
 */
#include "platform/serial/Datagramas.h"

#include <poll.h>
#include <sys/socket.h>

#include <chrono>

namespace platform {

int Lee_Datagramas(int fd, std::string& texto, int maximo, int timeout_ms, int espera_ms, int* rondas)
{
    using reloj = std::chrono::steady_clock;
    const auto fin = reloj::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    int leidos = 0;
    char mensaje[Tam_Mensaje_Pseudo];
    while (leidos < maximo) {
        if (rondas) (*rondas)++;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, espera_ms) <= 0 || !(p.revents & POLLIN)) break;
        // MSG_TRUNC makes recv return the full length of a message that was cut, hence the cap
        // below.
        const ssize_t n = ::recv(fd, mensaje, sizeof mensaje, MSG_DONTWAIT | MSG_TRUNC);
        if (n < 0) break;
        const int recibido = int(n > Tam_Mensaje_Pseudo ? Tam_Mensaje_Pseudo : n);
        const int cabe = recibido < maximo - leidos ? recibido : maximo - leidos;
        texto.append(mensaje, size_t(cabe));
        leidos += cabe;
        // With maximo 1000, two 400-byte messages leave 200 free, so the read ends at 800.
        if (maximo - leidos < Tam_Mensaje_Pseudo || reloj::now() >= fin) break;
    }
    return leidos;
}

} // namespace platform
