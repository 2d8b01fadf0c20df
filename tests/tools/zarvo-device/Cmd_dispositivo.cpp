// zarvo-device: the serial ports, the protocol registry and every device operation
// of the facade on port 0.

#include "Entorno_dispositivo.h"

#include "data/Cjto_balizas.h"
#include "data/Ruta.h"
#include "data/Vec_rutas.h"
#include "devices/Header_garmin.h"
#include "devices/Lista_protocolos.h"
#include "devices/Protocolos.h"
#include "platform/serial/Lista_puertos.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using device_runner::TOpciones;

int Ports(const runner::Args& dados)
{
    // Prepara takes its own options out of this copy, so anything left over is an argument the
    // command does not know.
    runner::Args args = dados;
    TOpciones o;
    std::string error;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: ports");
    // The list is refreshed before it is printed, and a failure names the folder that could not be
    // read.
    if (!Lista_Puertos_COMM().Actualiza()) return runner::Fail("cannot read " + Carpeta_Dispositivos());
    for (const TDescPuertoSerie& p : Lista_Puertos_COMM().Puertos())
        std::printf("port\t%d\t%s\t%s\n", p.Numero, p.Ruta().c_str(), p.Descripcion.c_str());
    return 0;
}

// Joins with commas the names of the queries that answer true. A protocol that only identifies and
// admits USB gives "Puede_Identificar,Admite_USB"; one with none gives "-", so the last column is
// not left empty.
DString Capacidades(TProtocolo& p)
{
    // The queries all run while this table is built, and its order is also the order of the
    // printed names.
    const std::pair<const char*, bool> caps[] = {
        {"Puede_Identificar", p.Puede_Identificar()},
        {"Puede_Tiempo_Real", p.Puede_Tiempo_Real()},
        {"Puede_Recibir_Tracks", p.Puede_Recibir_Tracks()},
        {"Puede_Enviar_Tracks", p.Puede_Enviar_Tracks()},
        {"Puede_Enviar_Waypoints", p.Puede_Enviar_Waypoints()},
        {"Puede_Recibir_Waypoints", p.Puede_Recibir_Waypoints(nullptr)},
        {"Puede_Borrar_Track", p.Puede_Borrar_Track()},
        {"Puede_Borrar_Waypoints", p.Puede_Borrar_Waypoints()},
        {"Puede_Borrar_Rutas", p.Puede_Borrar_Rutas()},
        {"Puede_Poner_Nombre", p.Puede_Poner_Nombre()},
        {"Puede_Apagar", p.Puede_Apagar(nullptr)},
        {"Puede_Enviar_Rutas", p.Puede_Enviar_Rutas()},
        {"Puede_Recibir_Rutas", p.Puede_Recibir_Rutas()},
        {"Tiene_Panel_Control", p.Tiene_Panel_Control()},
        {"Puede_Test_Tiempo_Real", p.Puede_Test_Tiempo_Real()},
        {"Puede_Programar_Intervalo", p.Puede_Programar_Intervalo()},
        {"Admite_USB", p.Admite_USB()},
    };
    DString t;
    for (const auto& c : caps)
        if (c.second) t << (t.Es_Vacia() ? "" : ",") << c.first;
    return t.Es_Vacia() ? DString("-") : t;
}

int Protocols(const runner::Args& dados)
{
    runner::Args args = dados;
    TOpciones o;
    std::string error;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: protocols");
    TListaProtocolos& lista = Lista_Protocolos();
    for (int i = 0; i < lista.Num(); i++) {
        TProtocolo& p = *lista.Protocolo(i);
        // The columns are split by tabs because the names may contain blanks. The index is the
        // position in the registry.
        std::printf("protocol\t%d\t%s\t%s\t%s\n", i, p.Nombre_Largo(nullptr).c_str(), p.Nombre_Corto(nullptr).c_str(),
                    Capacidades(p).c_str());
    }
    return 0;
}

