// zarvo-rt: the real-time units on real input. `read` and `record` run the fleet's
// reading threads on up to three ports, printing each record handed to a mobile,
// each state change, each state sound and each error; `vario` and `sound` play
// through the WAV sink.

#include "Entorno_ajustes.h"
#include "Reproduccion.h"
#include "Runner.h"

#include "app/settings/Config.h"
#include "base/Nom_fitx.h"
#include "data/Baliza.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "data/Ruta.h"
#include "devices/Instala_dispositivos.h"
#include "devices/Lista_protocolos.h"
#include "devices/protocols/Instala_protocolos.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Thread_pitidos.h"
#include "navigation/Thread_tiempo_real.h"
#include "platform/media/Salida_audio.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace {

// Held by Imprime for the whole of a line, since the fleet's observer and the event loop both
// print and their lines must not mix.
std::mutex salida;

// The arguments go straight to printf, so they must match the format and strings are passed as
// c_str(). Flushing each time lets a program reading through a pipe see a line as soon as it is
// printed.
void Imprime(const char* formato, auto... args)
{
    std::lock_guard<std::mutex> l(salida);
    std::printf(formato, args...);
    std::fflush(stdout);
}

// Empty pieces are dropped: "a,,b" gives a and b, and an empty text gives an empty vector, which
// is how Opciones_Lectura notices a missing --port.
std::vector<std::string> Separa(const std::string& texto, char sep)
{
    std::vector<std::string> r;
    std::stringstream s(texto);
    for (std::string p; std::getline(s, p, sep);)
        if (!p.empty()) r.push_back(p);
    return r;
}

