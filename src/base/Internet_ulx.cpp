/*
 * Downloads texts and files over HTTP and sends files over FTP, reporting failures as false plus
 * an error text. Descarga_Texto and Descarga_Fichero hand a Destino to Descarga, which uses the
 * kept platform session or, with modo_socket set, the hand-written request of Descarga_Socket.
 * Limites_Transferencia turns the settings into time, speed and size limits for both paths. A file
 * body is written under a temporary name, so Abre has to come before the transfer and Termina
 * after it. TULXSesionFTP keeps a link of its own and needs Conecta before Envia_Fichero.
 */
#include "base/Internet_ulx.h"

#include "base/Config_base.h"
#include "base/Monitor_proc.h"
#include "base/Socket_ulx.h"
#include "platform/net/Transferencia_red.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Descarga puts these three codes into its error texts; nothing here branches on them.
constexpr long Codigo_Sin_Conexion = 12029;
constexpr long Codigo_Tiempo = 12002;
constexpr long Codigo_Sin_Nombre = 12007;
// Counted after the first request: one without credentials, then up to three with them, four in
// all.
constexpr int Max_Reintentos_Autenticacion = 3;
// Tested before each append, so the header text can pass this figure by one piece before reading
// stops.
constexpr size_t Max_Cabecera_Socket = 65536;
// A Content-Length beyond the fortieth line goes unseen, and Longitud_Contenido then gives -1.
constexpr int Max_Lineas_Cabecera = 40;

bool Monitor_Valido(const TMonitorProc* m)
{
    return m && m->Es_Valido();
}

int A_Int(int64_t v)
{
    // Caps the upper end only: 3,000,000,000 becomes 2147483647 instead of wrapping to a negative
    // number.
    return v > INT_MAX ? INT_MAX : int(v);
}

void Texto_Progreso(TMonitorProc& m, int64_t hecho, int64_t total)
{
    DString texto;
    // Divides before capping, so the figures hold far past 2 GB; 1,234,567 of 5,000,000 bytes
    // reads "1234 Kb / 5000 Kb transferred".
    texto.Formatea("%d Kb / %d Kb transferred", A_Int(hecho / 1000), A_Int(total / 1000));
    m.Texto = texto;
}

// Follows a transfer on a monitor: the total once it is known, the bytes done,
// the progress text; false when the monitor has been cancelled.
class Seguimiento {
public:
    // An invalid monitor is stored as null, the same as none, and operator() then answers true to
    // every call.
    explicit Seguimiento(TMonitorProc* m) : m_(Monitor_Valido(m) ? m : nullptr) {}
    bool operator()(int64_t hecho, int64_t total)
    {
        if (!m_) return true;
        // Calls with 0 and 0 tell nothing about the size, so the total waits for a first positive
        // figure and is then set once.
        if (!iniciado_ && (total > 0 || hecho > 0)) {
            m_->Pon_Total(A_Int(total));
            iniciado_ = true;
        }
        // hecho is a running sum while Avanza takes steps: 4000 after 1500 advances by 2500. A sum
        // that falls back, as after a repeated request, moves nothing until it passes avisado_.
        if (hecho > avisado_) {
            m_->Avanza(A_Int(hecho - avisado_));
            avisado_ = hecho;
            Texto_Progreso(*m_, hecho, total);
        }
        return !m_->Cancelado();
    }

private:
    TMonitorProc* m_;
    bool iniciado_ = false;
    int64_t avisado_ = 0;
};

