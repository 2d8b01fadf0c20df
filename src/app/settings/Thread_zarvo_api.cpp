/*
 * Serves local connections from one poll loop on its own thread, reading one message from each and
 * closing it after the reply. Arranca sets up the lock, the socket and the stop event before the
 * thread starts; Para signals the event, waits for the thread and only then releases them. The
 * connections belong to Run, which lends them to Acepta, so they need no mutex. Whichever step
 * takes a connection out of the vector also closes its descriptor.
 */
#include "app/settings/Thread_zarvo_api.h"

#include "app/settings/Peticion_zarvo_api.h"
#include "base/Registra.h"
#include "platform/ipc/Bloqueo_instancia.h"
#include "platform/ipc/Carpeta_ejecucion.h"
#include "platform/ipc/Socket_local.h"
#include "platform/system/Procesos.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using Reloj = std::chrono::steady_clock;

// An accepted client whose request has not been read yet. The deadline uses the steady clock, so a
// change of the system time neither shortens nor extends it.
struct Conexion_API {
    int fd;
    Reloj::time_point limite;
};

TThreadZarvoAPI::TThreadZarvoAPI()
    : TThreadULX("TThreadZarvoAPI"), bloqueo_(std::make_unique<platform::TBloqueoInstancia>())
{
}

TThreadZarvoAPI::~TThreadZarvoAPI()
{
    // The thread uses members of this class, so it has to end before they are destroyed; the base
    // destructor would run too late for that.
    Para();
}

bool TThreadZarvoAPI::Arranca(void* ventana, void* documento, DString& error)
{
    // A second start changes nothing: the window and document of the first one stay.
    if (escucha_ >= 0) return true;
    ventana_ = ventana;
    documento_ = documento;
    const std::string carpeta = platform::Ruta_Carpeta_Ejecucion();
    std::string fallo;
    // The lock is taken before the socket path is touched, so a second instance stops here and
    // leaves the socket of the first alone.
    if (!platform::Comprueba_Carpeta_Ejecucion(carpeta, true, fallo) ||
        !bloqueo_->Toma(carpeta + "/lock", fallo)) {
        error = fallo.c_str();
        return false;
    }
    ruta_socket_ = carpeta + "/api2";
    escucha_ = platform::Escucha_Local(ruta_socket_, fallo);
    if (escucha_ >= 0) parada_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (escucha_ < 0 || parada_ < 0) {
        // The text is chosen before Cierra, which resets escucha_ and would hide which of the two
        // steps failed.
        error = escucha_ < 0 ? fallo.c_str() : "eventfd failed";
        Cierra();
        return false;
    }
    // Clients start the program from here when it does not run; a failure only
    // costs them that.
    if (!platform::Escribe_Fichero_Ejecucion(carpeta, "exe", platform::Ruta_Ejecutable_Actual(), fallo))
        Anota(("TThreadZarvoAPI: " + fallo).c_str());
    return Arranca_Thread();
}

void TThreadZarvoAPI::Para()
{
    if (escucha_ < 0) return;
    // The order matters: closing the descriptors while the thread still polls them could make it
    // work on a number the system has already given to another file.
    Solicita_Parada();
    Espera_Fin();
    Cierra();
}

void TThreadZarvoAPI::Solicita_Parada()
{
    // An eventfd takes an 8-byte value. Nothing reads it back, so the event stays signalled and
    // the loop sees it even when it was busy at the moment of the write.
    const uint64_t uno = 1;
    if (parada_ >= 0 && ::write(parada_, &uno, sizeof uno) < 0) Anota("TThreadZarvoAPI: cannot signal the stop");
}

void TThreadZarvoAPI::Cierra()
{
    if (escucha_ >= 0) {
        ::close(escucha_);
        ::unlink(ruta_socket_.c_str());
    }
    if (parada_ >= 0) ::close(parada_);
    escucha_ = parada_ = -1;
    // Released after the unlink: otherwise a new instance could create its socket first and have
    // it removed here.
    bloqueo_->Suelta();
}

void TThreadZarvoAPI::Anota(const char* texto)
{
    RegistroGPS().Escribe(texto, true);
}

