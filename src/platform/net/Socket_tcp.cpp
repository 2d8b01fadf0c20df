#include "platform/net/Socket_tcp.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

Fallo_Socket Socket_Tcp::Espera(short eventos, int espera_ms)
{
    pollfd p{fd_, eventos, 0};
    for (;;) {
        const int n = poll(&p, 1, espera_ms);
        if (n > 0) return Fallo_Socket::Ninguno;
        if (n == 0) return Fallo_Socket::Tiempo;
        if (errno != EINTR) return Fallo_Socket::Sistema;
    }
}

Fallo_Socket Socket_Tcp::Conecta(const std::string& host, unsigned port, int espera_ms, int& codigo)
{
    Cierra();
    addrinfo pista{};
    pista.ai_family = AF_UNSPEC;
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    codigo = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &pista, &lista);
    if (codigo != 0) return Fallo_Socket::Resolver;
    Fallo_Socket fallo = Fallo_Socket::Conectar;
    for (addrinfo* a = lista; a; a = a->ai_next) {
        fd_ = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd_ < 0) {
            codigo = errno;
            continue;
        }
        if (connect(fd_, a->ai_addr, a->ai_addrlen) == 0) {
            fallo = Fallo_Socket::Ninguno;
        } else if (errno == EINPROGRESS) {
            fallo = Espera(POLLOUT, espera_ms);
            int error = 0;
            socklen_t largo = sizeof error;
            if (fallo == Fallo_Socket::Ninguno) {
                getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &largo);
                if (error) fallo = Fallo_Socket::Conectar;
            }
            codigo = fallo == Fallo_Socket::Tiempo ? ETIMEDOUT : error;
        } else {
            codigo = errno;
        }
        if (fallo == Fallo_Socket::Ninguno) break;
        Cierra();
    }
    freeaddrinfo(lista);
    if (fallo == Fallo_Socket::Ninguno) codigo = 0;
    return fallo;
}

Fallo_Socket Socket_Tcp::Envia(const void* data, size_t n, int espera_ms, size_t& enviados)
{
    enviados = 0;
    const char* p = static_cast<const char*>(data);
    while (enviados < n) {
        const ssize_t k = send(fd_, p + enviados, n - enviados, MSG_NOSIGNAL);
        if (k > 0) {
            enviados += size_t(k);
            continue;
        }
        if (k < 0 && errno == EINTR) continue;
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Fallo_Socket f = Espera(POLLOUT, espera_ms);
            if (f != Fallo_Socket::Ninguno) return f;
            continue;
        }
        return Fallo_Socket::Sistema;
    }
    return Fallo_Socket::Ninguno;
}

Fallo_Socket Socket_Tcp::Recibe(void* data, size_t n, int espera_ms, size_t& recibidos)
{
    recibidos = 0;
    for (;;) {
        const ssize_t k = recv(fd_, data, n, 0);
        if (k >= 0) {
            recibidos = size_t(k);
            return Fallo_Socket::Ninguno;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Fallo_Socket::Sistema;
        const Fallo_Socket f = Espera(POLLIN, espera_ms);
        if (f != Fallo_Socket::Ninguno) return f;
    }
}

void Socket_Tcp::Cierra()
{
    if (fd_ < 0) return;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    fd_ = -1;
}

} // namespace platform
