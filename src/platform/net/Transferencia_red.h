#pragma once
// HTTP, HTTPS and FTP transfers over libcurl: one handle, reused by the requests of
// its owner (one thread at a time). Certificates are verified, an https request is
// never redirected to plain http, the proxy's credentials go only to the proxy, and
// connect, whole-transfer and low-speed time-outs and a largest body apply.
// Progress callbacks run on the transferring thread; returning false from one
// aborts the transfer there.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class Fallo_Red {
    Ninguno,
    Inicio,      // the library could not be started
    Resolver,    // host name not resolved
    Conectar,    // host not reachable
    Tiempo,      // connect or idle time-out
    Cancelado,   // a progress callback asked to stop
    Redireccion, // redirect refused or too many
    Datos,       // the data sink refused the bytes
    Tamano,      // the body is, or is declared, longer than the largest allowed
    Remoto,      // FTP: the server refused the login, the file or the data
    Sin_Tls,     // FTP: the server offers no TLS
    Otro
};

struct Resultado_Red {
    Fallo_Red fallo = Fallo_Red::Ninguno;
    int codigo = 0;        // the library's own code of the failure
    std::string texto;     // its readable form
    long estado = 0;       // HTTP status of the final reply
    long milisegundos = 0; // time the transfer took
    int64_t bytes = 0;     // body bytes received or sent
    std::string cabeceras; // raw header lines of the final reply
};

// Bytes of a reply body; false stops the transfer.
using Sumidero_Red = std::function<bool(const char* data, size_t n)>;
// Bytes done and total (0 when unknown); false stops the transfer.
using Progreso_Red = std::function<bool(int64_t done, int64_t total)>;
// Fills up to n bytes of an upload; returns the count (0 at the end), or -1 on failure.
using Fuente_Red = std::function<long(char* data, size_t n)>;

// The proxy's user and password.
struct Credenciales_Red {
    std::string usuario;
    std::string clave;
};

// The text with every byte percent-encoded but letters, digits, "-._~" and the
// characters of quedan.
std::string Codifica_Porcentaje(const std::string& texto, const char* quedan);

class Transferencia_Red {
public:
    Transferencia_Red();
    ~Transferencia_Red();
    Transferencia_Red(const Transferencia_Red&) = delete;
    Transferencia_Red& operator=(const Transferencia_Red&) = delete;

    bool Valida() const { return curl_ != nullptr; }
    void Pon_Agente(const std::string& agente) { agente_ = agente; }
    // inactividad_ms: the longest time the transfer may go slower than velocidad
    // bytes a second; total_ms: the whole transfer (0: no limit).
    void Pon_Tiempos(long conexion_ms, long inactividad_ms, long total_ms = 0, long velocidad = 1);
    // The most body bytes a download accepts (-1: any). With por_declarada the
    // length a reply declares is the limit instead, when it declares one.
    void Pon_Maximo_Cuerpo(int64_t maximo, bool por_declarada);

    // GET of an http, https or ftp URL, always from the server. The body reaches
    // the sink only when the status is below 400.
    bool Descarga(const std::string& url, const Credenciales_Red* proxy, const Sumidero_Red& sumidero,
                  const Progreso_Red& progreso, Resultado_Red& r);

    // FTP: logs in to servidor (host or host:port) and keeps the connection. The
    // login and the data go over TLS when the server offers it; a server without
    // TLS is refused when tls_obligatorio, else spoken to in plain text. A TLS
    // link whose certificate does not verify is never replaced by a plain one.
    bool Ftp_Conecta(const std::string& servidor, const std::string& usuario, const std::string& clave,
                     bool pasivo, bool tls_obligatorio, Resultado_Red& r);
    // The FTP connection is encrypted.
    bool Ftp_Cifrado() const { return ftp_tls_; }
    // Stores a file of total bytes under the name remoto in the login folder.
    bool Ftp_Envia(const std::string& remoto, int64_t total, const Fuente_Red& fuente,
                   const Progreso_Red& progreso, Resultado_Red& r);

    struct Contexto;

private:
    void Prepara(const std::string& url, Resultado_Red& r);
    void Prepara_Ftp(const std::string& url, Resultado_Red& r);
    bool Realiza(Contexto& ctx, Resultado_Red& r);

    void* curl_;
    std::string agente_;
    long conexion_ms_ = 30000;
    long inactividad_ms_ = 60000;
    long total_ms_ = 0;
    long velocidad_ = 1;
    int64_t maximo_cuerpo_ = -1;
    bool por_declarada_ = false;
    std::string ftp_base_;
    std::string ftp_usuario_;
    std::string ftp_clave_;
    bool ftp_pasivo_ = true;
    bool ftp_tls_ = false;
};

} // namespace platform
