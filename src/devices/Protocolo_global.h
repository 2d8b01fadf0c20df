#pragma once
// TProtocoloGlobal: "Auto-Detect". For each connection it tries a list of candidate
// protocols on the port until one identifies the device, remembers which one
// answered (per port, and in the setting "Last_Autodetect_Protocol"), and hands
// every operation of that port to it.

#include "devices/Protocolo.h"

// Makes a new object of a candidate protocol.
using TFabricaCandidato = TProtocolo* (*)();
// Installs the maker of the candidate of that long name; a candidate without one
// is tried as a device that never answers.
void Registra_Candidato(const char* nombre, TFabricaCandidato fabrica);

class TProtocoloGlobal : public TProtocolo {
public:
    TProtocoloGlobal();

    // The candidates' long names for an operation code, in the order tried.
    static std::vector<const char*> Nombres_Candidatos(int codigo);
    // Refills the candidate list for the operation code.
    void Construye_Candidatos(int codigo);
    // The candidate the port follows, null when the list has none.
    TProtocolo* Candidato(TPuertoCom* puerto) const;
    int Num_Candidatos() const { return candidatos_.Num(); }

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
    bool Pregunta_Datos_Actual(TVecDatosGPSActual& datos, TPuertoCom& puerto, TMonitorProc* monitor,
                               bool persistente, TErrorPr& error, TEventoGPS* evento) override;
    void Apaga(TPuertoCom& puerto) override;
    void Pon_Nombre_GPS(const char* nombre, TPuertoCom& puerto) override;
    void Borra_Track(TPuertoCom& puerto) override;
    void Programa_Intervalo(TPuertoCom& puerto, int32_t intervalo) override;
    void Envia_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela) override;
    void Recibe_Almanak(TEventoGPS* evento, TPuertoCom& puerto, TElementoGPS* almanak, uint8_t cancela) override;
    void Envia_Fecha(TPuertoCom& puerto, const TTempsUTC& fecha) override;
    // Always as generic NMEA, whatever was detected.
    bool Envia_Punto(TPuertoCom& puerto, const TDatosGPSActual& dato, uint8_t opcion) override;
    void Lista_Tracks(TPuertoCom& puerto, TVectorTracksDisp& lista) override;
    void Extras_Puerto(bool& datum, bool& altura_elipsoidal) override;
    int32_t Baudios_Operacion(TPuertoCom* puerto, int codigo) override;
    bool Puede_Identificar() override { return true; }
    bool Puede_Tiempo_Real() override { return true; }
    bool Puede_Recibir_Tracks() override { return true; }
    bool Puede_Enviar_Tracks() override { return true; }
    bool Puede_Enviar_Waypoints() override { return true; }
    bool Puede_Recibir_Waypoints(TPuertoCom* puerto) override;
    bool Puede_Apagar(TPuertoCom* puerto) override;
    bool Puede_Enviar_Rutas() override { return true; }
    bool Puede_Recibir_Rutas() override { return true; }
    bool Recibe_Waypoints_con_Track() override { return true; }
    void Lista_Baudios(Vector<int32_t>&, int32_t&, DString&) override {}
    bool Texto_Ayuda(TPuertoCom* puerto, int codigo, DString& texto) override;
    DString Nombre_Largo(TPuertoCom* puerto) override;
    DString Nombre_Corto(TPuertoCom* puerto) override;
    bool Admite_USB() override { return true; }
    DString Nombre_Corto_Fijo() override { return detectado_; }

    // The long name of the candidate that answered last, empty until one did.
    const DString& Largo_Detectado() const { return largo_detectado_; }

private:
    // The port's candidate; a broken invariant when there is none.
    TProtocolo& Actual(TPuertoCom& puerto) const;
    // The candidate's answer to the question, or the answer without a candidate.
    template <class R, class F> R Del_Candidato(TPuertoCom* puerto, R sin_candidato, F pregunta) const;

    VectorP<TProtocolo> candidatos_{10, 10, true};
    DString detectado_{"Auto"};
    DString largo_detectado_;
};