// Runs an operation that takes no file: prepares, checks the arguments, reports.
int Operacion(const runner::Args& dados, const char* uso, const std::function<bool()>& ejecuta,
              const std::function<void()>& informa = nullptr)
{
    // The callbacks run only after Prepara has succeeded and no argument is left over, so they can
    // use the facade straight away and need no checks of their own.
    runner::Args args = dados;
    TOpciones o;
    std::string error;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail(std::string("usage: ") + uso);
    // A false answer ends the command here, before any of the report lines is printed.
    if (!ejecuta()) return device_runner::Falla_Operacion();
    // The default nullptr makes an empty function, which this test skips. The command's own lines
    // come before the detection and the result text, so the order of the output is fixed.
    if (informa) informa();
    device_runner::Informa_Deteccion();
    if (!Protocolos().Ultimo_Texto().Es_Vacia()) std::printf("result %s\n", Protocolos().Ultimo_Texto().c_str());
    return 0;
}

// Runs an operation on one file argument.
int Con_Fichero(const runner::Args& dados, const char* uso, const std::function<int(const std::string&)>& ejecuta)
{
    runner::Args args = dados;
    TOpciones o;
    std::string error;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    // One argument must remain once the options are out, and it becomes the file name.
    if (args.size() != 1) return runner::Fail(std::string("usage: ") + uso);
    // The callback returns the exit code itself, unlike the bool of Operacion, because it can fail
    // on the file as well as on the device. No detection or result lines are added here.
    return ejecuta(args[0]);
}

int Identify(const runner::Args& args)
{
    // Shared by both lambdas through references: the first fills it and the second prints it. It
    // outlives them because Operacion calls both before it returns.
    TPeticionIdentidad id;
    return Operacion(args, "identify", [&] { return Protocolos().Identifica_GPS(id); }, [&] {
        std::printf("model %s\nserial %s\nsecond %s\nextra %s\nproduct %d\nbaud %d\n", id.Modelo.c_str(),
                    id.Texto3.c_str(), id.Texto2.c_str(), id.Extra.c_str(), id.Producto, id.Baudios);
    });
}

int Download_Waypoints(const runner::Args& args)
{
    return Con_Fichero(args, "download-waypoints OUT", [](const std::string& salida) {
        TBalizas balizas(nullptr);
        // The output file is written only after the whole transfer has succeeded, so a failed one
        // does not touch it.
        if (!Protocolos().Recibe_Waypoints(balizas)) return device_runner::Falla_Operacion();
        DString error;
        if (!balizas.Guarda_Como(TStringNomFitx(salida.c_str()), error, nullptr)) return runner::Fail(error.Std());
        std::printf("waypoints %d\n", balizas.Num_Balizas());
        return 0;
    });
}

int Download_Routes(const runner::Args& args)
{
    return Con_Fichero(args, "download-routes OUT", [](const std::string& salida) {
        TVecRutas rutas;
        if (!Protocolos().Recibe_Rutas(rutas)) return device_runner::Falla_Operacion();
        // Each route goes to a file of its own, named from the given path and its index. The first
        // save that fails ends the command, and the files already written stay. With no routes
        // nothing is saved and "routes 0" is still a success.
        for (int i = 0; i < rutas.Num(); i++) {
            DString error;
            if (!rutas.Ruta(i).Guarda_Como(device_runner::Nombre_Enesimo(salida, i), error, nullptr)) return runner::Fail(error.Std());
        }
        std::printf("routes %d\n", rutas.Num());
        return 0;
    });
}

