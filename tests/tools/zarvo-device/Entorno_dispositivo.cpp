/*
 * Turns the common command-line options into a ready device environment and runs device operations
 * without windows. Prepara takes the options out, loads the settings, creates the Qt application,
 * fills the protocol registry and last of all writes port 0; later steps rely on earlier ones. The
 * options are also kept in opciones_run, where the executor finds them. Without --dialog or
 * --frame, operations run through Ejecuta_Consola, in which a worker thread posts messages to a
 * local event loop until it reports the end.
 */
#include "Entorno_dispositivo.h"

#include "Entorno_ajustes.h"
#include "Protocolo_prueba.h"
#include "app/settings/Config.h"
#include "devices/Instala_dispositivos.h"
#include "devices/Lista_protocolos.h"
#include "devices/Protocolos.h"
#include "devices/forms/Instala_devices_forms.h"
#include "devices/protocols/Instala_protocolos.h"
#include "devices/protocols/Protocolo_magellan.h"
#include "maps/raster/Lista_plugins.h"
#include "platform/ui/Aplicacion_ui.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <csignal>

#include <cstdio>
#include <cstdlib>

namespace device_runner {

namespace {

// Copied here by Prepara because Ejecuta_Consola is installed as a callback and receives nothing
// but the worker.
TOpciones opciones_run;
// SIGINT asks the running operation to stop, as Cancel does.
std::atomic<bool> interrumpido{false};

void Al_Interrumpir(int)
{
    // A signal handler may do very little, so it only raises the flag; the timer in
    // Ejecuta_Consola does the cancelling. The flag is not lowered again, so it also holds for
    // later operations of the same run.
    interrumpido = true;
}

// The console side of an operation: prints the posted messages, answers the track
// choice with --track and runs the questions; the loop ends with 5685 or 5686.
bool Ejecuta_Consola(TThreadComm& worker)
{
    QEventLoop bucle;
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        const DString* texto = m.Carga<DString>();
        if (opciones_run.eventos)
            std::printf("event %u %ld %ld %s\n", m.numero, long(m.param1), long(m.param2), texto ? texto->c_str() : "");
        // param1 carries the address of the worker's answer variable, which is filled in before
        // the handler returns. Without --track the answer is -1.
        if (m.numero == Msg_GPS_Elige_Track) *reinterpret_cast<TRespuestaTrack*>(m.param1) = opciones_run.track;
        if (m.numero == Msg_GPS_Pregunta)
            if (auto* p = m.Carga<TPreguntaCompartida>()) (*p)->Responde();
        if (m.numero == Msg_GPS_No_Conectado || m.numero == Msg_GPS_Fin) bucle.quit();
    });
    TEventoGPSVentana evento(&receptor);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (interrumpido) worker.Cancela();
    });
    // Looks at the flag every 50 ms inside the event loop, so Cancela is called from normal code
    // and not from the signal handler.
    vigia.start(50);
    std::signal(SIGINT, Al_Interrumpir);
    // Set before the thread starts, so that its first message already has a receiver.
    worker.Pon_Evento(&evento);
    worker.Arranca_Thread();
    bucle.exec();
    // The end message can arrive while the thread is still finishing. Waiting makes Exito final
    // and keeps the thread from using evento and receptor after they are destroyed.
    worker.Espera_Fin();
    std::fflush(stdout);
    return worker.Exito();
}

// Port 0 from --port (a code, or a device path), --protocol and --baud.
bool Pon_Puerto(const std::string& puerto, const std::string& protocolo, const std::string& baudios,
                std::string& error)
{
    TConfigPuerto& c = ConfigGPS->Puertos.Puerto(0);
    if (!puerto.empty()) {
        // A leading slash marks a device path, which is stored with port code 0; anything else
        // must be a number.
        if (puerto[0] == '/') {
            c.Puerto = 0;
            c.Ruta_Dispositivo = puerto.c_str();
        } else {
            double v = 0;
            if (!runner::Lee_Numero(puerto, v)) {
                error = "bad --port: " + puerto;
                return false;
            }
            c.Puerto = int32_t(v);
            // A scan keeps the device it remembers.
            if (c.Puerto != Puerto_Auto) c.Ruta_Dispositivo = "";
        }
    }
    // Without --protocol the test protocol is used, whereas a missing --port or --baud keeps the
    // stored value.
    c.Nombre_Protocolo = protocolo.empty() ? "Stub line" : protocolo.c_str();
    if (!baudios.empty()) {
        double v = 0;
        if (!runner::Lee_Numero(baudios, v)) {
            error = "bad --baud: " + baudios;
            return false;
        }
        c.Baudios = int32_t(v);
    }
    ConfigGPS->Puertos.Guarda();
    return true;
}

