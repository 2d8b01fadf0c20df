#pragma once
// TProtocoloGraviter: the Digifly flight instruments at 38400 baud. Memory is read
// and written a byte at a time by decimal commands; flights come as a whole-memory
// dump of chained flight blocks, as a live dump of one flight, or (models without
// GPS) as a table of flight summaries. Flight records are bit-packed and
// delta-coded.

#include "devices/Protocolo_terminal.h"

#include <cstdint>
#include <functional>
#include <string>

class TVolGPS;

// The decoder's state through one flight.
struct TEstadoVueloDigifly {
    int16_t Formato = 0;
    int16_t Altitud = 0;
    int16_t Vario = 0;
    int16_t Rumbo = 0;
    int16_t Velocidad_Aire = 0;
    int16_t Velocidad_Suelo = 0;
    float Latitud = 0, Longitud = 0;
    uint32_t Segundos = 0;
    uint8_t Con_Posicion = 0;
    uint32_t Segundos_Previos = 0;
    float Latitud_Previa = 0, Longitud_Previa = 0;
    // The time of the last point made (date and time of day).
    TTempsUTC Hora;
};

class TProtocoloGraviter : public TProtocolo_Terminal {
public:
    static constexpr int Baudios = 38400;
    static constexpr int Largo_Identificacion = 42;
    static constexpr int Inicio_Memoria = 1700;
    static constexpr int Maximo_Imagen = 132000;
    static constexpr uint32_t Fin_Cadena = 0xAAFFFF;
    static constexpr int Largo_Cabecera_Vuelo = 10;
    static constexpr int Ventana_Registro = 19;
    static constexpr int Ranuras_Tabla = 100;
    static constexpr const char* Registro_I_Digifly = "I043639VAR4042IAS4345HDM4648GSP\r\n";
    enum : int { Modelo_Otro = 0, Modelo_Runner = 1, Modelo_Flyer = 2 };

    TProtocoloGraviter();

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Apaga(TPuertoCom& puerto) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual&, TPuertoCom&, TMonitorProc*, bool, TErrorPr&,
                               TEventoGPS*) override
    {
        return false;
    }
    void Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    void Lee_Panel_Control(TPuertoCom& puerto, void*& panel, TEventoGPS* evento, TCancela* cancela) override;
    void Guarda_Panel_Control(TPuertoCom& puerto, void*& panel, TEventoGPS* evento, TCancela* cancela) override;
    bool Edita_Panel_Control(void* panel) override;
    int32_t Baudios_Operacion(TPuertoCom*, int) override { return Baudios; }
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Puede_Identificar() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Poner_Nombre() override { return true; }
    bool Tiene_Panel_Control() override { return true; }
    bool Recibe_Waypoints_con_Track() override { return true; }
    bool Puede_Tiempo_Real() override { return false; }
    bool Puede_Enviar_Tracks() override { return false; }
    bool Puede_Enviar_Waypoints() override { return false; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return false; }
    bool Puede_Borrar_Track() override { return false; }
    bool Puede_Recibir_Rutas() override { return false; }

    // The model kind of an identification's model text.
    static int Tipo_De_Modelo(const DString& modelo);
    // The answer to "V" split into model, serial and pilot; throws errors 4 and 10.
    static void Lee_Identificacion(const std::string& respuesta, DString& modelo, DString& serie, DString& piloto);
    // n bits from bit position b, least significant first within each byte.
    static uint32_t Lee_Bits(const uint8_t* datos, int bit, int n);
    // One packed record from its first byte: its points appended to the track;
    // the whole bytes it used.
    static int Lee_Registro(TEstadoVueloDigifly& e, const uint8_t* registro, TVolGPS& track);
    // A source of flight bytes: up to n of them, "" when none came.
    using TFuenteBytes = std::function<std::string(int n)>;
    // One flight (header and records) from the source into the track. `resto`
    // counts the bytes the source still holds (-1: a port, unbounded).
    static void Lee_Vuelo(const TFuenteBytes& fuente, int resto, TVolGPS& track, TEventoGPS* evento,
                          const TCancela* cancela);
    // The flights of a memory image (the bytes after the end address, trailer
    // included) into the list: one track each with `separados`, else all into the
    // first. Throws errors 14, 15, 17 and 18 and when the chain leaves the image.
    static void Lee_Imagen(uint32_t fin, const std::string& imagen, VectorP<TVolGPS>& tracks, bool separados,
                           TEventoGPS* evento, const TCancela* cancela);
    // A flight summary of the table (18 bytes) as a two-point track; false for an
    // empty slot.
    static bool Lee_Ranura(const uint8_t* ranura, TVolGPS& track);

    int Tipo_Modelo = Modelo_Otro;
    DString Texto_Identificacion;

private:
    void Envia_Texto(TPuertoCom& puerto, const std::string& texto);
    int Lee_Byte(TPuertoCom& puerto, int direccion);
    void Escribe_Byte(TPuertoCom& puerto, int direccion, int valor);
    int Lee_Palabra(TPuertoCom& puerto, int direccion);
    void Escribe_Palabra(TPuertoCom& puerto, int direccion, int valor);
    void Volcado_Memoria(VectorP<TVolGPS>& tracks, TPuertoCom& puerto, bool separados, TEventoGPS* evento,
                         TCancela* cancela);
    void Volcado_Vivo(VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TEventoGPS* evento, TCancela* cancela);
    void Tabla_Vuelos(VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TEventoGPS* evento, TCancela* cancela);
};

// "graviter.dat" of the user folder: "y", the end address (3 bytes, big-endian)
// and the image as received; false when it cannot be written.
bool Graba_Volcado_Graviter(uint32_t fin, const std::string& imagen);