int Download_Tracks(const runner::Args& args)
{
    return Con_Fichero(args, "download-tracks [--track N] OUT", [](const std::string& salida) {
        VectorP<TVolGPS> tracks(4, 4, true);
        // Two ways of filling the same vector: through the frame when its option is set, or
        // straight through the facade. Saving and counting below do not depend on which was used.
        // The frame way reports a plain text of its own instead of going through Falla_Operacion.
        if (device_runner::Opciones().frame) {
            if (!device_runner::Descarga_En_Frame(tracks)) return runner::Fail("the download failed");
        } else if (!Protocolos().Recibe_Tracks(tracks, 1)) {
            return device_runner::Falla_Operacion();
        }
        int puntos = 0;
        for (int i = 0; i < tracks.Num(); i++) {
            DString error;
            if (!tracks.Elem(i).Guarda_Como(device_runner::Nombre_Enesimo(salida, i), error, nullptr)) return runner::Fail(error.Std());
            // Adds up the points of all the tracks: 120, 80 and 0 points print "tracks 3 points
            // 200".
            puntos += tracks.Elem(i).Puntos.Num();
        }
        std::printf("tracks %d points %d\n", tracks.Num(), puntos);
        return 0;
    });
}

int Upload_Waypoints(const runner::Args& args)
{
    return Con_Fichero(args, "upload-waypoints IN", [](const std::string& entrada) {
        TBalizas balizas(nullptr);
        std::string error;
        // The file is read before anything is sent, so an unreadable one ends the command without
        // starting the transfer.
        if (!device_runner::Abre(balizas, entrada, error)) return runner::Fail(error);
        if (!Protocolos().Envia_Waypoints(balizas, 0)) return device_runner::Falla_Operacion();
        std::printf("waypoints %d\n", balizas.Num_Balizas());
        return 0;
    });
}

int Upload_Routes(const runner::Args& args)
{
    return Con_Fichero(args, "upload-routes IN", [](const std::string& entrada) {
        TRuta ruta(nullptr);
        std::string error;
        if (!device_runner::Abre(ruta, entrada, error)) return runner::Fail(error);
        if (!Protocolos().Envia_Ruta(ruta)) return device_runner::Falla_Operacion();
        // The number is fixed because one file is loaded into one route.
        std::printf("routes 1\n");
        return 0;
    });
}

// --as active|saved|course: how a Garmin receiver is to keep the uploaded tracks.
bool Modo_Envio(runner::Args& args, std::string& error)
{
    std::string modo;
    if (!runner::Saca_Opcion(args, "--as", modo, error)) return false;
    // Without the option the mode of the protocol is left as it is.
    if (modo.empty()) return true;
    // A negative value marks an unknown word, so the three Envio_ constants have to stay at zero
    // or above.
    const int valor = modo == "active" ? TProtocoloGarmin::Envio_Activo
                      : modo == "saved" ? TProtocoloGarmin::Envio_Guardado
                      : modo == "course" ? TProtocoloGarmin::Envio_Curso
                                         : -1;
    if (valor < 0) {
        error = "bad --as: " + modo;
        return false;
    }
    // This runs before the Prepara inside Con_Fichero, so the registry has to be initialised here
    // for the search to find its protocols.
    Lista_Protocolos().Inicializa();
    const int i = Lista_Protocolos().Busca_Protocolo("Garmin");
    // The mode is set on the registry's own object, since no mode is passed to the upload call.
    // The cast yields null for another class or a null pointer, and then nothing is set.
    if (auto* g = dynamic_cast<TProtocoloGarmin*>(Lista_Protocolos().Protocolo(i))) g->Modo_Forzado = valor;
    return true;
}

int Upload_Tracks(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    // The option and its value come out first, because Con_Fichero accepts a single leftover
    // argument.
    if (!Modo_Envio(args, error)) return runner::Fail(error);
    return Con_Fichero(args, "upload-tracks [--as active|saved|course] IN", [](const std::string& entrada) {
        // The pointer is kept beside the vector: the file is loaded through it, and the point
        // count is read from it after sending.
        auto* track = new TVolGPS(nullptr);
        VectorP<TVolGPS> tracks(1, 1, true);
        tracks.Inserta(track);
        std::string error;
        if (!device_runner::Abre(*track, entrada, error)) return runner::Fail(error);
        if (!Protocolos().Envia_Tracks(tracks)) return device_runner::Falla_Operacion();
        std::printf("tracks 1 points %d\n", track->Puntos.Num());
        return 0;
    });
}

