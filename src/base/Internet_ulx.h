#pragma once
// HTTP, HTTPS and FTP downloads into a text or a file, with progress and
// cancellation through a monitor, credentials for a proxy that asks for them, and
// readable error texts; a second path sends a plain HTTP/1.1 GET over a TCP socket.
// Every transfer has a whole-transfer time-out, a low-speed limit and a largest
// body (settings of the section "Internet"). One object serves one thread at a time.

#include "base/Dstring.h"

#include <memory>
#include <string>

class TMonitorProc;
namespace platform {
class Transferencia_Red;
}

class TInternetULX {
public:
    // The proxy's user and password, given only to a proxy that answers 407; an
    // empty user name sends none. A server's credentials go in the URL
    // (http://user:password@host/), which gives them to that host alone.
    TInternetULX(const char* usuario_proxy = nullptr, const char* clave_proxy = nullptr);
    ~TInternetULX();
    TInternetULX(const TInternetULX&) = delete;
    TInternetULX& operator=(const TInternetULX&) = delete;

    bool Conecta_Internet(DString& error);
    bool Descarga_Texto(const char* url, DString& texto, DString& error, TMonitorProc* monitor = nullptr);
    // The body written to the file; a failure leaves any earlier file of that name
    // as it was. nombre receives the bare file name that the server proposes.
    bool Descarga_Fichero(const char* url, const char* fichero, DString& error,
                          TMonitorProc* monitor = nullptr, DString* nombre = nullptr,
                          DString* tipo = nullptr);
    // Whether a downloaded file is a server's error page rather than data.
    static bool Es_Pagina_Error(const char* fichero);

    // The low-speed time (inactividad_ms) stands for the setting's.
    void Pon_Tiempos_Espera(long conexion_ms, long inactividad_ms);
    long Espera_Conexion_Ms() const { return conexion_ms_; }
    long Espera_Inactividad_Ms() const;

    // The limits of one transfer: the low-speed time and speed, the whole time
    // (answers and files each their own), the largest body: an answer's from its
    // setting; a file's the expected size when known, else the length the server
    // declares, else its setting.
    struct Limites {
        long lento_ms;
        long velocidad;
        long total_ms;
        int64_t maximo;
        bool por_declarada;
    };
    Limites Limites_Transferencia(bool fichero) const;
    const DString& Agente() const { return agente_; }

    // Requests go through the plain socket path.
    bool modo_socket = false;
    // The size the next file downloads should have (a catalogue's figure, rounded):
    // a body longer than it by a tenth fails. -1 when not known.
    int64_t Tamano_Esperado = -1;

private:
    struct Destino;
    bool Descarga(const char* url, Destino& destino, DString& error, TMonitorProc* monitor);
    bool Descarga_Socket(const char* url, Destino& destino, DString& error);
    DString Texto_Demasiado_Largo(const Destino& destino) const;

    DString agente_;
    std::unique_ptr<platform::Transferencia_Red> sesion_;
    std::string usuario_proxy_;
    std::string clave_proxy_;
    long conexion_ms_ = 30000;
    long inactividad_ms_ = -1;
};

// The file name a download of the address is kept under: a hash of the whole
// address, then its last part without the query, separators or "..", so that
// addresses ending alike keep apart and no name reaches outside its folder.
DString Nombre_Fichero_Descarga(const char* url);

// What the socket path reads of a reply header by hand: the bare file name that
// it proposes (filename="..."; empty when none) and its Content-Length (-1 when
// there is none).
DString Nombre_Propuesto_Cabeceras(const char* cabeceras);
long long Longitud_Contenido_Cabeceras(const char* cabecera);

// Upload of local files to an FTP server over one connection.
class TULXSesionFTP {
public:
    TULXSesionFTP();
    ~TULXSesionFTP();
    TULXSesionFTP(const TULXSesionFTP&) = delete;
    TULXSesionFTP& operator=(const TULXSesionFTP&) = delete;

    // servidor: host name or address, optionally with ":port" (21 otherwise). The
    // link is encrypted when the server offers TLS; tls_obligatorio refuses a
    // server that does not.
    bool Conecta(TInternetULX& internet, const char* servidor, const char* usuario, const char* clave,
                 DString& error, bool pasivo, bool tls_obligatorio = false);
    // The connection made is encrypted.
    bool Cifrada() const;
    bool Envia_Fichero(const char* local, const char* remoto, DString& error,
                       TMonitorProc* monitor = nullptr);

private:
    std::unique_ptr<platform::Transferencia_Red> conexion_;
};
