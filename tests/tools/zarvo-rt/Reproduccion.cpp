/*
 * Plays a recorded track through the moving-map simulator in place of a port, and prepares the
 * application and port settings for runs that need them. Lee_Reproduccion fills a TReproduccion
 * from the options, and Reproduce hands its positions to the caller's callback from a timer. The
 * replay mode and the port are both written to the shared ConfigGPS. A Qt application must exist
 * before Reproduce is called, because it runs an event loop.
 */
#include "Reproduccion.h"

#include "app/settings/Config.h"
#include "app/view/Simulador_moving_map.h"
#include "devices/Instala_dispositivos.h"
#include "navigation/Instala_navegacion.h"
#include "platform/gdi/Gdi_objetos.h"
#include "tracks/Datos_gps_actual.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {

constexpr int Tick_ms = 200;

} // namespace

// The answer is error.empty(), so error must be empty on entry.
bool Lee_Reproduccion(runner::Args& args, TReproduccion& r, std::string& error)
{
    std::string modo;
    if (!runner::Saca_Opcion(args, "--replay", r.fichero, error) || !runner::Saca_Opcion(args, "--mode", modo, error))
        return false;
    if (modo.empty() || modo == "time") r.modo = 0;
    else if (modo == "points") r.modo = 1;
    else error = "bad argument --mode " + modo + " (time or points)";
    return error.empty();
}

bool Reproduce(const TReproduccion& r, const std::function<bool(const TDatosGPSActual&)>& paso,
               std::string& error, TDifTemps* desfase)
{
    // Set before Inicia, so the simulator starts with the mode asked for.
    ConfigGPS->Tipo_Simulador_Movingmap = r.modo;
    TSimuladorMovingMap simulador;
    DString fallo;
    if (!simulador.Inicia(r.fichero.c_str(), fallo)) {
        error = "cannot replay " + r.fichero + ": " + fallo.c_str();
        return false;
    }
    if (desfase) *desfase = simulador.Desfase();
    QEventLoop bucle;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        TDatosGPSActual registro;
        // When the track has no more positions the callback is not called again. At 200 ms a tick,
        // 50 positions take about 10 s.
        if (!simulador.Siguiente_Posicion(registro) || !paso(registro)) bucle.quit();
    });
    tick.start(Tick_ms);
    bucle.exec();
    return true;
}

std::unique_ptr<QGuiApplication> Aplicacion_Grafica()
{
    // Static because QGuiApplication keeps references to argc and argv after this function
    // returns.
    static int argc = 1;
    static char nombre[] = "zarvo-rt";
    static char* argv[] = {nombre, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    gdi::Pon_Familia_Fija("DejaVu Sans");
    Instala_Dispositivos();
    Instala_Navegacion();
    return app;
}

void Configura_Puerto_Nmea(const std::string& ruta)
{
    if (!ConfigGPS->Puertos.Existe(0)) ConfigGPS->Puertos.Inserta(new TConfigPuerto, 0);
    TConfigPuerto& c = ConfigGPS->Puertos.Puerto(0);
    c.Puerto = 0;
    c.Ruta_Dispositivo = ruta.c_str();
    c.Nombre_Protocolo = "NMEA";
    ConfigGPS->Puertos.total_puertos = 1;
}
