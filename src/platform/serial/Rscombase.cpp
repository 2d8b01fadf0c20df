/*
 * Opens a serial line in raw mode, or binds a Unix datagram socket for the pseudo-port, and does
 * its waiting in poll. Abre sets up the port, then Escribe and Lee move bytes until Cierra; both
 * throw code 4 on a closed port. fd_ tells whether the port is open, and puerto_ steers the
 * pseudo-port past the terminal calls, which do not apply to a socket. A failure caught by
 * Comprueba_Llamada closes the port before it throws, while a failed read or write leaves it open
 * for the caller to close.
 */
#include "platform/serial/Rscombase.h"

#include "platform/ipc/Carpeta_ejecucion.h"
#include "platform/serial/Datagramas.h"
#include "platform/serial/Lista_puertos.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace {

using reloj = std::chrono::steady_clock;

// B0 marks a rate outside this table. Configura_Linea turns it into an error, since B0 set as a
// speed means hanging up the line.
speed_t Velocidad(int32_t baudios)
{
    switch (baudios) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    default: return B0;
    }
}

// The result is never negative, because poll takes a negative wait as endless; a remainder under 1
// ms counts as 0.
int Ms_Hasta(reloj::time_point fin)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(fin - reloj::now()).count();
    return ms < 0 ? 0 : int(ms);
}

} // namespace

bool TXErrorRScom::Colgada() const
{
    return (Codigo == Recepcion || Codigo == Transmision) &&
           (Ultimo_Error == EIO || Ultimo_Error == ENODEV || Ultimo_Error == ENXIO);
}

std::string TXErrorRScom::Texto() const
{
    static const char* const textos[] = {"Ya conectado",          "",
                                         "Error de Windows:",      "Error en la recepcion",
                                         "Error, puerto cerrado!", "Error en la transmisión"};
    // Code 2 with detail "tcgetattr" and error 5 gives "Error de Windows: tcgetattr lasterror= 5".
    std::string t = Codigo >= 0 && Codigo <= 5 ? textos[Codigo] : "Error default";
    if (!Detalle.empty()) t += " " + Detalle;
    if (Ultimo_Error != 0) t += " lasterror= " + std::to_string(Ultimo_Error);
    return t;
}

std::string Ruta_Socket_Pseudo_Puerto()
{
    return platform::Ruta_Carpeta_Ejecucion() + "/movingmap.sock";
}

TRscombase::~TRscombase()
{
    Cierra();
}

bool TRscombase::Abre(int32_t puerto, int32_t baudios, bool comprueba)
{
    Comprueba_No_Abierto();
    if (!Abre_Puerto(puerto, comprueba)) return false;
    if (puerto == Puerto_Pseudo) return true;
    Configura_Buffers();
    // A failure here closes the port and throws even with comprueba false, which covers just the
    // opening.
    Configura_Linea(baudios);
    Configura_Timeouts(comprueba);
    return true;
}