// The value of a header field in the first line that holds it. Header names are
// not case-sensitive (HTTP/2 servers send them in lower case).
std::string Busca_Cabecera(const std::string& cabeceras, const char* clave, bool entre_comillas)
{
    // Lowering the copy keeps its length, so a position found there is valid in the original, from
    // which the value is taken with its case intact. clave has to be in lower case and include its
    // ':' or '='.
    std::string minusculas = cabeceras;
    for (char& c : minusculas) c = char(std::tolower((unsigned char)c));
    size_t p = minusculas.find(clave);
    if (p == std::string::npos) return "";
    p += std::strlen(clave);
    const size_t fin_linea = cabeceras.find_first_of("\r\n", p);
    std::string v = cabeceras.substr(p, fin_linea == std::string::npos ? std::string::npos : fin_linea - p);
    // For filename="a.igc" the value starts at the quote, the closing one is at 6, and substr(1,
    // 5) gives a.igc. A value without quotes, or with no closing one, gives an empty string.
    if (entre_comillas) {
        if (v.empty() || v[0] != '"') return "";
        const size_t cierre = v.find('"', 1);
        return cierre == std::string::npos ? "" : v.substr(1, cierre - 1);
    }
    const size_t a = v.find_first_not_of(" \t");
    const size_t b = v.find_last_not_of(" \t");
    return a == std::string::npos ? "" : v.substr(a, b - a + 1);
}

// A file name proposed by a server reduced to a bare name: no folders, no "." or "..".
std::string Nombre_Simple(const std::string& nombre)
{
    // Both separators count: "..\logs/a.igc" gives "a.igc", while "../.." leaves ".." and is
    // refused below.
    const size_t barra = nombre.find_last_of("/\\");
    std::string n = barra == std::string::npos ? nombre : nombre.substr(barra + 1);
    // One control character rejects the whole name rather than being dropped from it.
    for (char c : n)
        if ((unsigned char)c < 0x20) return "";
    return n == "." || n == ".." ? "" : n;
}

// The Content-Length of a reply header read by hand: the number 16 characters after
// the field name in the first of its lines that holds it; -1 when there is none.
long long Longitud_Contenido(const std::string& cabecera)
{
    size_t linea = 0;
    for (int i = 0; i < Max_Lineas_Cabecera && linea < cabecera.size(); i++) {
        // min turns npos into the end of the text, so a last line without a line break is still
        // searched.
        const size_t fin_linea = std::min(cabecera.find("\r\n", linea), cabecera.size());
        // The search can run past this line, so p counts only when it falls before fin_linea; npos
        // never does.
        const size_t p = cabecera.find("Content-Length:", linea);
        // The number follows the colon, with or without blanks; a negative one, or
        // none, is no length.
        if (p < fin_linea) {
            const char* numero = cabecera.c_str() + p + 15;
            while (*numero == ' ' || *numero == '\t') numero++;
            // strtoll alone would accept "-5" and would skip a line break in search of digits, so
            // the first character has to be a digit.
            if (*numero < '0' || *numero > '9') return -1;
            return std::strtoll(numero, nullptr, 10);
        }
        linea = fin_linea + 2;
    }
    return -1;
}

// The pace of a transfer on the socket path: it fails once the whole time has
// passed, or once a low-speed window brought fewer bytes than the speed asks.
class Ritmo {
public:
    explicit Ritmo(const TInternetULX::Limites& l) : l_(l), inicio_(reloj::now()), ventana_(inicio_) {}
    // Called after each receive with the bytes it brought, so time is checked between receives and
    // not during one.
    bool Sigue(long long bytes, DString& error)
    {
        const auto ahora = reloj::now();
        // A total of 0 means no overall limit.
        if (l_.total_ms > 0 && Ms(inicio_, ahora) > l_.total_ms) {
            error = "Error receiving http data: TimeOUT Error  tout=";
            error << Ms(inicio_, ahora);
            return false;
        }
        en_ventana_ += bytes;
        if (Ms(ventana_, ahora) < l_.lento_ms) return true;
        // With a speed of 100 and a window of 30,000 ms, 2000 bytes give 2,000,000 against
        // 3,000,000 and fail; 3000 bytes just pass.
        if (en_ventana_ * 1000 < (long long)l_.velocidad * Ms(ventana_, ahora)) {
            error = "Error receiving http data: less than ";
            error << l_.velocidad << " bytes a second for " << l_.lento_ms / 1000 << " s";
            return false;
        }
        // Each window starts from zero, so a fast beginning cannot make up for a later stall.
        ventana_ = ahora;
        en_ventana_ = 0;
        return true;
    }

private:
    using reloj = std::chrono::steady_clock;
    static long Ms(reloj::time_point a, reloj::time_point b)
    {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
    }
    TInternetULX::Limites l_;
    // The order matters: ventana_ is initialised from inicio_, and members are initialised as
    // declared.
    reloj::time_point inicio_, ventana_;
    long long en_ventana_ = 0;
};