int Time(const runner::Args& args)
{
    return Operacion(args, "time", [] {
        // The clock is read inside the lambda, after the preparation, so the time sent is not
        // older by what the set-up took.
        TTempsUTC ahora;
        ahora.Ahora();
        return Protocolos().Envia_Fecha(ahora);
    });
}

int Position(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string cuenta, error;
    if (!runner::Saca_Opcion(args, "--count", cuenta, error)) return runner::Fail(error);
    // Without a count this is a plain facade operation. With one, the steps are spelled out below
    // because Lee_Posiciones returns an exit code and not the bool that Operacion expects.
    if (cuenta.empty()) return Operacion(args, "position", [] { return Protocolos().Espera_Satelites(0); });
    TOpciones o;
    if (!device_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: position [--count N]");
    return device_runner::Lee_Posiciones(std::atoi(cuenta.c_str()));
}

int Read(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string cuenta, error;
    TOpciones o;
    // Either step leaves its reason in error, and the second is skipped when the first fails.
    if (!runner::Saca_Opcion(args, "--fixes", cuenta, error) || !device_runner::Prepara(args, o, error))
        return runner::Fail(error);
    // Here the count is required, while "position" gives its absence a meaning of its own.
    if (cuenta.empty() || !args.empty()) return runner::Fail("usage: read --fixes N");
    // The extra true is what sets this call apart from the one in Position.
    return device_runner::Lee_Posiciones(std::atoi(cuenta.c_str()), true);
}

int Power_Off(const runner::Args& args)
{
    return Operacion(args, "power-off", [] { return Protocolos().Apaga_GPS(); });
}

int Test_Realtime(const runner::Args& args)
{
    return Operacion(args, "test-realtime", [] { return Protocolos().Test_Tiempo_Real(); });
}

// A macro and not a constant, so that the compiler can join it to the string literals written
// after it, as in OPCIONES " OUT".
#define OPCIONES \
    "[--port PATH|CODE] [--protocol NAME] [--usb-disk FOLDER] [--plugin SO] [--baud N] [--events] [--dialog] [--frame] " \
    "[--set S/K=V]"
// The first string is the word typed on the command line and the second its help text. The
// variable names only have to differ within the namespace; construction follows the order of these
// rows, so c14 comes before c13.
runner::Runner_Command c1("ports", "  (port CODE PATH DESCRIPTION per listed port)", Ports);
runner::Runner_Command c2("protocols", "  (protocol INDEX LONG SHORT CAPS)", Protocols);
runner::Runner_Command c3("identify", OPCIONES, Identify);
runner::Runner_Command c4("download-waypoints", OPCIONES " OUT", Download_Waypoints);
runner::Runner_Command c5("download-routes", OPCIONES " OUT", Download_Routes);
runner::Runner_Command c6("download-tracks", OPCIONES " [--track N] OUT", Download_Tracks);
runner::Runner_Command c7("upload-waypoints", OPCIONES " IN", Upload_Waypoints);
runner::Runner_Command c8("upload-routes", OPCIONES " IN", Upload_Routes);
runner::Runner_Command c9("upload-tracks", OPCIONES " [--as active|saved|course] IN", Upload_Tracks);
runner::Runner_Command c10("time", OPCIONES, Time);
runner::Runner_Command c11("position", OPCIONES " [--count N]  (N fixes: fix LAT LON TIME)", Position);
runner::Runner_Command c12("power-off", OPCIONES, Power_Off);
runner::Runner_Command c14("read", OPCIONES " --fixes N  (fix UTC LAT LON ALT SPEED COURSE SATS)", Read);
runner::Runner_Command c13("test-realtime", OPCIONES, Test_Realtime);

} // namespace