bool TRscombase::Abre_Puerto(int32_t puerto, bool comprueba)
{
    int fd = -1;
    std::string ruta;
    if (puerto == Puerto_Pseudo) {
        const std::string carpeta = platform::Ruta_Carpeta_Ejecucion();
        std::string error;
        ruta = Ruta_Socket_Pseudo_Puerto();
        sockaddr_un dir{};
        dir.sun_family = AF_UNIX;
        // The path must leave room in sun_path for its final zero. The unlink below has to come
        // before bind, which fails on a name that already exists.
        if (platform::Comprueba_Carpeta_Ejecucion(carpeta, true, error) && ruta.size() < sizeof dir.sun_path) {
            std::memcpy(dir.sun_path, ruta.c_str(), ruta.size() + 1);
            fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            ::unlink(ruta.c_str());
            if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0) {
                ::close(fd);
                fd = -1;
            }
        }
        if (fd >= 0) socket_ = ruta;
    } else {
        ruta = ruta_;
        if (ruta.empty() && puerto >= 0) {
            // The shared list starts empty, so the first opening by code fills it; later ones use
            // the codes already given out.
            if (Lista_Puertos_COMM().Num() == 0) Lista_Puertos_COMM().Actualiza();
            ruta = Lista_Puertos_COMM().Ruta(puerto);
        }
        // Non-blocking, so that the open does not wait for a carrier and Escribe and Lee can do
        // their waiting in poll.
        if (!ruta.empty()) fd = ::open(ruta.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        // Nobody else may use the line while it is ours.
        if (fd >= 0 && ::isatty(fd) && ::ioctl(fd, TIOCEXCL) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        if (comprueba) throw TXErrorRScom(TXErrorRScom::Apertura);
        return false;
    }
    fd_ = fd;
    puerto_ = puerto;
    ruta_abierta_ = ruta;
    return true;
}

void TRscombase::Cierra()
{
    if (!Abierto()) return;
    try {
        Purga(false);
    } catch (...) {
    }
    ::close(fd_);
    fd_ = -1;
    if (!socket_.empty()) ::unlink(socket_.c_str());
    socket_.clear();
}

void TRscombase::Comprueba_No_Abierto() const
{
    if (Abierto()) throw TXErrorRScom(TXErrorRScom::Ya_Conectado);
}

void TRscombase::Comprueba_Abierto() const
{
    if (!Abierto()) throw TXErrorRScom(TXErrorRScom::Puerto_Cerrado);
}

// errno is saved before closing, which may change it. cerrando_ makes a failure raised during that
// closing return quietly instead of starting another, and it is cleared before the throw so that
// later failures are reported.
void TRscombase::Comprueba_Llamada(bool ok, const char* llamada)
{
    if (ok || cerrando_) return;
    cerrando_ = true;
    const int error = errno;
    try {
        Cierra();
    } catch (...) {
    }
    cerrando_ = false;
    throw TXErrorRScom(TXErrorRScom::Llamada, llamada, error);
}

void TRscombase::Configura_Linea(int32_t baudios)
{
    baudios_ = baudios;
    termios t{};
    Comprueba_Llamada(::tcgetattr(fd_, &t) == 0, "tcgetattr");
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD | CS8;
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    // With both at zero, read returns at once with whatever is there.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t v = Velocidad(baudios);
    // Velocidad sets no errno, so this gives an unlisted rate an error number to report.
    errno = EINVAL;
    Comprueba_Llamada(v != B0 && ::cfsetspeed(&t, v) == 0, "cfsetspeed");
    Comprueba_Llamada(::tcsetattr(fd_, TCSANOW, &t) == 0, "tcsetattr");
}

void TRscombase::Configura_Timeouts(bool)
{
    // Time-outs are kept by the reads and writes themselves (poll); a written byte
    // waits at most this long for room.
    escritura_ms_ = 1000;
}

void TRscombase::Purga(bool comprueba)
{
    if (!Abierto() || puerto_ == Puerto_Pseudo) return;
    // Only what came in goes: bytes already written (an ACK the device has not read
    // yet) still reach it.
    const bool ok = ::tcflush(fd_, TCIFLUSH) == 0;
    if (comprueba) Comprueba_Llamada(ok, "tcflush");
}

std::string TRscombase::Prepara_Salida(const char* bytes, int longitud)
{
    if (!bytes) return {};
    return longitud < 0 ? std::string(bytes) : std::string(bytes, size_t(longitud));
}

void TRscombase::Escribe(const char* bytes, int longitud)
{
    Comprueba_Abierto();
    const std::string salida = Prepara_Salida(bytes, longitud);
    // One deadline serves the whole text; it is looked at just when the line takes no bytes, and
    // progress does not renew it.
    const auto fin = reloj::now() + std::chrono::milliseconds(escritura_ms_);
    size_t hecho = 0;
    while (hecho < salida.size()) {
        const ssize_t n = ::write(fd_, salida.data() + hecho, salida.size() - hecho);
        if (n > 0) {
            hecho += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) throw TXErrorRScom(TXErrorRScom::Transmision, {}, errno);
        pollfd p{fd_, POLLOUT, 0};
        const int espera = Ms_Hasta(fin);
        if (espera == 0 || ::poll(&p, 1, espera) <= 0 || (p.revents & (POLLERR | POLLHUP)))
            throw TXErrorRScom(TXErrorRScom::Transmision, {}, n < 0 ? errno : 0);
    }
}

int TRscombase::Lee(int32_t timeout_ms, std::string& texto, int maximo, bool lanza, int parada)
{
    Comprueba_Abierto();
    Pon_Timeout_Lectura(timeout_ms);
    if (maximo < 0) maximo = Tam_Buffer;
    rondas_ = 0;
    texto.clear();
    if (maximo == 0) return 0;
    if (puerto_ == Puerto_Pseudo) return platform::Lee_Datagramas(fd_, texto, maximo, total_ms_, 1000, &rondas_);
    texto.resize(size_t(maximo));
    // fin limits the waits after the first byte too: with 1000 ms and a first byte at 990, the
    // next wait is at most 10 ms, not the default interval of 40.
    const auto fin = reloj::now() + std::chrono::milliseconds(total_ms_ < 0 ? 0 : total_ms_);
    int leidos = 0;
    int error = 0;
    while (leidos < maximo) {
        // The first byte may take the whole time-out; later ones the read interval.
        const int espera = leidos == 0 ? Ms_Hasta(fin) : std::min(intervalo_ms_, Ms_Hasta(fin));
        pollfd p{fd_, POLLIN, 0};
        rondas_++;
        const int r = ::poll(&p, 1, espera);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) break;
        const ssize_t n = r < 0 ? -1 : ::read(fd_, texto.data() + leidos, size_t(maximo - leidos));
        if (n > 0) {
            // Just the new bytes are searched. Those that came after the stop byte in the same
            // read stay in texto.
            const bool parar = parada >= 0 && std::memchr(texto.data() + leidos, parada, size_t(n)) != nullptr;
            leidos += int(n);
            if (parar) break;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        // A line that hung up (the other end closed) reads nothing for ever.
        error = n < 0 ? errno : EIO;
        break;
    }
    // texto keeps the bytes that came before an error, even when the outcome is -1 or an
    // exception.
    texto.resize(size_t(leidos));
    if (error == 0) return leidos;
    if (lanza) throw TXErrorRScom(TXErrorRScom::Recepcion, {}, error);
    return -1;
}

int TRscombase::Escribe_y_Lee(const char* bytes, std::string& texto, int32_t timeout_ms, int longitud, int maximo)
{
    // Purging first keeps old input from being taken as the answer to these bytes.
    Purga(true);
    Escribe(bytes, longitud);
    return Lee(timeout_ms, texto, maximo, true);
}

void TRscombase::Funcion_Escape(int funcion)
{
    if (!Abierto() || puerto_ == Puerto_Pseudo) return;
    // The mask names one line and the ioctl leaves the others alone: Clr_RTS (4) clears RTS and
    // does not touch DTR.
    int linea = funcion == Set_RTS || funcion == Clr_RTS ? TIOCM_RTS : TIOCM_DTR;
    const bool pon = funcion == Set_RTS || funcion == Set_DTR;
    if (funcion < Set_RTS || funcion > Clr_DTR) return;
    ::ioctl(fd_, pon ? TIOCMBIS : TIOCMBIC, &linea);
}
