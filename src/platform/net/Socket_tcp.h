#pragma once
// Blocking TCP client over POSIX sockets (IPv4 and IPv6), with a time-out on
// connecting and on every send and receive.

#include <cstddef>
#include <string>

namespace platform {

enum class Fallo_Socket { Ninguno, Resolver, Conectar, Tiempo, Sistema };

class Socket_Tcp {
public:
    Socket_Tcp() = default;
    ~Socket_Tcp() { Cierra(); }
    Socket_Tcp(const Socket_Tcp&) = delete;
    Socket_Tcp& operator=(const Socket_Tcp&) = delete;

    // Tries every address of host in turn. codigo receives the resolver's or the
    // system's error number on failure.
    Fallo_Socket Conecta(const std::string& host, unsigned port, int espera_ms, int& codigo);
    // Sends all n bytes; enviados tells how many went out when it fails.
    Fallo_Socket Envia(const void* data, size_t n, int espera_ms, size_t& enviados);
    // At most n bytes; recibidos 0 means the peer has closed.
    Fallo_Socket Recibe(void* data, size_t n, int espera_ms, size_t& recibidos);
    void Cierra();
    bool Abierto() const { return fd_ >= 0; }

private:
    // Waits until the socket is ready for events (poll flags); false on time-out.
    Fallo_Socket Espera(short eventos, int espera_ms);

    int fd_ = -1;
};

} // namespace platform
