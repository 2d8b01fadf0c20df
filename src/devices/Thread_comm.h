#pragma once
// TThreadComm: the worker of one device operation. It connects to the device of a
// configured port, runs the protocol operation of the code, optionally switches the
// device off, closes the port and reports each step by posted messages.

#include "base/Monitor_proc.h"
#include "base/Thread_ulx.h"
#include "devices/Protocolo.h"

#include <atomic>

class TBalizas;
class TRuta;
class TVecRutas;
class TVolGPS;

// Operation codes.
enum : int {
    Op_Envia_Waypoints = 1,
    Op_Recibe_Tracks = 2,
    Op_Envia_Tracks = 3,
    Op_Identifica = 4,
    Op_Recibe_Waypoints = 5,
    Op_Envia_Ruta = 6,
    Op_Recibe_Rutas = 7,
    Op_Test_Tiempo_Real = 9,
    Op_Pon_Nombre = 10,
    Op_Borra_Track = 11,
    Op_Apaga = 12,
    Op_Programa_Intervalo = 13,
    Op_Espera_Satelites = 14,
    Op_Envia_Almanak = 17,
    Op_Recibe_Almanak = 18,
    Op_Envia_Fecha = 19,
    Op_Borra_Waypoints = 21,
    Op_Borra_Rutas = 22,
    Op_Lee_Panel = 23,
    Op_Guarda_Panel = 24,
};

// The operations that wait for a silent device until the user stops them: the
// real-time readers and the wait for a fix (code 14). Every other operation is told
// after one try that no GPS answered.
inline bool Espera_Hasta_Cancelar(int codigo)
{
    return codigo == Op_Espera_Satelites;
}

// The request of code 2.
struct TPeticionTracks {
    VectorP<TVolGPS>* Tracks = nullptr;
    uint8_t Flag = 0;
};

// The request of code 4: the four identification texts to fill.
struct TPeticionIdentidad {
    DString Modelo, Texto2, Texto3, Extra;
    int32_t Producto = 0;
    int32_t Baudios = 0; // the line's rate
};

// The answer of the track choice (5699): -33 while unanswered, -2 cancelled, -1 all.
using TRespuestaTrack = std::atomic<int32_t>;
constexpr int32_t Track_Sin_Respuesta = -33;
constexpr int32_t Track_Cancelado = -2;

class TThreadComm : public TThreadULX {
public:
    TThreadComm(TEventoGPS* evento, int codigo, void* peticion, int indice_puerto);
    ~TThreadComm() override;

    void Run() override;
    // Asks the operation to stop (from the user-interface thread).
    void Cancela();
    // The operation's title; false for a code without one.
    bool Texto_Orden(DString& texto) const;
    void Pon_Evento(TEventoGPS* evento) { evento_ = evento; }

    int Codigo() const { return codigo_; }
    int Indice_Puerto() const { return indice_puerto_; }
    TPuertoCom& Puerto() { return puerto_; }
    bool Cancelado() const { return cancela_ != 0; }
    // After the end: whether the operation succeeded.
    bool Exito() const { return exito_; }
    // After the end: the failure or result text that was reported.
    const DString& Texto_Final() const { return texto_final_; }

    std::atomic<uint8_t> Apagar{0};

private:
    bool Conecta_Paso();
    void Ejecuta_Operacion(TProtocolo& p);
    int32_t Elige_Track(TProtocolo& p);
    void Recibe_Tracks(TProtocolo& p);
    void Test_Tiempo_Real(TProtocolo& p, DString& resultado);
    void Espera_Satelites(TProtocolo& p);
    void Fin(bool ok, const DString& texto);
    void No_Conectado(const DString& texto);

    TPuertoCom puerto_;
    int codigo_;
    void* peticion_;
    int indice_puerto_;
    TMonitorProc monitor_;
    TCancela cancela_{0};
    TEventoGPS* evento_;
    DString modelo_, texto2_, texto3_, extra_;
    int32_t producto_ = 0;
    std::atomic<bool> exito_{false};
    DString resultado_;
    DString texto_final_;
};
