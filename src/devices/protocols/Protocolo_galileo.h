#pragma once
// TProtocoloGalileo: the Brauniger IQ-Compeo and Galileo flight instruments, and
// (TProtocoloFlytech5030) the Flytech 5030. They speak "PBR" sentences: the
// instrument is identified, lists its flights and sends one as IGC text, and
// waypoints and routes go both ways. Uploads wait on the instrument's XON/XOFF.

#include "devices/Protocolo_terminal.h"

#include <string>

class TComandaNMEA;

class TProtocoloGalileo : public TProtocolo_Terminal {
public:
    explicit TProtocoloGalileo(const char* nombre_largo = "Brauniger IQ-Compeo");

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, TMonitorProc*, bool, TErrorPr&,
                               TEventoGPS*) override
    {
        return false;
    }
    void Apaga(TPuertoCom& puerto) override;
    void Borra_Waypoints(TPuertoCom& puerto) override;
    void Borra_Rutas(TPuertoCom& puerto) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return 57600; }
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Tracks() override { return false; }
    bool Puede_Enviar_Waypoints() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return true; }
    bool Puede_Borrar_Waypoints() override { return true; }
    bool Puede_Borrar_Rutas() override { return true; }
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Tiene_Panel_Control() override { return true; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Recibe_Waypoints_con_Track() override { return true; }
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;

    // The flight number asked for the listed one: firmware above 1.13 and below
    // 1.145 counts from the other end of the list when the setting asks so.
    int Numero_Pedido(int numero, int listados) const;
    const DString& Version() const { return version_; }

    // The pause after each route point sent.
    int32_t Pausa_Punto_Ruta_ms = 200;
    // The pause between a flight request and the first read.
    int32_t Pausa_Peticion_ms = 1000;

private:
    // Composes and sends the sentence; with `control` waits for the XOFF/XON.
    void Envia_Galileo(TPuertoCom& puerto, const TComandaNMEA& s, bool control);
    // The next line parsed; false when none came (the end of a list).
    bool Lee_Siguiente(TPuertoCom& puerto, TComandaNMEA& s, DString& linea, bool sin_dolar);
    // A request of one empty field.
    void Pide(TPuertoCom& puerto, const char* nombre);
    void Lee_Balizas(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela);
    void Borra(TPuertoCom& puerto, const char* nombre);

    DString version_;
};

class TProtocoloFlytech5030 : public TProtocoloGalileo {
public:
    TProtocoloFlytech5030() : TProtocoloGalileo("Flytech 5030") {}
};

// The block without its flow-control bytes (XON 0x11, XOFF 0x13): the instrument
// may stop and resume any number of times within one block.
std::string Quita_Control_Flujo(const std::string& bloque);
// The flight of the received IGC text into the track; false with the error for a
// text that lost characters (control bytes in it, a last record cut short), that
// the IGC reader refuses or that holds no point.
bool Lee_Vuelo_Galileo(const std::string& texto, TVolGPS& track, TMonitorProc* monitor, DString& error);
// The flights the program has last listed (-1 before any list).
int Num_Tracks_Listados();
