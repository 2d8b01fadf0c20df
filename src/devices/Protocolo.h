#pragma once
// TProtocolo: the base of every device protocol. Its virtual operations, in a fixed
// order, are the whole vocabulary of device work; each has a default, so a protocol
// overrides only what its device does. Protocol code runs on worker threads and
// reports through its sink; capability queries may also be asked on the
// user-interface thread and never touch the device.

#include "base/Dstring.h"
#include "base/Temps.h"
#include "base/Vectores_dg.h"
#include "devices/Error_pr.h"
#include "devices/Evento_gps.h"
#include "devices/Puerto_com.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class TBalizas;
class TElementoGPS;
class TMonitorProc;
class TRuta;
class TVecDatosGPSActual;
class TVecRutas;
class TVolGPS;
class TDatosMovilMovingMap;
class TMapaVectorialBase;
class TDatosGPSActual;

// The caller's cancel byte: non-zero once the user asked to stop.
using TCancela = std::atomic<uint8_t>;

// One track a device offers for download.
struct TTracksDisp {
    DString Nombre;
    int32_t Numero = 0;
};

class TVectorTracksDisp : public VectorP<TTracksDisp> {
public:
    TVectorTracksDisp() : VectorP<TTracksDisp>(30, 30, true) {}
    // The device can hand every track at once.
    bool Todos_Permitido = false;
};

// A question that device code hands to the user-interface thread.
struct TPreguntaUsuario;
using TRutinaPregunta = void (*)(void* datos);

class TProtocolo {
public:
    explicit TProtocolo(const char* nombre_largo, const char* nombre_corto = nullptr);
    virtual ~TProtocolo();
    TProtocolo(const TProtocolo&) = delete;
    TProtocolo& operator=(const TProtocolo&) = delete;

    virtual bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela,
                          int32_t& producto, int codigo, DString& texto2, DString& texto3, DString& extra,
                          bool persistente, TErrorPr& error);
    virtual void Desconecta(TPuertoCom& puerto);
    virtual void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto,
                            TCancela* cancela, bool persistente, DString& texto2, DString& texto3, DString& extra,
                            int codigo);
    virtual void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                               uint8_t flag, int32_t track);
    virtual void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela);
    virtual void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela);
    virtual void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela);
    virtual void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela);
    virtual void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela);
    virtual bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                                       bool persistente, TErrorPr& error, TEventoGPS* evento);
    virtual void Actualiza_Movil(TDatosMovilMovingMap* movil, TPuertoCom& puerto);
    virtual void Apaga(TPuertoCom& puerto);
    virtual void Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto);
    virtual void Borra_Track(TPuertoCom& puerto);
    virtual void Borra_Waypoints(TPuertoCom& puerto);
    virtual void Borra_Rutas(TPuertoCom& puerto);
    virtual void Programa_Intervalo(TPuertoCom& puerto, int32_t intervalo);
    virtual void Envia_Mapa_Vectorial(TEventoGPS* evento, TPuertoCom& puerto, TMapaVectorialBase* mapa,
                                      TCancela* cancela);
    virtual void Envia_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela);
    virtual void Recibe_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela);
    virtual void Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha);
    virtual bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& dato, uint8_t opcion);
    virtual void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista);
    virtual void Extras_Puerto(bool& datum, bool& altura_elipsoidal);
    virtual void Lee_Panel_Control(TPuertoCom& puerto, void*& panel, TEventoGPS* evento, TCancela* cancela);
    virtual void Guarda_Panel_Control(TPuertoCom& puerto, void*& panel, TEventoGPS* evento, TCancela* cancela);
    virtual bool Edita_Panel_Control(void* panel);
    virtual int32_t Baudios_Operacion(TPuertoCom* puerto, int codigo) = 0;
    virtual bool Usa_Puerto_Serie();
    virtual bool Visible_en_Opciones();
    virtual bool Puede_Identificar();
    virtual bool Puede_Tiempo_Real();
    // The count of positions that a tracking server last reported; 0 for a device.
    virtual int32_t Cuenta_Servidor() const { return 0; }
    virtual bool Puede_Recibir_Tracks();
    virtual bool Puede_Enviar_Tracks();
    virtual bool Puede_Enviar_Waypoints();
    virtual bool Puede_Recibir_Waypoints(TPuertoCom* puerto);
    virtual bool Puede_Borrar_Track();
    virtual bool Puede_Borrar_Waypoints();
    virtual bool Puede_Borrar_Rutas();
    virtual bool Puede_Poner_Nombre();
    virtual bool Puede_Apagar(TPuertoCom* puerto);
    virtual bool Puede_Enviar_Rutas();
    virtual bool Puede_Recibir_Rutas();
    virtual bool Capacidad_Reservada();
    virtual bool Tiene_Panel_Control();
    virtual bool Puede_Test_Tiempo_Real();
    virtual bool Espera_Posicion();
    virtual bool Puede_Programar_Intervalo();
    virtual void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario);
    virtual bool Recibe_Waypoints_con_Track() = 0;
    virtual bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto);
    virtual bool Aviso_Previo(TPuertoCom* puerto, int codigo, DString& texto);
    virtual DString Nombre_Largo(TPuertoCom* puerto);
    virtual DString Nombre_Corto(TPuertoCom* puerto);
    virtual bool Admite_USB();
    // Whether the protocol can run here at all (an optional library it needs is
    // installed); false with the reason the user is told when it is chosen.
    virtual bool Disponible(DString& motivo);
    virtual DString Nombre_Corto_Fijo();
    virtual bool Pide_Numero_Ruta();

    // Runs the routine with the data on the user-interface thread and waits for it;
    // false when nobody took the question within 5000 ms (it is then withdrawn and
    // never runs).
    static bool Pregunta_Usuario(TEventoGPS* evento, TRutinaPregunta rutina, void* datos);
    // Throws when the device does not hold every waypoint of the set within 10 m.
    void Comprueba_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela);

    const DString& Nombre() const { return nombre_largo_; }

protected:
    DString nombre_largo_;
    DString nombre_corto_;
    DString ultimos_mensajes_;
    DString mensajes_no_tratados_;

public:
    // What the data fields "Last Messages" and "Not Treated Messages" show.
    const DString& Ultimos_Mensajes() const { return ultimos_mensajes_; }
    const DString& Mensajes_No_Tratados() const { return mensajes_no_tratados_; }
};

// The question record shared by the worker and the user-interface thread.
struct TPreguntaUsuario {
    TRutinaPregunta Rutina = nullptr;
    void* Datos = nullptr;
    // Set by the user-interface thread when it begins the routine; a record
    // withdrawn before is skipped.
    bool Tomada = false;
    bool Retirada = false;
    bool Hecha = false;
    std::mutex Bloqueo;
    std::condition_variable Fin;
    // The user-interface side: runs the routine unless the question was withdrawn.
    void Responde();
};
using TPreguntaCompartida = std::shared_ptr<TPreguntaUsuario>;

// The text of a line of the communication section, formatted with one text.
DString Texto_Comm(int linea, const char* argumento = nullptr);