// A limit setting of 0 or less turns that limit off.
int64_t Limite_Ajuste(int64_t valor, int64_t unidad)
{
    // 30 with unit 1000 gives 30000; 0 gives -1. The 64-bit type keeps megabytes turned into bytes
    // from overflowing int.
    return valor > 0 ? valor * unidad : -1;
}

} // namespace

// Where the body of a reply goes: a text, or a file written under a temporary
// name and put in place only when the download succeeds.
struct TInternetULX::Destino {
    std::string texto;
    std::string cabeceras;
    bool es_fichero = false;
    std::string ruta;
    std::string temporal;
    std::FILE* f = nullptr;
    bool escritura_fallida = false;
    // The largest body of this transfer (-1: any).
    int64_t maximo = -1;

    bool Abre()
    {
        if (!es_fichero) return true;
        // A new name beside the target, created by this call alone; the user's umask
        // decides its permissions as for any file the user makes.
        std::random_device azar;
        int fd = -1;
        for (int intento = 0; fd < 0 && intento < 100; intento++) {
            temporal = ruta + ".part" + std::to_string(azar() % 1000000);
            // O_EXCL makes an existing name fail with EEXIST, which leads to another random
            // suffix, up to 100 tries. Other errors, such as a missing folder, would not change
            // with the name and end at once.
            fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) return false;
        }
        if (fd < 0) return false;
        // From here f owns fd, and fclose closes both. If fdopen fails, nothing owns the
        // descriptor, so it is closed and the empty file removed by hand.
        f = fdopen(fd, "wb");
        if (!f) {
            close(fd);
            std::remove(temporal.c_str());
        }
        return f != nullptr;
    }
    bool Escribe(const char* data, size_t n)
    {
        if (!es_fichero) {
            texto.append(data, n);
            return true;
        }
        if (std::fwrite(data, 1, n, f) == n) return true;
        // Kept in a flag so that Termina discards a file with a short write whatever result it is
        // given.
        escritura_fallida = true;
        return false;
    }
    void Reinicia()
    {
        texto.clear();
        if (f) {
            // Buffered bytes have to go out before the cut, or they would land in the file after
            // it. The seek then puts the next write at the start, as ftruncate does not move the
            // position.
            std::fflush(f);
            escritura_fallida = ftruncate(fileno(f), 0) != 0 || std::fseek(f, 0, SEEK_SET) != 0;
        }
    }
    // Closes the file; on success it replaces ruta, otherwise it is removed.
    bool Termina(bool ok)
    {
        if (!f) return ok;
        // fclose writes the last buffered bytes, so a full disk may only show here; it also runs
        // when the transfer failed, to release the file.
        ok = (std::fclose(f) == 0) && ok && !escritura_fallida;
        f = nullptr;
        // The temporary file is in the target's folder, so the rename stays on one file system and
        // an earlier file at ruta survives until the new one is complete.
        if (ok && std::rename(temporal.c_str(), ruta.c_str()) == 0) return true;
        std::remove(temporal.c_str());
        return false;
    }
};

// Null credentials become empty strings; an empty proxy user means that a 407 is not retried.
TInternetULX::TInternetULX(const char* usuario_proxy, const char* clave_proxy)
    : agente_("ZarvoGPS"), usuario_proxy_(usuario_proxy ? usuario_proxy : ""),
      clave_proxy_(clave_proxy ? clave_proxy : "")
{
}

TInternetULX::~TInternetULX() = default;

void TInternetULX::Pon_Tiempos_Espera(long conexion_ms, long inactividad_ms)
{
    conexion_ms_ = conexion_ms;
    inactividad_ms_ = inactividad_ms;
}

