#pragma once
// TProtocolo_DUD: the live-tracking server as a device protocol. It logs in over
// HTTP, polls the positions of the mobiles the user may see and hands them to the
// real-time machinery as current-GPS records, sends the state of a moving object,
// relays own positions as MLP messages over TCP, lists and downloads one day of a
// contact's positions, and holds the friends service's account operations.
// TProtocolo_DUD_Broadcast follows the public live broadcast of a channel.

#include "devices/Protocolo.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TInternetULX;
struct TRegistroMLP;

// Texts of a tracking record (TDatosGPSActual::Textos) beside the device ones.
enum : int {
    Texto_Mensaje_DUD = 1,   // an "M" line's message (the fleet's second line)
    Texto_Evento_DUD = 2,    // event of a "D" or "E" line
    Texto_MLP_DUD = 6,       // "PRMLP:" texts of "C", "X" and "Y" lines: the mobile's received properties
    Texto_Protocolo_DUD = 7, // short name of the protocol that made the record
};

// An answer cut at every "&", CR and LF, without empty pieces.
std::vector<std::string> Corta_Lineas_DUD(const std::string& respuesta, bool solo_ampersand = false);
// A line without blanks at its ends split at its first "="; false when "=" is
// missing or first.
bool Separa_Clave_DUD(const std::string& linea, std::string& clave, std::string& valor);
// Every byte as two upper-case hexadecimal digits.
std::string Hex_DUD(const std::string& texto);
// Percent-encoding of a text joined into an address.
std::string Codifica_DUD(const char* texto);
// The MLP identifier under which a mobile's positions are relayed.
uint32_t Id_MLP_Movil(const char* nombre);
// One day of a contact in the day-track list.
struct TTracksDispDUD : TTracksDisp {
    TTempsUTC Dia; // 00:00 UTC of the day
    DString Contacto;
};