// Everything is static because QCoreApplication keeps references to argc and argv for as long as
// it lives. The first call builds it and later calls return the same object.
QCoreApplication& Aplicacion()
{
    static int argc = 1;
    static char nombre[] = "zarvo-rt";
    static char* argv[] = {nombre, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The limits are tested with "> 0", so the -1 defaults mean a run without a limit of fixes or
// seconds.
struct TLectura {
    std::vector<std::string> puertos;
    std::string protocolo = "NMEA";
    long fijos = -1;
    double segundos = -1;
};

// Takes its four options out of args and leaves the rest, so a caller can reject whatever remains.
// Options not given keep the defaults of TLectura.
bool Opciones_Lectura(runner::Args& args, TLectura& o, std::string& error)
{
    std::string puertos, protocolo, fijos, segundos;
    if (!runner::Saca_Opcion(args, "--port", puertos, error) || !runner::Saca_Opcion(args, "--protocol", protocolo, error) ||
        !runner::Saca_Opcion(args, "--fixes", fijos, error) || !runner::Saca_Opcion(args, "--seconds", segundos, error))
        return false;
    o.puertos = Separa(puertos, ',');
    if (o.puertos.empty() || o.puertos.size() > size_t(TControlFlota::Num_Puertos)) {
        error = "--port PATH[,PATH2,PATH3] is needed";
        return false;
    }
    if (!protocolo.empty()) o.protocolo = protocolo;
    if (!fijos.empty()) o.fijos = std::atol(fijos.c_str());
    if (!segundos.empty()) o.segundos = std::atof(segundos.c_str());
    return true;
}

// Ports 0.. read the devices given, with the protocol named among every protocol the
// program registers; false for a name that none has.
bool Configura_Puertos(const TLectura& o, std::string& error)
{
    // The name is looked up among the registered protocols, so Instala() must have run before. It
    // is checked before any port is touched, so an unknown name leaves the settings as they were.
    if (Lista_Protocolos().Busca_Protocolo(o.protocolo.c_str()) < 0) {
        error = "unknown protocol " + o.protocolo;
        return false;
    }
    for (size_t i = 0; i < o.puertos.size(); i++) {
        // An existing port entry is reused and only its device, protocol and Puerto are
        // overwritten; a new one is inserted just where the slot is empty.
        if (!ConfigGPS->Puertos.Existe(int(i))) ConfigGPS->Puertos.Inserta(new TConfigPuerto, int(i));
        TConfigPuerto& c = ConfigGPS->Puertos.Puerto(int(i));
        c.Puerto = 0;
        c.Ruta_Dispositivo = o.puertos[i].c_str();
        c.Nombre_Protocolo = o.protocolo.c_str();
    }
    ConfigGPS->Puertos.total_puertos = int(o.puertos.size());
    ConfigGPS->Puertos.Guarda();
    return true;
}

// The device protocols and the services of the program, as it installs them at start.
void Instala()
{
    // The application is created before the protocols and devices are installed, and before any
    // event loop or timer of the commands.
    Aplicacion();
    // The initialiser of a static local runs once, so a second call of Instala() does not register
    // the protocols and devices twice.
    static const bool instalado = [] {
        Instala_Protocolos_Dispositivos();
        Instala_Dispositivos();
        return true;
    }();
    (void)instalado;
}

// Runs the fleet until the fixes, the seconds or every thread's end; prints the
// records, the states, the sounds and the errors; answers the fleet's mobiles.
int Lee(const TLectura& o, TControlFlota& flota)
{
    // Atomic because with several ports the observer may be called from more than one reading
    // thread, and no fix may be lost from the count.
    std::atomic<long> fijos{0};
    QEventLoop bucle;
    flota.Pon_Observador([&](int puerto, const TDatosGPSActual& d, bool tomado) {
        // Records that no mobile took are neither printed nor counted towards --fixes.
        if (!tomado) return;
        char hora[32];
        // The seconds take six characters with their leading zero, so 5.25 s is written "05.250"
        // and the time keeps a fixed width.
        std::snprintf(hora, sizeof hora, "%04d-%02d-%02dT%02d:%02d:%06.3f", d.Hora.Anyo, d.Hora.Mes, d.Hora.Dia,
                      d.Hora.Hora, d.Hora.Minuto, double(d.Hora.Segundos));
        // Latitude comes before longitude, the reverse of goto's LON,LAT. An empty identifier is
        // printed as "-", a missing GPS altitude as 0.00 and a negative course as -1.00; other
        // courses go from radians to degrees, so 1.5708 prints 90.00.
        Imprime("fix %d %s %s %.7f %.7f %.2f %.3f %.2f %d\n", puerto, d.Id.Es_Vacia() ? "-" : d.Id.c_str(), hora,
                double(d.Coord.latitud), double(d.Coord.longitud), d.Hay_Altitud_GPS ? d.Altitud_GPS : 0.0,
                d.Velocidad, d.Rumbo >= 0 ? d.Rumbo * 180 / 3.14159265358979323846 : -1.0, d.Num_Satelites);
        // The quit is posted to the loop's own thread instead of being called from the observer. A
        // direct quit() made before exec() would be lost, while a posted one waits for the loop.
        // With --fixes 3 the third record posts it, and records arriving before the reading stops
        // are still printed.
        if (o.fijos > 0 && ++fijos >= o.fijos) QMetaObject::invokeMethod(&bucle, [&] { bucle.quit(); }, Qt::QueuedConnection);
    });
    // This observer captures nothing, so it stays valid if a sound is announced after the function
    // has returned.
    Sonidos().Pon_Observador([](const char* nombre) { Imprime("sound %s\n", nombre); });
    // Only port errors of the real-time message are printed; other messages are dropped. The text
    // may be absent, and the line then ends after the number.
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        if (m.numero != TThreadTiempoReal::Msg_Tiempo_Real || m.param1 != TThreadTiempoReal::Error_Puerto) return;
        const DString* texto = m.Carga<DString>();
        Imprime("error %ld %s\n", long(m.param2), texto ? texto->c_str() : "");
    });
    // The ports share this one event and its receiver, so both must live until the reading has
    // been stopped below.
    TEventoGPSVentana evento(&receptor);
    for (size_t i = 0; i < o.puertos.size(); i++) flota.Inicia_Tiempo_Real(int(i), &evento);
    // Starting at -1 makes the first tick print the state of each port, unless that state is
    // itself -1.
    std::vector<int> estados(o.puertos.size(), -1);
    QTimer vigia;
    const auto inicio = std::chrono::steady_clock::now();
    // States are sampled every 20 ms and not notified, so of two changes between two ticks only
    // the last one is printed.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        bool alguno = false;
        for (size_t i = 0; i < o.puertos.size(); i++) {
            // One copy is taken per port, so the state compared, stored and printed is the same
            // even if the thread changes it meanwhile.
            const TDatosGPSActual d = flota.Datos_Puerto(int(i));
            if (d.Estado != estados[i]) {
                estados[i] = d.Estado;
                Imprime("state %zu %d\n", i, d.Estado);
            }
            // One port still reading is enough to keep the loop alive; a port that ends early does
            // not stop the others.
            alguno = alguno || flota.Lee_Puerto(int(i));
        }
        flota.Atiende();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        // The time is looked at only on a tick, so with --seconds 2 the run ends at the first tick
        // at or after 2.0 s.
        if (!alguno || (o.segundos > 0 && s >= o.segundos)) bucle.quit();
    });
    vigia.start(20);
    bucle.exec();
    // The fleet outlives this function, but its observer refers to fijos and bucle, which are
    // locals here. The reading has to stop before they are destroyed.
    flota.Para_Tiempo_Real_Puertos(-1);
    // Looks at the states once more, for a change made between the last tick and the stop that no
    // tick would report.
    for (size_t i = 0; i < o.puertos.size(); i++) {
        const TDatosGPSActual d = flota.Datos_Puerto(int(i));
        if (d.Estado != estados[i]) Imprime("state %zu %d\n", i, d.Estado);
    }
    // Handles what is still queued while the receiver and the loop exist, so a late message is
    // printed before the closing "mobiles" line.
    QCoreApplication::processEvents();
    Imprime("mobiles %d\n", flota.Num_Moviles());
    return 0;
}