long TInternetULX::Espera_Inactividad_Ms() const
{
    // A negative inactividad_ms_ leaves the choice to the setting, taken as at least one second: 0
    // gives 1000 ms.
    return inactividad_ms_ >= 0 ? inactividad_ms_ : 1000L * std::max(1, int(Config_Base().Low_Speed_Time_s));
}

TInternetULX::Limites TInternetULX::Limites_Transferencia(bool fichero) const
{
    TConfigBase& c = Config_Base();
    Limites l;
    l.lento_ms = Espera_Inactividad_Ms();
    l.velocidad = std::max(1, int(c.Low_Speed_Bytes_s));
    // Limite_Ajuste gives -1 for a limit that is off; max turns it into 0, which Ritmo reads as no
    // overall limit.
    l.total_ms = long(std::max<int64_t>(0, Limite_Ajuste(fichero ? c.Download_Timeout_s : c.Answer_Timeout_s, 1000)));
    // For a file of unknown size, the length announced by the server may take the place of the
    // configured maximum.
    l.por_declarada = fichero && Tamano_Esperado < 0;
    // An expected size gets a margin of a tenth plus 64 KB: 1,000,000 bytes allow 1,165,536. A
    // text or a file of unknown size takes its maximum from the settings, where 0 or less gives
    // -1, no limit.
    if (!fichero)
        l.maximo = Limite_Ajuste(c.Answer_Max_KB, 1024);
    else if (Tamano_Esperado >= 0)
        l.maximo = Tamano_Esperado + Tamano_Esperado / 10 + 65536;
    else
        l.maximo = Limite_Ajuste(c.Download_Max_MB, 1024 * 1024);
    return l;
}

// Makes the same choices in the same order as Limites_Transferencia, so that the message names the
// limit that applied; change both together.
DString TInternetULX::Texto_Demasiado_Largo(const Destino& d) const
{
    DString t;
    if (!d.es_fichero)
        t << "The server's answer is longer than " << int(d.maximo / 1024) << " KB (setting Internet/Answer_Max_KB)";
    else if (Tamano_Esperado >= 0)
        t << "The download is longer than the " << (long long)Tamano_Esperado << " bytes expected";
    else
        t << "The download is longer than " << int(d.maximo / (1024 * 1024))
          << " MB (setting Internet/Download_Max_MB)";
    return t;
}

bool TInternetULX::Conecta_Internet(DString& error)
{
    // One session serves all later downloads. sesion_ is set only once the new one is valid, so a
    // failed attempt is made afresh at the next call.
    if (sesion_) return true;
    auto sesion = std::make_unique<platform::Transferencia_Red>();
    if (!sesion->Valida()) {
        error = "Error 2 connecting to Internet ";
        return false;
    }
    sesion->Pon_Agente(agente_.Std());
    sesion_ = std::move(sesion);
    return true;
}

bool TInternetULX::Descarga_Texto(const char* url, DString& texto, DString& error, TMonitorProc* monitor)
{
    Destino d;
    // Emptied first, so a failed download leaves no earlier text behind.
    texto.Vacia();
    if (!Descarga(url, d, error, monitor)) return false;
    texto = std::string_view(d.texto);
    return true;
}

bool TInternetULX::Descarga_Fichero(const char* url, const char* fichero, DString& error,
                                    TMonitorProc* monitor, DString* nombre, DString* tipo)
{
    Destino d;
    d.es_fichero = true;
    d.ruta = fichero ? fichero : "";
    // Checked before Abre, so without a session no temporary file is made; the repeated call
    // inside Descarga then returns at once.
    if (!modo_socket && !Conecta_Internet(error)) return false;
    if (!d.Abre()) {
        if (modo_socket) {
            error = "Error creating file to download";
        } else {
            error = "Error opening the local file for HTTP download: \"";
            error << d.ruta.c_str() << "\"";
        }
        return false;
    }
    bool ok = Descarga(url, d, error, monitor);
    // Termina has to be the first operand: it must run after a failed download too, to remove the
    // temporary file. Its own failure replaces the error only when the download itself went well.
    if (!d.Termina(ok) && ok) {
        error = "Error writing the local file for HTTP download: \"";
        error << d.ruta.c_str() << "\"";
        ok = false;
    }
    // Both outputs are left untouched on failure; a header that is absent gives an empty string.
    if (ok && nombre)
        *nombre = std::string_view(Nombre_Simple(Busca_Cabecera(d.cabeceras, "filename=", true)));
    if (ok && tipo) *tipo = std::string_view(Busca_Cabecera(d.cabeceras, "content-type:", false));
    return ok;
}