class TProtocolo_DUD : public TProtocolo {
public:
    TProtocolo_DUD(const char* nombre_largo = "Zarvo-Friends", const char* nombre_corto = "Friends");
    ~TProtocolo_DUD() override;

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    // Queues the mobile's state text (on any thread); the polling thread sends it
    // between its requests, so the caller never waits for the server.
    void Actualiza_Movil(TDatosMovilMovingMap* movil, TPuertoCom& puerto) override;
    bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& dato, uint8_t opcion) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return -1; }
    bool Usa_Puerto_Serie() override { return false; }
    bool Visible_en_Opciones() override { return false; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Apagar(TPuertoCom*) override { return false; }
    bool Recibe_Waypoints_con_Track() override { return false; }
    // The query of the login request.
    virtual DString Texto_Login();

    // The session: login, one request with retries, the server's error texts.
    bool Conecta(DString& error);
    bool Abre_Sesion(DString& error, TMonitorProc* monitor);
    bool Consulta_Servidor(const std::string& url, std::string& respuesta, std::vector<std::string>& lineas,
                           TMonitorProc* monitor, DString& error);
    void Borra_Sesion() { sesion_.Vacia(); }
    static DString Texto_Error(const char* codigo);

    // Polling: the fleet's state, the positions since a time, the answer parser.
    bool Consulta_Estado(TVecDatosGPSActual& datos, TMonitorProc* monitor, DString& error, bool contactos);
    bool Consulta_Posiciones(TVecDatosGPSActual& datos, TMonitorProc* monitor, DString& error, int64_t desde,
                             int64_t hasta, const char* movil, bool gps);
    bool Lee_Respuesta(const std::vector<std::string>& lineas, TVecDatosGPSActual& datos, DString& error,
                       bool contactos);
    // One poll of the real-time thread; error as the framework's out error.
    bool Sondea(TVecDatosGPSActual& datos, TMonitorProc* monitor, TErrorPr& error);

    // Sending and the day tracks.
    void Envia_Estado_Movil(const char* estado);
    // Sends the queued state texts, oldest first, once a session is open; false when
    // a send failed (that text stays queued unless a newer one of its mobile came).
    bool Envia_Estados_Pendientes();
    bool Envia_Trama_MLP(const TRegistroMLP* registros, int num, uint32_t id, DString& error);
    // Relays the buffered positions now: one message per mobile (identifier and
    // records of each sent one); throws on the eleventh failure in a row.
    std::vector<std::pair<uint32_t, int>> Releva();
    static int Fallos_Relevo();
    void Lista_Tracks_Disponibles(std::vector<TTracksDispDUD>& lista);
    void Descarga_Dia(VectorP<TVolGPS>& tracks, int32_t entrada);

    // The friends service.
    bool Login_Amigos(DString& error, uint32_t& id);
    bool Agrega_Amigo(const char* nick, DString& error);
    bool Borra_Amigo(const char* nick, DString& error);
    bool Lee_Contactos(std::vector<DString>& nicks, DString& error);
    bool Comprueba_Servidor(DString& error);

    const DString& Sesion() const { return sesion_; }
    uint32_t Hora_Servidor() const { return hora_servidor_; }
    uint32_t Intervalo() const { return intervalo_; }
    int32_t Cuenta_Servidor() const override { return cuenta_servidor_; }
    const DString& Canal() const { return canal_; }
    // The user name the server is asked under as the extra query text: "Q393=" + name,
    // or none for an empty name.
    void Pon_Usuario(const char* nombre);
    // Milliseconds of the pauses after a login and between polls (tests shorten them).
    int Pausa_ms = 1000;

protected:
    // The extra query text: the key and the value, or none for an empty value.
    void Pon_Extra(const char* clave, const char* valor);
    DString canal_;

private:
    std::string Url(const char* pagina) const;
    bool Descarga(const std::string& url, std::string& respuesta, DString& error, TMonitorProc* monitor);
    bool Envia_Amigo(const char* pagina, const char* nick, DString& error);
    void Registra_Error_MLP(int codigo, const std::string& url, const std::string& respuesta, const char* descr);
    void Registra_Intercambio(const char* entrada, const std::string& url, const std::string& respuesta);
    void Informa_Error(const std::string& url, const char* error, size_t longitud);
    TInternetULX& Conexion();

    DString sesion_;
    std::unique_ptr<TInternetULX> conexion_;
    uint32_t hora_servidor_ = 0;
    TTempsUTC ultima_consulta_;
    uint32_t intervalo_;
    uint32_t intervalo_minimo_;
    // Written by the reading thread, read by the fleet's data fields.
    std::atomic<int32_t> cuenta_servidor_{0};
    TTempsUTC ultimo_login_;
    // State texts waiting for the polling thread: one per mobile name, the newest.
    std::mutex pendientes_mutex_;
    std::vector<std::pair<std::string, std::string>> pendientes_;
};

class TProtocolo_DUD_Broadcast : public TProtocolo_DUD {
public:
    TProtocolo_DUD_Broadcast() : TProtocolo_DUD("Zarvo-Broadcast", "Brod") {}
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    bool Visible_en_Opciones() override { return true; }
    DString Texto_Login() override;
    // "X611=" + name, or none for an empty name.
    void Pon_Canal(const char* nombre);
};

// Buffers a position for the next relay (shared by every instance).
void Anyade_Relevo_DUD(const TDatosGPSActual& dato);
// One binary MLP message of type 2 to the receiver of "GPRS_Sending_Host" (port
// 8082 unless it says ":port"); true when the receiver answered something.
bool Envia_Trama_MLP_TCP(const TRegistroMLP* registros, int num, uint32_t id, DString& error, int espera_ms);
// Moves records older than the limit behind the recent ones: an old record without
// texts, or whose mobile has no recent record, goes; the last record always stays.
void Aclara_Registros_Broadcast(TVecDatosGPSActual& datos, const TTempsUTC& limite);
// The base-32 text of the broadcast login.
std::string Base32_DUD(const std::string& texto);
// The registry's current tracking-server protocol (the broadcast one), or none.
TProtocolo_DUD_Broadcast* Protocolo_DUD_Actual();
// Installs both protocols' makers into the device registry.
void Instala_Protocolos_DUD();
