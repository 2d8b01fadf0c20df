/*
 * Runs device operations for the user interface: each call becomes an operation code, an untyped
 * request pointer and a port index, handed to a fresh TThreadComm in Ejecuta. The installed
 * executor, or the plain start-and-wait without one, drives the worker; afterwards its final text
 * is kept and a port found by a scan is saved. Requests may point to locals of the calling method
 * because Ejecuta returns only after the worker has ended. The capability and message queries
 * start no worker and ask the current protocol directly.
 */
#include "devices/Protocolos.h"

#include "app/settings/Config.h"
#include "devices/Lista_protocolos.h"
#include "platform/serial/Lista_puertos.h"
#include "tracks/Vol_gps.h"

namespace {

TProtocolos::TEjecutor ejecutor = nullptr;

// Without a dialog: the worker runs on its own and reports nowhere.
bool Ejecuta_Sin_Dialogo(TThreadComm& worker)
{
    // With a null event the worker posts nothing, and Elige_Track returns -1 (all tracks) instead
    // of waiting for a choice that nobody could make.
    worker.Pon_Evento(nullptr);
    worker.Arranca_Thread();
    worker.Espera_Fin();
    return worker.Exito();
}

// The port a scan connected on becomes the remembered one of its settings, written
// here on the user-interface thread once the worker has ended.
void Recuerda_Puerto(const TThreadComm& worker, TPuertoCom& puerto)
{
    const int32_t encontrado = puerto.Puerto_Encontrado;
    // A negative port means that no scan found one, so the settings stay untouched.
    if (encontrado < 0 || !ConfigGPS || !ConfigGPS->Puertos.Existe(worker.Indice_Puerto())) return;
    TConfigPuerto& config = ConfigGPS->Puertos.Puerto(worker.Indice_Puerto());
    config.Ultimo_Puerto_Auto = encontrado;
    // An empty path is stored too, so that the path of an earlier device does not stay beside the
    // new port.
    config.Ruta_Dispositivo = puerto.Ruta().empty() ? DString() : DString(puerto.Ruta().c_str());
    ConfigGPS->Puertos.Guarda();
}

TProtocolo* Actual()
{
    return Lista_Protocolos().Protocolo_Actual();
}

} // namespace

void TProtocolos::Instala_Ejecutor(TEjecutor nuevo)
{
    ejecutor = nuevo;
}

bool TProtocolos::Ejecuta(int codigo, void* peticion, int indice_puerto)
{
    TThreadComm worker(nullptr, codigo, peticion, indice_puerto);
    // This must be set before the executor starts the worker, which reads it once the operation is
    // over.
    if (ConfigGPS) worker.Apagar = ConfigGPS->Shutdown_GPS_at_end.Valor() ? 1 : 0;
    const bool ok = (ejecutor ? ejecutor : Ejecuta_Sin_Dialogo)(worker);
    // The executor's return is not relied on: the final text is a plain string written by the
    // worker, so it is read only after the thread has ended.
    worker.Espera_Fin();
    ultimo_texto_ = worker.Texto_Final();
    Recuerda_Puerto(worker, worker.Puerto());
    return ok;
}

bool TProtocolos::Envia_Waypoints(TBalizas& balizas, int indice_puerto)
{
    return Ejecuta(Op_Envia_Waypoints, &balizas, indice_puerto);
}

bool TProtocolos::Recibe_Tracks(VectorP<TVolGPS>& tracks, uint8_t flag)
{
    if (tracks.Num() == 0) tracks.Inserta(new TVolGPS(nullptr));
    TPeticionTracks peticion{&tracks, flag};
    return Ejecuta(Op_Recibe_Tracks, &peticion, 0);
}

bool TProtocolos::Envia_Tracks(VectorP<TVolGPS>& tracks)
{
    return Ejecuta(Op_Envia_Tracks, &tracks, 0);
}

bool TProtocolos::Identifica_GPS(DString& modelo, DString& texto2, DString& texto3, DString& extra)
{
    TPeticionIdentidad id;
    const bool ok = Ejecuta(Op_Identifica, &id, 0);
    // The texts are copied on failure as well; if the connection never came about, the caller's
    // strings become empty.
    modelo = id.Modelo;
    texto2 = id.Texto2;
    texto3 = id.Texto3;
    extra = id.Extra;
    return ok;
}

