#pragma once
// TRscombase: one serial line over termios (or the moving-map pseudo-port, a Unix
// datagram socket that other programs feed with NMEA text), with its read and write
// time-outs kept by poll(). TXErrorRScom: its failures.

#include <cstdint>
#include <string>

// Port codes that are no serial device.
constexpr int32_t Puerto_Pseudo = -100;

class TXErrorRScom {
public:
    enum : int32_t {
        Ya_Conectado = 0,
        Apertura = 1,
        Llamada = 2,
        Recepcion = 3,
        Puerto_Cerrado = 4,
        Transmision = 5,
    };
    TXErrorRScom(int32_t codigo, std::string detalle = {}, int32_t ultimo_error = 0)
        : Codigo(codigo), Detalle(std::move(detalle)), Ultimo_Error(ultimo_error)
    {
    }
    // The code's text, then the detail and the system error number when present.
    std::string Texto() const;
    // The other end hung up, or the device went away: a read or write that failed so.
    bool Colgada() const;

    int32_t Codigo;
    std::string Detalle;
    int32_t Ultimo_Error;
};

class TRscombase {
public:
    static constexpr int32_t Tam_Buffer_Defecto = 25500;
    // Line functions of Funcion_Escape.
    enum : int { Set_RTS = 3, Clr_RTS = 4, Set_DTR = 5, Clr_DTR = 6 };

    TRscombase() = default;
    virtual ~TRscombase();
    TRscombase(const TRscombase&) = delete;
    TRscombase& operator=(const TRscombase&) = delete;

    // Opens code n (the n-th listed port, or the device path set with Pon_Ruta) or
    // the pseudo-port, sets the line and the time-outs. With comprueba false a port
    // that cannot be opened answers false instead of throwing.
    bool Abre(int32_t puerto, int32_t baudios, bool comprueba);
    bool Abre_Puerto(int32_t puerto, bool comprueba);
    void Cierra();
    bool Abierto() const { return fd_ >= 0; }
    // The device path that wins over the port code at the next opening (empty: the
    // code's listed port).
    void Pon_Ruta(const std::string& ruta) { ruta_ = ruta; }
    const std::string& Ruta() const { return ruta_abierta_; }

    void Comprueba_No_Abierto() const;
    void Comprueba_Abierto() const;
    virtual void Configura_Buffers() {}
    void Configura_Linea(int32_t baudios);
    void Configura_Timeouts(bool comprueba);
    // Largest silence between two bytes of one read.
    void Pon_Intervalo_Lectura(int32_t ms) { intervalo_ms_ = ms; }
    // Longest wait of one read for its first byte.
    void Pon_Timeout_Lectura(int32_t ms) { total_ms_ = ms; }
    // Throws away what came in and was not read; what was written still goes out.
    void Purga(bool comprueba);
    // Copies the bytes (up to the first zero when longitud is negative) as they go out.
    virtual std::string Prepara_Salida(const char* bytes, int longitud);
    // Writes every byte within the write time-out; throws code 5 when it cannot.
    void Escribe(const char* bytes, int longitud);
    // Reads up to maximo bytes (the buffer size when negative) into texto: waits at
    // most timeout_ms for the first one, then ends at the first silence longer than
    // the read interval. Returns the count; a failing read throws code 3 with
    // lanza, else answers -1. On the pseudo-port each round takes one message and
    // a second without message ends the read. With a stop byte (0..255) the read
    // also ends as soon as that byte has arrived.
    int Lee(int32_t timeout_ms, std::string& texto, int maximo, bool lanza, int parada = -1);
    int Escribe_y_Lee(const char* bytes, std::string& texto, int32_t timeout_ms, int longitud, int maximo);
    void Funcion_Escape(int funcion);

    int32_t Puerto() const { return puerto_; }
    int32_t Baudios() const { return baudios_; }
    int32_t Rondas_Lectura() const { return rondas_; }

    // Bytes received and not yet consumed by a line protocol.
    std::string Pendiente;
    int32_t Tam_Buffer = Tam_Buffer_Defecto;

protected:
    // Throws code 2 with the call's name when it failed, after closing the port.
    void Comprueba_Llamada(bool ok, const char* llamada);

private:
    int fd_ = -1;
    int32_t puerto_ = 0;
    int32_t baudios_ = 0;
    int32_t rondas_ = 0;
    int32_t intervalo_ms_ = 40;
    int32_t total_ms_ = 0;
    int32_t escritura_ms_ = 1000;
    bool cerrando_ = false; // Comprueba_Llamada's guard, per port
    std::string ruta_;
    std::string ruta_abierta_;
    std::string socket_; // the pseudo-port's socket file, removed at closing
};

// The pseudo-port's socket file: "movingmap.sock" in the program's runtime folder.
std::string Ruta_Socket_Pseudo_Puerto();
