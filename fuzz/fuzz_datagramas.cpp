// Datagrams of the moving-map port from other programs: the input, split at 0xFF
// bytes, is sent as messages; the reader keeps within its maximum, cuts each message
// at 400 bytes and hands back exactly the bytes of the messages it took, in order.
#include "platform/serial/Datagramas.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int maximo = data[0] * 4;
    std::vector<std::string> mensajes(1);
    for (size_t i = 1; i < size; i++) {
        if (data[i] == 0xFF) mensajes.emplace_back();
        else mensajes.back() += char(data[i]);
    }
    int par[2];
    if (::socketpair(AF_UNIX, SOCK_DGRAM, 0, par) != 0) return 0;
    std::vector<std::string> enviados;
    for (const std::string& m : mensajes)
        if (::send(par[1], m.data(), m.size(), MSG_DONTWAIT) == ssize_t(m.size())) enviados.push_back(m);
    std::string texto;
    int rondas = 0;
    const int n = platform::Lee_Datagramas(par[0], texto, maximo, 1000, 0, &rondas);
    ::close(par[0]);
    ::close(par[1]);
    if (n < 0 || n > maximo || size_t(n) != texto.size()) std::abort();
    std::string esperado;
    for (const std::string& m : enviados) esperado += m.substr(0, platform::Tam_Mensaje_Pseudo);
    if (esperado.compare(0, texto.size(), texto) != 0) std::abort();
    return 0;
}