void TThreadZarvoAPI::Run()
{
    // The server runs one step below the program's priority.
    const pid_t hilo = ::gettid();
    // getpriority can return -1 as a valid priority, so only errno, cleared beforehand, tells a
    // failure.
    errno = 0;
    const int prioridad = ::getpriority(PRIO_PROCESS, id_t(hilo));
    if (errno == 0) ::setpriority(PRIO_PROCESS, id_t(hilo), prioridad + 1);

    std::vector<Conexion_API> conexiones;
    std::vector<pollfd> fds;
    for (;;) {
        // Slot 0 is the stop event, slot 1 the listening socket, then one slot per
        // connection.
        fds.assign({{parada_, POLLIN, 0}, {escucha_, POLLIN, 0}});
        int espera = -1;
        const Reloj::time_point ahora = Reloj::now();
        for (const Conexion_API& c : conexiones) {
            fds.push_back({c.fd, POLLIN, 0});
            // Rounded up: with 0.4 ms left, rounding down would give a wait of 0 and make the loop
            // spin until the deadline.
            const auto resta = std::chrono::ceil<std::chrono::milliseconds>(c.limite - ahora).count();
            // Keeps the shortest time left: with 700 and then 250 ms the wait becomes 700, then
            // 250. An overdue connection gives 0, and without connections the -1 stays, which
            // waits without limit.
            espera = std::clamp(int(resta), 0, espera < 0 ? Tiempo_Conexion_Ms : espera);
        }
        if (::poll(fds.data(), fds.size(), espera) < 0) {
            if (errno == EINTR) continue;
            Anota("TThreadZarvoAPI: poll failed");
            break;
        }
        // Tested before the connections, so a stop also leaves requests that have just arrived
        // unanswered.
        if (fds[0].revents) break;
        // Served, failed and silent connections are closed; a silent one only
        // until its time is up.
        const Reloj::time_point despues = Reloj::now();
        std::vector<Conexion_API> siguen;
        for (size_t i = 0; i < conexiones.size(); i++) {
            const Conexion_API& c = conexiones[i];
            // Slot i + 2 belongs to connection i only while the vector is as it was at the poll. A
            // hang-up or error also sets revents, and Atiende then just closes the descriptor.
            if (fds[i + 2].revents)
                Atiende(c.fd);
            else if (despues >= c.limite)
                ::close(c.fd);
            else
                siguen.push_back(c);
        }
        conexiones.swap(siguen);
        // Comes last because it changes the vector; new clients get their poll slot in the next
        // round.
        if (fds[1].revents) Acepta(conexiones);
    }
    for (const Conexion_API& c : conexiones) ::close(c.fd);
}

void TThreadZarvoAPI::Acepta(std::vector<Conexion_API>& conexiones)
{
    for (;;) {
        // The loop ends when accept4 fails, so the listening socket has to be non-blocking, or the
        // thread would hang here once no client waits.
        const int fd = ::accept4(escucha_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        platform::TCredencialesPar par;
        if (!platform::Lee_Credenciales_Par(fd, par) || !platform::Par_Autorizado(par, ::geteuid())) {
            DString linea;
            linea.Formatea("TThreadZarvoAPI: refused uid=%u pid=%d", unsigned(par.uid), int(par.pid));
            Anota(linea);
            ::close(fd);
            continue;
        }
        // Full: the requests that have arrived are served, and only then the
        // oldest connection still silent gives way.
        if (int(conexiones.size()) >= Max_Conexiones) {
            std::vector<Conexion_API> silenciosas;
            for (const Conexion_API& c : conexiones) {
                char b;
                // MSG_PEEK leaves the data in place for Atiende to read. A result of 0 means that
                // the client has closed, and Atiende frees that slot too.
                if (::recv(c.fd, &b, 1, MSG_PEEK | MSG_DONTWAIT) >= 0)
                    Atiende(c.fd);
                else
                    silenciosas.push_back(c);
            }
            conexiones.swap(silenciosas);
            // Checked again because serving may have freed slots. The front is the oldest, since
            // clients are added at the back and the filtering keeps their order.
            if (int(conexiones.size()) >= Max_Conexiones) {
                ::close(conexiones.front().fd);
                conexiones.erase(conexiones.begin());
            }
        }
        conexiones.push_back({fd, Reloj::now() + std::chrono::milliseconds(Tiempo_Conexion_Ms)});
    }
}

void TThreadZarvoAPI::Atiende(int fd)
{
    // No exception may leave the thread function, as that would end the program; the close after
    // the handler runs in both cases.
    try {
        char mensaje[Tam_Max_Peticion_API];
        // MSG_TRUNC gives the whole length of a longer message, whose rest is lost.
        const ssize_t n = ::recv(fd, mensaje, sizeof mensaje, MSG_TRUNC | MSG_DONTWAIT);
        DString respuesta;
        // A message of 1200 bytes gives n = 1200: the length passed on is cut to the 1000 bytes
        // that the buffer holds, and the truncated flag is set. With n of 0 or -1 nothing is
        // answered.
        if (n > 0 && Atiende_Peticion_API(mensaje, std::min(size_t(n), sizeof mensaje), size_t(n) > sizeof mensaje,
                                          ventana_, documento_, respuesta))
            ::send(fd, respuesta.c_str(), size_t(respuesta.Longitud()), MSG_NOSIGNAL | MSG_DONTWAIT);
    } catch (...) {
        Anota("Undef. Error in TThreadZarvoAPI::Execute2");
    }
    ::close(fd);
}
