/*
 * Runs blocking TCP exchanges over one platform socket and turns its failure codes into texts.
 * Conecta must succeed before anything is sent or received: it sets conectado_, which the transfer
 * methods test first. A failed send goes through Cierra, while a failed receive, or the peer
 * closing, leaves conectado_ set, so the caller must call Cierra before Conecta will work again.
 */
#include "base/Socket_ulx.h"

#include <chrono>
#include <thread>

namespace {

// Gives slow peers time to send more before the next receive.
void Pausa()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

const char* Texto_Fallo(platform::Fallo_Socket f, const char* operacion_error, const char* operacion_tiempo)
{
    return f == platform::Fallo_Socket::Tiempo ? operacion_tiempo : operacion_error;
}

} // namespace

bool TSocketULX::Conecta(DString& error)
{
    if (conectado_) {
        error = "Socket Already oppened!";
        return false;
    }
    int codigo = 0;
    const platform::Fallo_Socket f = socket_.Conecta(host.Std(), port, espera_ms_, codigo);
    if (f == platform::Fallo_Socket::Resolver) {
        error = "Error: Host not found er=";
        error << codigo;
        return false;
    }
    if (f != platform::Fallo_Socket::Ninguno) {
        error = Texto_Fallo(f, "Error connect: SOCKET_ERROR", "Error connect: time-out");
        return false;
    }
    Pausa();
    conectado_ = true;
    return true;
}

bool TSocketULX::Envia(const void* bytes, int count, DString& error)
{
    if (!conectado_) {
        error = "Socket Closed in send!";
        return false;
    }
    size_t enviados = 0;
    const platform::Fallo_Socket f =
        socket_.Envia(bytes, count > 0 ? size_t(count) : 0, espera_ms_, enviados);
    if (f == platform::Fallo_Socket::Ninguno) return true;
    // Part of the block may already have gone out, so the connection is dropped; enviados is a
    // local and still holds the partial count for the text.
    Cierra();
    error = Texto_Fallo(f, "Error send: SOCKET_ERROR", "Error send: time-out");
    if (enviados > 0) {
        error << " after " << (unsigned long)enviados << " of " << count << " bytes";
    }
    return false;
}

bool TSocketULX::Recibe(DString& buffer, int& count, DString& error)
{
    if (!conectado_) {
        error = "Socket Closed in recv!";
        return false;
    }
    const int n = count > 0 ? count : 0;
    size_t recibidos = 0;
    // A negative count asks for 0 bytes; the extra byte of buffer leaves room for a terminator.
    const platform::Fallo_Socket f = socket_.Recibe(buffer.Buffer(n + 1), size_t(n), espera_ms_, recibidos);
    if (f != platform::Fallo_Socket::Ninguno) {
        error = Texto_Fallo(f, "Error recv: SOCKET_ERROR", "Error recv: time-out");
        return false;
    }
    count = int(recibidos);
    return true;
}

bool TSocketULX::RecibeTodo(DString& text, int& total, DString& error)
{
    if (!conectado_) {
        error = "Socket Closed in RecibeTodo!";
        return false;
    }
    total = 0;
    const int inicio = text.Longitud();
    static constexpr int Pieza = 65535;
    char pieza[Pieza];
    for (;;) {
        size_t recibidos = 0;
        const platform::Fallo_Socket f = socket_.Recibe(pieza, Pieza, espera_ms_, recibidos);
        if (f != platform::Fallo_Socket::Ninguno) {
            error = Texto_Fallo(f, "Error recv: SOCKET_ERROR", "Error recv: time-out");
            return false;
        }
        // Zero bytes without a failure means the peer has closed, the normal end.
        if (recibidos == 0) break;
        Pausa();
        // With 10 characters already in text, pieces of 300 and 200 bytes go to offsets 10 and
        // 310, and the last terminator to 510. After a later failure, text and total keep what had
        // arrived.
        text.Escribe_Bytes(inicio + total, pieza, int(recibidos));
        total += int(recibidos);
        text[inicio + total] = '\0';
    }
    // A peer that closes without sending anything counts as a failure.
    if (total == 0) {
        error = "socket error: buf=0";
        return false;
    }
    return true;
}

void TSocketULX::Cierra()
{
    socket_.Cierra();
    conectado_ = false;
}