bool TInternetULX::Descarga(const char* url, Destino& destino, DString& error, TMonitorProc* monitor)
{
    if (modo_socket) return Descarga_Socket(url, destino, error);
    if (!Conecta_Internet(error)) return false;
    const Limites l = Limites_Transferencia(destino.es_fichero);
    sesion_->Pon_Tiempos(conexion_ms_, l.lento_ms, l.total_ms, l.velocidad);
    sesion_->Pon_Maximo_Cuerpo(l.maximo, l.por_declarada);
    // On this path the session applies the limit; the copy serves Texto_Demasiado_Largo.
    destino.maximo = l.maximo;
    // A provisional total until Seguimiento learns the real one.
    if (Monitor_Valido(monitor)) monitor->Pon_Total(1);
    const std::string direccion = url ? url : "";
    const platform::Sumidero_Red sumidero = [&destino](const char* data, size_t n) {
        return destino.Escribe(data, n);
    };
    Seguimiento seguimiento(monitor);
    const platform::Progreso_Red progreso = [&seguimiento](int64_t hecho, int64_t total) {
        return seguimiento(hecho, total);
    };
    // The configured credentials are the proxy's: they answer a proxy's 407 and
    // never an origin server's 401, which would hand them to whatever host a URL
    // names. A server's own credentials come in its URL, for that host alone.
    const platform::Credenciales_Red credenciales{usuario_proxy_, clave_proxy_};
    // The first request goes without credentials; they are added only after a 407.
    const platform::Credenciales_Red* con = nullptr;
    platform::Resultado_Red r;
    for (int intento = 0;; intento++) {
        const bool ok = sesion_->Descarga(direccion, con, sumidero, progreso, r);
        // The headers are copied before the result is tested, since Descarga_Fichero reads the
        // name and type from them.
        destino.cabeceras = r.cabeceras;
        if (ok) return true;
        // Only a 407 with a proxy user set is worth repeating; without one it ends as "Error HTTP
        // 407".
        if (r.fallo != platform::Fallo_Red::Ninguno || r.estado != 407 || usuario_proxy_.empty()) break;
        if (intento == Max_Reintentos_Autenticacion) {
            error = "Error autentification ";
            error << r.estado;
            return false;
        }
        con = &credenciales;
        // Drops whatever the refused reply wrote, or the next body would follow it in the same
        // text or file.
        destino.Reinicia();
    }
    // Ninguno at this point means that a reply did arrive but its status was not accepted.
    switch (r.fallo) {
    case platform::Fallo_Red::Ninguno:
        error = "Error HTTP ";
        error << r.estado;
        break;
    case platform::Fallo_Red::Cancelado:
        error = "Operation Canceled";
        break;
    case platform::Fallo_Red::Resolver:
        error = "Error opening URL ";
        error << Codigo_Sin_Nombre << " The server name could not be resolved";
        break;
    case platform::Fallo_Red::Conectar:
        error = "Error opening URL ";
        error << Codigo_Sin_Conexion << " Verify your PC Internet connection.";
        break;
    case platform::Fallo_Red::Tiempo:
        // A reply that began and then stalled or ran out of time says which.
        if (r.bytes > 0) {
            error = "Error reading HTTP ";
            error << Codigo_Tiempo << " " << r.texto.c_str();
        } else {
            error = "Error opening URL ";
            error << Codigo_Tiempo << " TimeOUT Error  tout=" << r.milisegundos;
        }
        break;
    case platform::Fallo_Red::Tamano:
        error = Texto_Demasiado_Largo(destino);
        break;
    case platform::Fallo_Red::Redireccion:
        error = "Error opening URL: ";
        error << r.texto.c_str();
        break;
    case platform::Fallo_Red::Datos:
        error = "Error writing the local file for HTTP download: \"";
        error << destino.ruta.c_str() << "\"";
        break;
    default:
        // Bytes already received tell a transfer that broke off from one that never began.
        error = r.bytes > 0 ? "Error reading HTTP " : "Error opening URL ";
        error << r.codigo << " " << r.texto.c_str();
        break;
    }
    return false;
}