bool Saca_Flag(runner::Args& args, const char* flag)
{
    for (auto i = args.begin(); i != args.end(); ++i)
        if (*i == flag) {
            // erase invalidates the iterator, so the search ends here; a repeated flag stays in
            // the list.
            args.erase(i);
            return true;
        }
    return false;
}

} // namespace

bool Prepara(runner::Args& args, TOpciones& opciones, std::string& error)
{
    std::string puerto, protocolo, baudios, track, disco, plugin;
    if (!runner::Saca_Opcion(args, "--port", puerto, error) || !runner::Saca_Opcion(args, "--protocol", protocolo, error) ||
        !runner::Saca_Opcion(args, "--baud", baudios, error) || !runner::Saca_Opcion(args, "--track", track, error) ||
        !runner::Saca_Opcion(args, "--usb-disk", disco, error) || !runner::Saca_Opcion(args, "--plugin", plugin, error))
        return false;
    // A Magellan USB disk: the folder is the only mounted volume, reached through
    // the USB pseudo-port.
    if (!disco.empty()) {
        TProtocoloMagellan::Pon_Volumenes({disco});
        // Replaces whatever --port gave.
        puerto = std::to_string(Puerto_USB);
    }
    opciones.eventos = Saca_Flag(args, "--events");
    opciones.dialogo = Saca_Flag(args, "--dialog");
    opciones.frame = Saca_Flag(args, "--frame");
    if (!track.empty()) opciones.track = std::atoi(track.c_str());
    // Runs after the device options are out of the list, and before Pon_Puerto needs ConfigGPS.
    if (!runner::Prepara_Ajustes(args, error)) return false;
    opciones_run = opciones;
    // Qt keeps references to argc and argv for the life of the application, so they must be static
    // and not locals.
    static int argc = 1;
    static char nombre[] = "zarvo-device";
    static char* argv[] = {nombre, nullptr};
    if (opciones.dialogo || opciones.frame) {
        ui::Crea_Aplicacion(argc, argv);
        Instala_Devices_Forms();
    } else {
        static QCoreApplication app(argc, argv);
        TProtocolos::Instala_Ejecutor(Ejecuta_Consola);
    }
    // A plug-in loaded before the registry fills adds its GPS protocols to it.
    if (!plugin.empty()) {
        DString e;
        if (ListaMapasPlugIn().Carga_PlugIn(plugin.c_str(), e) < 0) {
            error = e.Std();
            return false;
        }
    }
    Instala_Protocolos_Dispositivos();
    Instala_Dispositivos();
    // Added only when the registry has no protocol of that name, which avoids a second entry.
    if (Lista_Protocolos().Busca_Protocolo("Stub line") < 0) Lista_Protocolos().Anyade(new TProtocoloPrueba);
    return Pon_Puerto(puerto, protocolo, baudios, error);
}

const TOpciones& Opciones()
{
    return opciones_run;
}

TStringNomFitx Nombre_Enesimo(const std::string& salida, int i)
{
    if (i == 0) return TStringNomFitx(salida.c_str());
    // The number goes before the last dot: for "out.igc", i = 1 gives "out_2.igc"; "out" without
    // extension gives "out_2".
    const size_t punto = salida.rfind('.');
    const std::string base = punto == std::string::npos ? salida : salida.substr(0, punto);
    const std::string ext = punto == std::string::npos ? "" : salida.substr(punto);
    return TStringNomFitx((base + "_" + std::to_string(i + 1) + ext).c_str());
}

int Falla_Operacion()
{
    const DString& t = Protocolos().Ultimo_Texto();
    return runner::Fail(t.Es_Vacia() ? "the operation failed" : t.c_str());
}

} // namespace device_runner