// The options and settings are taken out of args first, so anything left is an argument the
// command does not know. Instala() precedes Configura_Puertos, which searches the registered
// protocols.
int Read(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TLectura o;
    if (!Opciones_Lectura(args, o, error) || !runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: read --port PATH[,PATH2,PATH3] [--protocol NAME] [--fixes N] [--seconds S]");
    Instala();
    if (!Configura_Puertos(o, error)) return runner::Fail(error);
    // Set before the fleet is built, so that reading does not also record a track, whatever the
    // settings say.
    ConfigGPS->GravarTrack_MovingMap = false;
    TControlFlota flota(nullptr);
    return Lee(o, flota);
}

// Shares Lee with `read`, but accepts exactly one port, needs a folder and switches the recording
// on before the fleet exists. The fleet is kept after Lee so that its tracks can be listed.
int Record(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, carpeta, modo, intervalo;
    TLectura o;
    if (!runner::Saca_Opcion(args, "--dir", carpeta, error) || !runner::Saca_Opcion(args, "--mode", modo, error) ||
        !runner::Saca_Opcion(args, "--interval", intervalo, error) || !Opciones_Lectura(args, o, error) ||
        !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (!args.empty() || carpeta.empty() || o.puertos.size() != 1)
        return runner::Fail("usage: record --port PATH --dir DIR [--mode 0|1|2] [--interval S] [--fixes N] [--seconds S]");
    Instala();
    if (!Configura_Puertos(o, error)) return runner::Fail(error);
    ConfigGPS->Vuelos_moving_map = carpeta.c_str();
    ConfigGPS->GravarTrack_MovingMap = true;
    // Without --mode or --interval the values already in the settings stay in force.
    if (!modo.empty()) ConfigGPS->Modo_Intervalo_Grabacion = std::atoi(modo.c_str());
    // The one number is stored as both the interval and the distance interval, so it serves either
    // way of recording. For "2.5" atoi reads 2 and atof reads 2.5.
    if (!intervalo.empty()) {
        ConfigGPS->Intervalo_Grabacion = std::atoi(intervalo.c_str());
        ConfigGPS->Intervalo_Grabacion_Dist = std::atof(intervalo.c_str());
    }
    TControlFlota flota(nullptr);
    const int r = Lee(o, flota);
    // Runs after Lee has stopped the ports, so the point counts are final. A mobile without a
    // track, or with an empty one, prints nothing.
    for (const auto& m : flota.Instantanea())
        if (TVolGPS* t = m->Track(); t && t->Num() > 0) Imprime("file %s points %d\n", t->fichero.c_str(), t->Num());
    return r;
}

// The target of `goto`: a waypoint at LON,LAT or a route file.
struct TDestino {
    // The mobile is handed the address of this waypoint or of the route, so a TDestino must
    // outlive the navigation. Goto declares it before the fleet, which is therefore destroyed
    // first.
    TBaliza baliza{nullptr};
    TRuta ruta{nullptr};
    bool es_ruta = false;
};

// With --route any LON,LAT stays in args, where Goto's check rejects it, so the two cannot be
// combined. Otherwise the target is args[0], so the options must have been taken out before the
// call.
bool Lee_Destino(runner::Args& args, TDestino& d, std::string& error)
{
    std::string fichero;
    if (!runner::Saca_Opcion(args, "--route", fichero, error)) return false;
    if (!fichero.empty()) {
        DString fallo;
        d.es_ruta = true;
        if (!d.ruta.Abre(TStringNomFitx(fichero.c_str()), fallo, nullptr)) error = "cannot open " + fichero + ": " + fallo.c_str();
        // The answer is read from the error text, so error must be empty on entry.
        return error.empty();
    }
    double lon = 0, lat = 0;
    // Longitude is first: "2.1,41.5" is 2.1 east, 41.5 north. The limits are inclusive, 180 and 90
    // being accepted.
    if (args.empty() || !runner::Lee_Par(args[0], ',', lon, lat) || std::fabs(lon) > 180 || std::fabs(lat) > 90) {
        error = "a target LON,LAT or --route FILE is needed";
        return false;
    }
    args.erase(args.begin());
    TPuntoCoord c(static_cast<float>(lon), static_cast<float>(lat));
    c.Cambia_Datum(0, -1);
    d.baliza.coord = c;
    // This name is what the approach and arrive lines show, as in "arrive target".
    d.baliza.nombre = "target";
    return true;
}

// A field as goto prints it: the number in base units, the text of a textual field
// ("_" for blanks), "--" for a value that does not exist, "-" for an empty text.
std::string Valor_Impreso(TDatosMovilMovingMap& movil, int id)
{
    TValCampo v;
    if (!movil.Retorna_Val_Campo_Global(id, v, true, false)) return "-";
    std::string t = v.texto.c_str();
    const int tipo = Retorna_Tipo_Unidad_Campo(id);
    // The types listed here keep their text; a field of another type prints its number, 12.5 as
    // "12.500". "--" is tested first so that a missing value is not printed as a number.
    if (t != "--" && tipo != 0 && tipo != 10 && tipo != 18 && tipo != 26 && tipo != 28 && tipo != 29) {
        char numero[48];
        std::snprintf(numero, sizeof numero, "%.3f", v.valor);
        return numero;
    }
    // A nav line is separated by spaces, so blanks inside a text become "_" to keep each field one
    // word: "a b" is printed as "a_b".
    for (char& c : t)
        if (c == ' ') c = '_';
    return t.empty() ? "-" : t;
}

// Navigates the own GPS of the port (or of the replayed track) to the target: per
// fix the UTC time, the metres and true degrees to the target and the fields asked;
// each arrival announced.
int Goto(const runner::Args& dados)
{
    constexpr const char* uso =
        "usage: goto LON,LAT|--route FILE (--port PATH | --replay TRACK [--mode time|points]) [--fields ID,...] [--fixes N]";
    runner::Args args = dados;
    std::string error, campos;
    TLectura o;
    TDestino destino;
    TReproduccion reproduccion;
    if (!runner::Saca_Opcion(args, "--fields", campos, error) || !Lee_Reproduccion(args, reproduccion, error))
        return runner::Fail(error);
    // A replay file decides the source: --port is then not asked for and only --fixes is read from
    // the reading options.
    const bool replay = !reproduccion.fichero.empty();
    if (replay) {
        std::string fijos;
        if (!runner::Saca_Opcion(args, "--fixes", fijos, error)) return runner::Fail(error);
        if (!fijos.empty()) o.fijos = std::atol(fijos.c_str());
    } else if (!Opciones_Lectura(args, o, error)) {
        return runner::Fail(error);
    }
    if (!runner::Prepara_Ajustes(args, error) || !Lee_Destino(args, destino, error)) return runner::Fail(error);
    if (!args.empty() || (!replay && o.puertos.size() != 1)) return runner::Fail(uso);
    Instala();
    if (!replay && !Configura_Puertos(o, error)) return runner::Fail(error);
    ConfigGPS->GravarTrack_MovingMap = false;
    std::vector<int> ids;
    // The fields are printed in the order asked: "12,7" prints 12 and then 7.
    for (const std::string& c : Separa(campos, ',')) ids.push_back(std::atoi(c.c_str()));
    TControlFlota flota(nullptr);
    bool empezado = false;
    std::atomic<long> fijos{0};
    QEventLoop bucle;
    // After each position taken: the navigation line; false once the fixes are done.
    auto navega = [&](const TDatosGPSActual& d) {
        auto movil = flota.Busca_Movil_Nombre("");
        // Until the own mobile exists the record is passed over without counting it as a fix, and
        // the run goes on.
        if (!movil) return true;
        if (!empezado) {
            empezado = true;
            movil->Observador_Avisos = [](const TBaliza& b, bool llegado) {
                Imprime("%s %s\n", llegado ? "arrive" : "approach", b.nombre.c_str());
            };
            if (destino.es_ruta) movil->Pon_Ruta(&destino.ruta, 0);
            else movil->Pon_Objetivo(&destino.baliza);
            // The record at hand was taken before the target was set, so the navigation is worked
            // out again here; otherwise the first nav line would not yet refer to the target.
            movil->Actualiza_Navegacion();
        }
        // Distance and course come from one copy, so they belong to the same moment even if the
        // mobile is updated meanwhile.
        const TDatosMovilMovingMap::TNavegacion n = movil->Navegacion_Copia();
        char texto[160];
        std::snprintf(texto, sizeof texto, "nav %04d-%02d-%02dT%02d:%02d:%06.3f %.3f %.4f", d.Hora.Anyo, d.Hora.Mes,
                      d.Hora.Dia, d.Hora.Hora, d.Hora.Minuto, double(d.Hora.Segundos), n.Distancia_Objetivo,
                      n.Rumbo_Objetivo < 0 ? -1.0 : n.Rumbo_Objetivo * 180 / 3.14159265358979323846);
        std::string linea = texto;
        for (int id : ids) linea += " " + Valor_Impreso(*movil, id);
        Imprime("%s\n", linea.c_str());
        // With --fixes 5 the fifth nav line answers false; without a limit the answer is true each
        // time and the counter is not touched.
        return !(o.fijos > 0 && ++fijos >= o.fijos);
    };
    if (replay) {
        const int indice = flota.Inicia_Simulacion();
        // A record the mobile does not take skips navega and the replay goes on; a taken one goes
        // on only if navega answers true.
        const bool hecho = Reproduce(reproduccion, [&](const TDatosGPSActual& d) {
            return !flota.Movil(indice)->Anyade_Registro(d) || navega(d);
        }, error);
        flota.Para_Simulacion();
        if (auto movil = flota.Busca_Movil_Nombre("")) movil->Reinicia_Navegacion();
        return hecho ? 0 : runner::Fail(error);
    }
    flota.Pon_Observador([&](int, const TDatosGPSActual& d, bool tomado) {
        if (tomado && !navega(d)) QMetaObject::invokeMethod(&bucle, [&] { bucle.quit(); }, Qt::QueuedConnection);
    });
    // The messages of the port are discarded: goto prints navigation and arrivals, not states or
    // errors.
    ui::TReceptorMensajes receptor([](ui::TMensajeVentana&) {});
    TEventoGPSVentana evento(&receptor);
    if (!flota.Inicia_Tiempo_Real(0, &evento)) return runner::Fail("cannot start real time on " + o.puertos[0]);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        flota.Atiende();
        if (!flota.Lee_Puerto(0)) bucle.quit();
    });
    vigia.start(20);
    bucle.exec();
    flota.Para_Tiempo_Real_Puertos(-1);
    // The mobile keeps no pointer to the target once it is gone.
    if (auto movil = flota.Busca_Movil_Nombre("")) movil->Reinicia_Navegacion();
    return 0;
}

