#pragma once
// TThreadZarvoAPI: the automation server of the running program. One thread serves
// the socket "api2" of the runtime folder: it accepts clients of the same user only,
// reads one request per connection and answers or relays it (Peticion_zarvo_api.h).

#include "base/Dstring.h"
#include "base/Thread_ulx.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class TBloqueoInstancia;
}
struct Conexion_API;

class TThreadZarvoAPI : public TThreadULX {
public:
    // Connections served at once, and how long each may stay silent before it is
    // closed. A client beyond the limit first has the requests already arrived
    // served, then takes the slot of the oldest silent connection, so that silent
    // clients never shut others out and no request that arrived is dropped.
    static constexpr int Max_Conexiones = 8;
    static constexpr int Tiempo_Conexion_Ms = 1000;

    TThreadZarvoAPI();
    ~TThreadZarvoAPI() override;

    // Keeps the window that relayed requests are posted to and the document of the
    // fleet queries, takes the instance lock, opens the socket, writes this
    // executable's path to the file "exe" of the runtime folder and starts the
    // thread. False with an error text when the socket cannot be served (another
    // instance serves it, or the runtime folder is not safe); the program then runs
    // without automation.
    bool Arranca(void* ventana, void* documento, DString& error);
    // Stops the thread and waits for it; connections still open are closed without
    // a reply, and the socket goes.
    void Para();
    const std::string& Ruta_Socket() const { return ruta_socket_; }

protected:
    // Writes a line to the program log (refused peers, unexpected errors); it runs on
    // the server thread, so a subclass that overrides it calls Para in its own
    // destructor.
    virtual void Anota(const char* texto);

private:
    void Run() override;
    void Solicita_Parada() override;
    // Accepts the waiting clients while there is room; other users' peers are closed.
    void Acepta(std::vector<Conexion_API>& conexiones);
    void Atiende(int fd);
    void Cierra();

    void* ventana_ = nullptr;
    void* documento_ = nullptr;
    int escucha_ = -1;
    int parada_ = -1; // eventfd that wakes the thread to stop
    std::unique_ptr<platform::TBloqueoInstancia> bloqueo_;
    std::string ruta_socket_;
};
