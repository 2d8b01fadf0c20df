#pragma once
// The Aircotec flight instruments. TProtocoloTOP (TOP Navigator) sends a flight as
// text lines, one point a second, told apart by their length; TProtocoloTOP_Rapido
// (the PWC firmware) and TProtocoloAircotec_XC_MXP (XC Trainer) send a counted dump
// after a one-line header. All three exchange waypoints and one route as binary
// "@@WP" messages, each acknowledged with "@@OK".

#include "devices/Protocolo_terminal.h"
#include "tracks/Vol_gps.h"

#include <string>

class TBaliza;

// What a track download keeps between its lines.
struct TDescargaTOP {
    TVolGPS* Track = nullptr;
    int Datum = 0;
    TTempsUTC Hora;
    TTempsUTC Inicio;
    TTempsUTC Fin;
    int Paquetes = 0;
    // The number and length of the last fast packet read (-1: none yet).
    int Ultimo_Paquete = -1;
    int Largo_Paquete = -1;
};

// A waypoint as a @@WP message carries it.
struct TBalizaTOP {
    DString Nombre;
    double Latitud = 0, Longitud = 0;
};

class TProtocoloTOP : public TProtocolo_Terminal {
public:
    static constexpr int Largo_Baliza = 31;
    static constexpr const char* Registro_I_TOP = "I073639VAR4042IAS4345HDT4648GSP4951WDI5254WVE5557TMP";

    explicit TProtocoloTOP(const char* nombre = "Aircotec TOP Navigator TNCOM");

    void Identifica(TEventoGPS* evento, DString& modelo, TPuertoCom& puerto, int32_t& producto, TCancela* cancela,
                    bool persistente, DString& texto2, DString& texto3, DString& extra, int codigo) override;
    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Envia_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Waypoints(TEventoGPS* evento, TBalizas& balizas, TPuertoCom& puerto, TCancela* cancela) override;
    void Envia_Ruta(TEventoGPS* evento, TRuta& ruta, TPuertoCom& puerto, TCancela* cancela) override;
    void Recibe_Rutas(TEventoGPS* evento, TVecRutas& rutas, TPuertoCom& puerto, TCancela* cancela) override;
    void Apaga(TPuertoCom& puerto) override;
    int32_t Baudios_Operacion(TPuertoCom* puerto, int codigo) override;
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;
    bool Puede_Identificar() override { return false; }
    bool Puede_Tiempo_Real() override { return false; }
    bool Puede_Enviar_Tracks() override { return false; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Waypoints() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom*) override { return true; }
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Recibe_Waypoints_con_Track() override { return false; }

    // A field of upper-case hex digits, sign-extended from its first digit; unsigned
    // ones never turn negative. Characters past the text's end count as "0".
    static int32_t Valor_Hex(const std::string& texto, size_t inicio, size_t largo, bool sin_signo = false);
    // Two decimal digits; years 80 to 99 are 19xx, the others 20xx.
    static int Anyo_Dos_Cifras(int valor);
    static uint8_t Checksum_XOR(const char* bytes, int n);
    // The index of the instrument's datum number in the catalogue (0, the instrument's
    // default, is WGS 84); -1 when none.
    static int Datum_Aparato(int numero);

    // The slow dump's packets, by the line's length after its leading LF: header
    // (78), time and wind (14), position (30). Each throws a retriable error.
    void Lee_Cabecera_Track(const std::string& linea, TDescargaTOP& d) const;
    static void Lee_Paquete_Hora_Viento(const std::string& linea, TDescargaTOP& d);
    static void Lee_Paquete_Posicion(const std::string& linea, TDescargaTOP& d);

    // The 31 bytes of a waypoint's @@WP message.
    static std::string Mensaje_Baliza(const TBaliza& baliza);
    // A received @@WP message (31 bytes from "@@WP"); throws when its checksum or its
    // coordinates are wrong.
    static TBalizaTOP Lee_Mensaje_Baliza(const std::string& mensaje);

protected:
    // A line of the instrument without its CR; the count the dump tells packets by.
    int Lee_Linea_TOP(TPuertoCom& puerto, std::string& linea, bool lanza, int vacias);
    void Pon_Aparato(TVolGPS& track, const std::string& version, int serie) const;

private:
    // The next @@WP message collected by length; false when the line fell silent.
    bool Lee_Baliza(TPuertoCom& puerto, TBalizaTOP& baliza, TCancela* cancela, int vacias);
    void Envia_Baliza(TEventoGPS* evento, TPuertoCom& puerto, const std::string& mensaje, TCancela* cancela,
                      const char* detalle);
    void Envia_Balizas(TEventoGPS* evento, const TBalizasBase& balizas, TPuertoCom& puerto, TCancela* cancela);
};

class TProtocoloTOP_Rapido : public TProtocoloTOP {
public:
    TProtocoloTOP_Rapido();

    void Recibe_Tracks(TEventoGPS* evento, VectorP<TVolGPS>& tracks, TPuertoCom& puerto, TCancela* cancela,
                       uint8_t flag, int32_t track) override;
    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;

    // The header line: start time, datum and the number of packets that follow.
    void Lee_Cabecera_Rapida(const std::string& linea, TDescargaTOP& d) const;
    // One point packet (after its leading LF): short ones 10 s apart, long ones
    // timed from the start by their own offset. Packets carry no checksum: fields
    // that are no hex digits, a number that does not grow, a length other than the
    // first packet's, or a point no flight has make the dump a damaged one.
    static void Lee_Paquete_Rapido(const std::string& linea, TDescargaTOP& d);

protected:
    TProtocoloTOP_Rapido(const char* nombre, bool xc);
    bool XC = false;
};

class TProtocoloAircotec_XC_MXP : public TProtocoloTOP_Rapido {
public:
    TProtocoloAircotec_XC_MXP();

    void Lista_Baudios(Vector<int32_t>& baudios, int32_t& defecto, DString& comentario) override;
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;
};
