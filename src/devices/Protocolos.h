#pragma once
// TProtocolos: the facade that runs device operations by code behind the wait
// dialog, on the user-interface thread. The dialog comes from the forms, which
// install it as the executor; without one the worker runs to its end unseen.

#include "devices/Thread_comm.h"

class TBalizas;
class TRuta;
class TVecRutas;
class TVolGPS;

class TProtocolos {
public:
    // Shows the wait for the worker, starts it and returns once it ended: true when
    // the operation succeeded.
    using TEjecutor = bool (*)(TThreadComm& worker);
    static void Instala_Ejecutor(TEjecutor ejecutor);

    bool Ejecuta(int codigo, void* peticion, int indice_puerto);

    bool Envia_Waypoints(TBalizas& balizas, int indice_puerto);
    bool Recibe_Tracks(VectorP<TVolGPS>& tracks, uint8_t flag);
    bool Envia_Tracks(VectorP<TVolGPS>& tracks);
    bool Identifica_GPS(DString& modelo, DString& texto2, DString& texto3, DString& extra);
    bool Identifica_GPS(TPeticionIdentidad& identidad) { return Ejecuta(Op_Identifica, &identidad, 0); }
    bool Recibe_Waypoints(TBalizas& balizas);
    bool Envia_Ruta(TRuta& ruta);
    bool Recibe_Rutas(TVecRutas& rutas);
    bool Test_Tiempo_Real();
    bool Pon_Nombre_GPS(const DString& nombre);
    bool Borra_Track();
    bool Apaga_GPS();
    bool Programa_Intervalo(int32_t valor);
    // Runs code 14 only when the port's protocol waits for a position first.
    bool Espera_Satelites(int indice_puerto);
    bool Envia_Almanak(TElementoGPS* almanak);
    bool Recibe_Almanak(TElementoGPS* almanak);
    bool Envia_Fecha(const TTempsUTC& fecha);
    bool Borra_Waypoints();
    bool Borra_Rutas();
    void Panel_Control();

    bool Puede_Poner_Nombre() const;
    bool Puede_Borrar_Track() const;
    bool Puede_Borrar_Waypoints() const;
    bool Puede_Borrar_Rutas() const;
    void Mensajes_No_Tratados(DString& texto) const;
    void Ultimos_Mensajes(DString& texto) const;

    // The failure or result text of the last operation.
    const DString& Ultimo_Texto() const { return ultimo_texto_; }

private:
    DString ultimo_texto_;
};

TProtocolos& Protocolos();