bool TProtocolos::Recibe_Waypoints(TBalizas& balizas) { return Ejecuta(Op_Recibe_Waypoints, &balizas, 0); }
bool TProtocolos::Envia_Ruta(TRuta& ruta) { return Ejecuta(Op_Envia_Ruta, &ruta, 0); }
bool TProtocolos::Recibe_Rutas(TVecRutas& rutas) { return Ejecuta(Op_Recibe_Rutas, &rutas, 0); }
bool TProtocolos::Test_Tiempo_Real() { return Ejecuta(Op_Test_Tiempo_Real, nullptr, 0); }

bool TProtocolos::Pon_Nombre_GPS(const DString& nombre)
{
    DString copia = nombre;
    return Ejecuta(Op_Pon_Nombre, &copia, 0);
}

bool TProtocolos::Borra_Track() { return Ejecuta(Op_Borra_Track, nullptr, 0); }
bool TProtocolos::Apaga_GPS() { return Ejecuta(Op_Apaga, nullptr, 0); }

bool TProtocolos::Programa_Intervalo(int32_t valor)
{
    // The number itself travels in the pointer: 5 becomes the pointer value 5, which the worker
    // casts back and must not dereference.
    return Ejecuta(Op_Programa_Intervalo, reinterpret_cast<void*>(intptr_t(valor)), 0);
}

bool TProtocolos::Espera_Satelites(int indice_puerto)
{
    TProtocolo* p = Lista_Protocolos().Protocolo_Puerto(indice_puerto);
    // No protocol, or one that needs no position first, counts as success without connecting.
    if (!p || !p->Espera_Posicion()) return true;
    return Ejecuta(Op_Espera_Satelites, nullptr, indice_puerto);
}

bool TProtocolos::Envia_Almanak(TElementoGPS* almanak) { return Ejecuta(Op_Envia_Almanak, almanak, 0); }
bool TProtocolos::Recibe_Almanak(TElementoGPS* almanak) { return Ejecuta(Op_Recibe_Almanak, almanak, 0); }

bool TProtocolos::Envia_Fecha(const TTempsUTC& fecha)
{
    TTempsUTC copia = fecha;
    return Ejecuta(Op_Envia_Fecha, &copia, 0);
}

bool TProtocolos::Borra_Waypoints() { return Ejecuta(Op_Borra_Waypoints, nullptr, 0); }
bool TProtocolos::Borra_Rutas() { return Ejecuta(Op_Borra_Rutas, nullptr, 0); }

void TProtocolos::Panel_Control()
{
    void* panel = nullptr;
    if (!Ejecuta(Op_Lee_Panel, &panel, 0)) return;
    TProtocolo* p = Actual();
    // The pointer filled by the first operation goes through the editor to the second one, which
    // opens its own connection; a refused edit writes nothing to the device.
    if (p && p->Edita_Panel_Control(panel)) Ejecuta(Op_Guarda_Panel, &panel, 0);
}

bool TProtocolos::Puede_Poner_Nombre() const { return Actual() && Actual()->Puede_Poner_Nombre(); }
bool TProtocolos::Puede_Borrar_Track() const { return Actual() && Actual()->Puede_Borrar_Track(); }
bool TProtocolos::Puede_Borrar_Waypoints() const { return Actual() && Actual()->Puede_Borrar_Waypoints(); }
bool TProtocolos::Puede_Borrar_Rutas() const { return Actual() && Actual()->Puede_Borrar_Rutas(); }

void TProtocolos::Mensajes_No_Tratados(DString& texto) const
{
    texto = Actual() ? Actual()->Mensajes_No_Tratados() : DString();
}

void TProtocolos::Ultimos_Mensajes(DString& texto) const
{
    texto = Actual() ? Actual()->Ultimos_Mensajes() : DString();
}

TProtocolos& Protocolos()
{
    static TProtocolos facade;
    return facade;
}