bool TInternetULX::Descarga_Socket(const char* url, Destino& destino, DString& error)
{
    std::string resto = url ? url : "";
    if (resto.rfind("http://", 0) == 0) resto.erase(0, 7);
    const size_t barra = resto.find('/', 1);
    const std::string host = resto.substr(0, barra);
    const std::string ruta = barra == std::string::npos ? "" : resto.substr(barra);

    const Limites l = Limites_Transferencia(destino.es_fichero);
    // Built before connecting, so connection time counts towards the total limit.
    Ritmo ritmo(l);
    TSocketULX socket;
    socket.Pon_Tiempo_Espera(int(l.lento_ms));
    socket.host = std::string_view(host);
    socket.port = 80;
    // A host written as name:port names its port.
    const size_t dos_puntos = host.rfind(':');
    // A ']' after the last colon means that the colon belongs to a bracketed IPv6 address and not
    // to a port.
    if (dos_puntos != std::string::npos && host.find(']', dos_puntos) == std::string::npos) {
        socket.host = std::string_view(host).substr(0, dos_puntos);
        socket.port = uint32_t(std::strtoul(host.c_str() + dos_puntos + 1, nullptr, 10));
    }
    if (!socket.Conecta(error)) return false;
    const std::string peticion =
        "GET " + ruta + " HTTP/1.1\r\n" +
        "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR "
        "1.1.4322)\r\n" +
        "Host: " + host + "\r\n" + "Connection: Keep-Alive\r\n" + "\r\n\r\n";
    if (!socket.Envia(peticion.data(), int(peticion.size()), error)) return false;

    std::string cabecera;
    DString pieza;
    size_t fin = std::string::npos;
    while ((fin = cabecera.find("\r\n\r\n")) == std::string::npos) {
        int n = 400;
        // n goes in as the most bytes wanted and comes back as the number received.
        if (!socket.Recibe(pieza, n, error) || !ritmo.Sigue(n, error)) return false;
        if (n == 0 || cabecera.size() > Max_Cabecera_Socket) break;
        cabecera.append(pieza.Datos(), size_t(n));
    }
    if (fin == std::string::npos || fin == 0) {
        error = "Error receiving http header";
        return false;
    }
    // The last piece usually carries the start of the body, so what follows the four-character
    // blank line is kept and written first.
    std::string cuerpo = cabecera.substr(fin + 4);
    cabecera.resize(fin);
    destino.cabeceras = cabecera;
    // "HTTP/1.1 404 Not Found" gives 404. With no blank, npos + 1 wraps to 0 and reading starts at
    // the front, still inside the header.
    const long estado =
        std::strtol(cabecera.c_str() + std::min<size_t>(cabecera.find(' ') + 1, fin), nullptr, 10);
    if (cabecera.rfind("HTTP/", 0) == 0 && estado >= 400) {
        error = "Error HTTP ";
        error << estado;
        return false;
    }

    const long long longitud = Longitud_Contenido(cabecera);
    // Bytes beyond the announced length are not part of this body.
    if (longitud >= 0 && (long long)cuerpo.size() > longitud) cuerpo.resize(size_t(longitud));
    // With por_declarada set, an announced length replaces the configured maximum, which then
    // serves only replies that announce none.
    destino.maximo = l.por_declarada && longitud >= 0 ? longitud : l.maximo;
    const char* datos = cuerpo.data();
    int n = int(cuerpo.size());
    long long recibidos = 0;
    for (;;) {
        // Checked before writing: an announced length over the limit fails on the first pass with
        // nothing written, and otherwise the running sum stops it.
        if ((destino.maximo >= 0 && (longitud > destino.maximo || recibidos + n > destino.maximo))) {
            error = Texto_Demasiado_Largo(destino);
            return false;
        }
        if (!destino.Escribe(datos, size_t(n))) {
            error = "Error writing the downloaded file";
            return false;
        }
        recibidos += n;
        // Also ends a reply of length 0 on the first pass, without waiting for data that will not
        // come.
        if (longitud >= 0 && recibidos >= longitud) break;
        n = 65535;
        // Asks for no more than is left. With 70,000 announced and 300 received, it asks for
        // 65,535 and, if that comes in full, for the last 4165.
        if (longitud >= 0 && longitud - recibidos < n) n = int(longitud - recibidos);
        if (!socket.Recibe(pieza, n, error) || !ritmo.Sigue(n, error)) return false;
        // The connection has ended: the normal close of a body without a length, and a case for
        // the check after the loop when there is one.
        if (n == 0) break;
        datos = pieza.Datos();
    }
    socket.Cierra();
    // A connection that ends before the announced length gave a truncated body.
    if (longitud >= 0 && recibidos < longitud) {
        error = "Error receiving http data";
        return false;
    }
    return true;
}

