#pragma once
// TProtocolo_Terminal: the base of the device protocols that talk in lines of text
// over a serial port. The connection only waits for bytes; the line readers keep
// what they received and did not consume in the port (TRscombase::Pendiente), so a
// line split over two reads is completed by the next one; the real-time read
// interprets NMEA sentences into the current GPS data record and feeds and
// forwards the auxiliary ports.

#include "devices/Protocolo.h"
#include "tracks/Interprete_nmea.h"

#include <cstdint>

class TConfigPuerto;

class TProtocolo_Terminal : public TProtocolo {
public:
    TProtocolo_Terminal(const char* nombre_largo, char inicio, int32_t espera_ms, const char* nombre_corto);

    bool ConectaP(TEventoGPS* evento, TPuertoCom& puerto, DString& modelo, TCancela* cancela, int32_t& producto,
                  int codigo, DString& texto2, DString& texto3, DString& extra, bool persistente,
                  TErrorPr& error) override;
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;

    // The next line of a command/response exchange without its line end; the result
    // is the line end's position, -1 when nothing came. Up to `vacias` empty reads
    // are allowed; with `lanza` nothing at all throws a retriable error.
    int Lee_Respuesta(TRscombase& puerto, DString& texto, bool lanza, int vacias, int maximo);
    // Lee_Respuesta without byte limit; a line without "$" is replaced by the next
    // one when `sin_dolar` asks so. "Comm_Register_All" logs every line.
    int Lee_Linea(TRscombase& puerto, DString& texto, bool sin_dolar, bool lanza, int vacias);
    // The next NMEA sentence with its line end; the result is the line end's
    // position, -1 with the error filled when none came (or, without `espera`, when
    // none is complete yet). `ms` is the time the reads took.
    int Lee_Sentencia(TRscombase& puerto, DString& texto, bool espera, int32_t& ms, TErrorPr& error);
    // One sentence into the record with the port's datum; true when the record is
    // complete for this poll.
    bool Interpreta(const char* texto, TDatosGPSActual& r, int& contador, DString& anterior,
                    const TConfigPuerto& config, TErrorPr& error);

    // GLL and WPL permission and the last depth, kept between polls.
    TInterpreteNMEA Interprete;
    char Fin_Linea = '\r';
    int32_t Lineas_Leidas = 0;
    int32_t Lineas_Terminadas = 0;

protected:
    char Inicio() const { return inicio_; }

private:
    int32_t espera_ms_;
    char inicio_;
};