// Each climb rate gets its own span of --seconds in the same WAV, one after another: three rates
// with --seconds 2 give 6 s of sound.
int Vario(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, subidas, segundos;
    if (!runner::Saca_Opcion(args, "--climb", subidas, error) || !runner::Saca_Opcion(args, "--seconds", segundos, error) ||
        !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (args.size() != 1 || subidas.empty() || segundos.empty())
        return runner::Fail("usage: vario --climb V[,V...] --seconds S OUT.wav");
    const TPitidosVario tabla;
    if (tabla.Filas.empty()) return runner::Fail("no vario table in " + std::string(tabla.Fichero.c_str()));
    auto wav = media::Crea_Salida_WAV(args[0]);
    const double s = std::atof(segundos.c_str());
    for (const std::string& v : Separa(subidas, ',')) {
        int frecuencia, duracion, pausa;
        tabla.Interpola(std::atof(v.c_str()), frecuencia, duracion, pausa);
        Imprime("tone %s %d %d %d\n", v.c_str(), frecuencia, duracion, pausa);
        const int total = int(s * 1000);
        // The whole span is silent when there is no tone. The test on the cycle also protects the
        // loop below, which would not advance with a cycle of 0 ms.
        if (frecuencia <= 0 || duracion + pausa <= 0) {
            wav->Silencio(total);
            continue;
        }
        // Whole beeps, as the sound thread plays them, then silence to the span's end.
        int t = 0;
        // With 1000 ms, a beep of 200 and a pause of 100, beeps start at 0, 300 and 600; a fourth
        // would end at 1200, so the last 100 ms are silence.
        for (; t + duracion + pausa <= total; t += duracion + pausa) {
            wav->Tono(frecuencia, duracion);
            wav->Silencio(pausa);
        }
        if (t < total) wav->Silencio(total - t);
    }
    return 0;
}

// The first argument is one of the five state names or else the path of a sound file. The file is
// checked before the WAV sink is created.
int Sound(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: sound NAME OUT.wav");
    static const char* const nombres[] = {"posokgps", "conngps", "discgps", "noposgps", "errorgps"};
    int numero = 0;
    // The states are numbered from 1 in the order of the table, so "discgps" gives 3; 0 is left to
    // mean that the argument is a path.
    for (int i = 0; i < 5; i++)
        if (args[0] == nombres[i]) numero = i + 1;
    const std::string fichero = numero ? TThreadPitidos::Fichero_Estado(numero).c_str() : args[0];
    if (!TThreadPitidos::Es_Fichero_Sonido(DString(fichero.c_str())))
        return runner::Fail("not a sound file: " + fichero);
    auto wav = media::Crea_Salida_WAV(args[1]);
    if (!wav->Fichero(fichero)) return runner::Fail("cannot play " + fichero);
    Imprime("sound %s\n", args[0].c_str());
    return 0;
}

// These objects are constructed before main, each tying a name and its help to a function. The
// usage texts inside the commands are separate strings, so a change of options has to be made in
// both.
runner::Runner_Command c1("read", "--port PATH[,PATH2,PATH3] [--protocol NAME] [--fixes N] [--seconds S]", Read);
runner::Runner_Command c2("record", "--port PATH --dir DIR [--mode 0|1|2] [--interval S] [--fixes N]", Record);
runner::Runner_Command c3("vario", "--climb V[,V...] --seconds S OUT.wav", Vario);
runner::Runner_Command c4("sound", "NAME OUT.wav", Sound);
runner::Runner_Command c5("goto",
                          "LON,LAT|--route FILE (--port PATH | --replay TRACK [--mode time|points]) [--fields ID,...] [--fixes N]",
                          Goto);

} // namespace