bool TInternetULX::Es_Pagina_Error(const char* fichero)
{
    std::FILE* f = fichero ? std::fopen(fichero, "rb") : nullptr;
    // A file that cannot be opened counts as an error page, so false also means that it exists and
    // can be read.
    if (!f) return true;
    struct stat st {};
    // Over 3000 bytes the content is not looked at and the file is not taken for an error page.
    const bool grande = fstat(fileno(f), &st) == 0 && st.st_size > 3000;
    // One byte more than is read, so the text ends in zero even when the file is shorter than ten
    // bytes.
    char inicio[11] = {};
    if (!grande) std::fread(inicio, 1, 10, f);
    std::fclose(f);
    if (grande) return false;
    return std::strncmp(inicio, "Error 404", 9) == 0 || std::strncmp(inicio, "<!D", 3) == 0;
}

TULXSesionFTP::TULXSesionFTP() = default;

bool TULXSesionFTP::Cifrada() const { return conexion_ && conexion_->Ftp_Cifrado(); }
TULXSesionFTP::~TULXSesionFTP() = default;

bool TULXSesionFTP::Conecta(TInternetULX& internet, const char* servidor, const char* usuario,
                            const char* clave, DString& error, bool pasivo, bool tls_obligatorio)
{
    // The old link goes first, so after a failed attempt there is none, and Cifrada gives false.
    conexion_.reset();
    if (!internet.Conecta_Internet(error)) return false;
    auto c = std::make_unique<platform::Transferencia_Red>();
    c->Pon_Agente(internet.Agente().Std());
    // Takes the limits of a file download, so an upload follows the same time and speed settings.
    const TInternetULX::Limites l = internet.Limites_Transferencia(true);
    c->Pon_Tiempos(internet.Espera_Conexion_Ms(), l.lento_ms, l.total_ms, l.velocidad);
    platform::Resultado_Red r;
    if (!c->Ftp_Conecta(servidor ? servidor : "", usuario ? usuario : "", clave ? clave : "", pasivo,
                        tls_obligatorio, r)) {
        error = r.fallo == platform::Fallo_Red::Sin_Tls ? "The FTP server offers no encrypted link (TLS)"
                                                         : "Unable to conect to the FTP server";
        return false;
    }
    // Kept only once connected, so a non-null conexion_ means that the login went through.
    conexion_ = std::move(c);
    return true;
}

