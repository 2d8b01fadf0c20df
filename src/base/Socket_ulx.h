#pragma once
// Blocking TCP client: connect to a host and port, send a block, receive a block
// or everything until the peer closes. Errors come back as fixed English texts.

#include "base/Dstring.h"
#include "platform/net/Socket_tcp.h"

#include <cstdint>

class TSocketULX {
public:
    TSocketULX() = default;
    TSocketULX(const TSocketULX&) = delete;
    TSocketULX& operator=(const TSocketULX&) = delete;

    bool Conecta(DString& error);
    // Sends all count bytes; a failure closes the connection.
    bool Envia(const void* bytes, int count, DString& error);
    // At most count bytes into buffer (not terminated); count becomes the number
    // received, 0 when the peer has closed.
    bool Recibe(DString& buffer, int& count, DString& error);
    // Everything until the peer closes, appended to text (terminated); total is
    // the number of bytes appended.
    bool RecibeTodo(DString& text, int& total, DString& error);
    void Cierra();

    bool Conectado() const { return conectado_; }
    // Time-out of connecting and of each send and receive.
    void Pon_Tiempo_Espera(int ms) { espera_ms_ = ms; }

    DString host;
    uint32_t port = 0;

private:
    platform::Socket_Tcp socket_;
    bool conectado_ = false;
    int espera_ms_ = 30000;
};