bool TULXSesionFTP::Envia_Fichero(const char* local, const char* remoto, DString& error,
                                  TMonitorProc* monitor)
{
    // f is closed by hand on every way out, so a new early return needs its own fclose.
    std::FILE* f = local ? std::fopen(local, "rb") : nullptr;
    struct stat st {};
    if (!f || fstat(fileno(f), &st) != 0) {
        if (f) std::fclose(f);
        error = "Error opening local file in Send FTP function";
        return false;
    }
    const int64_t total = st.st_size;
    TMonitorProc* m = Monitor_Valido(monitor) ? monitor : nullptr;
    if (m) {
        m->Pon_Total(A_Int(total));
        Texto_Progreso(*m, 0, total);
    }
    if (!conexion_) {
        std::fclose(f);
        error = "Error opening remote file in Send FTP function";
        return false;
    }
    int64_t enviados = 0;
    const platform::Fuente_Red fuente = [&](char* data, size_t n) -> long {
        // Small blocks make the monitor move often, whatever size the transfer asks for.
        static constexpr size_t Bloque = 1000;
        const size_t k = std::fread(data, 1, n < Bloque ? n : Bloque, f);
        // An empty read means either the end or an error; ferror tells them apart, so a failing
        // disk does not pass for the end of the file.
        if (k == 0 && std::ferror(f)) return -1;
        enviados += int64_t(k);
        if (m && k > 0) {
            m->Avanza(int(k));
            Texto_Progreso(*m, enviados, total);
        }
        return long(k);
    };
    // Only answers whether to go on; fuente already advances the monitor, and doing it here too
    // would count the bytes twice.
    const platform::Progreso_Red progreso = [m](int64_t, int64_t) { return !m || !m->Cancelado(); };
    platform::Resultado_Red r;
    const bool ok = conexion_->Ftp_Envia(remoto ? remoto : "", total, fuente, progreso, r);
    // Closed only after Ftp_Envia returns, since fuente reads through f.
    std::fclose(f);
    if (!ok) {
        // With no more exact reason, zero bytes read is taken as the remote file not having
        // opened; an empty local file that fails gets that text too.
        if (r.fallo == platform::Fallo_Red::Cancelado)
            error = "Operation Canceled";
        else if (r.fallo == platform::Fallo_Red::Datos)
            error = "Error reading local file in Send FTP function";
        else if (enviados == 0)
            error = "Error opening remote file in Send FTP function";
        else
            error = "Error sending to the FTP server";
        return false;
    }
    if (m) m->Texto = "Closing...";
    return true;
}

DString Nombre_Fichero_Descarga(const char* url)
{
    // 64-bit FNV-1a: the same address gives the same name in every run.
    uint64_t hash = 14695981039346656037ull;
    // Covers the whole address, query included, so two addresses that differ only after '?' get
    // different names. url must not be null.
    for (const char* p = url; *p; p++) hash = (hash ^ uint8_t(*p)) * 1099511628211ull;
    std::string_view resto(url);
    // The query is cut before the search for a slash, as it may hold slashes itself.
    resto = resto.substr(0, resto.find('?'));
    const size_t barra = resto.find_last_of("/\\");
    if (barra != std::string_view::npos) resto.remove_prefix(barra + 1);
    std::string parte;
    for (const char c : resto) {
        // Runs of dots shrink to one: "b..c.zip" becomes "b.c.zip".
        if (c == '.' && !parte.empty() && parte.back() == '.') continue;
        parte += (c == ':' || uint8_t(c) < 32) ? '_' : c;
    }
    DString nombre;
    // Sixteen hex digits with leading zeros keep the prefix at a fixed length; an address ending
    // in '/' gives just the prefix.
    nombre.Formatea("%016llx_", static_cast<unsigned long long>(hash));
    return nombre + parte.c_str();
}

DString Nombre_Propuesto_Cabeceras(const char* cabeceras)
{
    // Null headers are searched as empty text and give an empty name.
    return DString(Nombre_Simple(Busca_Cabecera(cabeceras ? cabeceras : "", "filename=", true)).c_str());
}

long long Longitud_Contenido_Cabeceras(const char* cabecera)
{
    // Null is read as an empty header and gives -1.
    return Longitud_Contenido(cabecera ? cabecera : "");
}
