// zarvo-rt moving-map: the moving map of a viewer bound to no window, fed by real
// time on a port or by the track-replay simulator. For each handled new-data message it prints the view (the followed
// mobile's fix time once the view followed it, centre in WGS 84, rotation in degrees, metres a pixel, the fix time
// before the view followed) and the followed mobile's pixel with the fix time it was painted at: fixes keep coming
// while the view follows and paints. Optionally a picture of the view; at the end the latency from the reading of a
// fix to the end of the repaint that shows it.

#include "Entorno_view.h"
#include "Reproduccion.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "coords/Punt_coords.h"
#include "devices/Instala_dispositivos.h"
#include "drawing/Imagen_ig.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Instala_navegacion.h"
#include "navigation/Thread_tiempo_real.h"
#include "platform/gdi/Gdi_objetos.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QGuiApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <vector>

namespace {

constexpr const char* Uso = "(--port PATH | --replay TRACK [--mode time|points]) [--fixes N] [--png DIR] [--size WxH] "
                            "[--set SECTION/KEY=VALUE]... [FILE...]";
using Reloj = std::chrono::steady_clock;

struct TPeticion {
    std::string puerto, png;
    long fijos = -1;
    int ancho = 1024, alto = 768;
    std::vector<std::string> ficheros;
    TReproduccion reproduccion;
};

bool Lee_Peticion(runner::Args& args, TPeticion& p, std::string& error)
{
    std::string fijos, tamano;
    if (!runner::Saca_Opcion(args, "--port", p.puerto, error) || !runner::Saca_Opcion(args, "--fixes", fijos, error) ||
        !runner::Saca_Opcion(args, "--png", p.png, error) || !runner::Saca_Opcion(args, "--size", tamano, error) ||
        !Lee_Reproduccion(args, p.reproduccion, error))
        return false;
    double w = p.ancho, h = p.alto;
    if (!tamano.empty() && (!runner::Lee_Par(tamano, 'x', w, h) || w < 16 || h < 16 || w > 8000 || h > 8000)) {
        error = "bad argument --size " + tamano;
        return false;
    }
    p.ancho = int(w);
    p.alto = int(h);
    if (!fijos.empty()) p.fijos = std::atol(fijos.c_str());
    p.ficheros = args;
    if (!p.png.empty()) std::filesystem::create_directories(p.png);
    for (const std::string& f : p.ficheros)
        if (f.rfind("--", 0) == 0) error = "unknown option " + f;
    if (p.puerto.empty() == p.reproduccion.fichero.empty()) error = std::string("usage: moving-map ") + Uso;
    return error.empty();
}

double Percentil(std::vector<double> v, double q)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

std::string Texto_Hora(const TTemps& h)
{
    char t[40];
    std::snprintf(t, sizeof t, "%04d-%02d-%02dT%02d:%02d:%06.3f", h.Anyo, h.Mes, h.Dia, h.Hora, h.Minuto,
                  double(h.Segundos));
    return t;
}

// The times are those of the followed mobile's fix before the view followed it, once it had followed and once it
// was painted.
void Imprime_Vista(TVisorSinVentana& visor, TDatosMovilMovingMap& movil, const std::string& antes,
                   const std::string& seguido, const std::string& pintado)
{
    TPuntoCoord centro;
    double escala = 0;
    visor.Vista.Retorna_Centro(centro, escala);
    centro.Cambia_Datum(-1, 0);
    std::printf("view %s %.7f %.7f %.3f %.6f %s\n", seguido.c_str(), double(centro.longitud),
                double(centro.latitud), visor.Vista.rotacion_usuario * 180 / std::numbers::pi,
                visor.Vista.Retorna_Metros_Pixel(), antes.c_str());
    std::printf("mobile %d %d %s\n", movil.Pixel_X, movil.Pixel_Y, pintado.c_str());
}

void Imprime_Final(long mostrados, const std::vector<double>& latencias)
{
    std::printf("fixes %ld\n", mostrados);
    std::printf("latency p50 %.2f ms p99 %.2f ms max %.2f ms\n", Percentil(latencias, 0.5), Percentil(latencias, 0.99),
                Percentil(latencias, 1));
}

int Moving_Map(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    TPeticion p;
    if (!view_runner::Prepara(args, error) || !Lee_Peticion(args, p, error)) return runner::Fail(error);
    const auto app = Aplicacion_Grafica();
    Configura_Puerto_Nmea(p.puerto);
    ConfigGPS->GravarTrack_MovingMap = false;

    TVisorSinVentana visor(p.ancho, p.alto);
    for (const std::string& f : p.ficheros)
        if (!visor.Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr))
            return runner::Fail("cannot open " + f);
    auto* flota = dynamic_cast<TControlFlota*>(visor.Flota.get());
    if (!flota) return runner::Fail("no fleet");

    // Fixes handed to a mobile wait here, stamped, for the repaint that shows them.
    std::mutex bloqueo;
    std::deque<Reloj::time_point> leidos;
    flota->Pon_Observador([&](int, const TDatosGPSActual&, bool tomado) {
        if (!tomado) return;
        std::lock_guard<std::mutex> l(bloqueo);
        leidos.push_back(Reloj::now());
    });
    std::vector<double> latencias;
    long mostrados = 0;
    QEventLoop bucle;
    TImagenIG imagen;
    auto hora_seguido = [&] {
        const auto moviles = flota->Instantanea();
        const int i = std::max(0, flota->Movil_Seguido());
        return size_t(i) < moviles.size() ? Texto_Hora(moviles[size_t(i)]->Datos_Copia().Hora) : std::string("-");
    };
    // One new-data message: the view follows, repaints and prints.
    auto nuevos_datos = [&](intptr_t param1, intptr_t param2) {
        flota->Atiende();
        const std::string antes = hora_seguido();
        // A view without data comes to the mobiles first, as the window's does.
        TRectCoord extension;
        if (visor.Sin_Referencia() && flota->Calcula_Extension(extension)) {
            extension.Amplia(500);
            visor.Ajusta_Vista(extension);
        }
        const int completos = visor.Vista.Repintados_Completos;
        visor.MsgTiempoReal(param1, param2);
        const std::string seguido = hora_seguido();
        // A view that moved paints its base again.
        if (visor.Vista.Repintados_Completos != completos) visor.Imagen_Base.reset();
        DString fallo;
        for (const auto& movil : flota->Instantanea()) movil->Pintado = false;
        visor.Pinta_Imagen_Vista(imagen, fallo);
        const Reloj::time_point fin = Reloj::now();
        const std::string pintado = hora_seguido();
        long n = 0;
        {
            std::lock_guard<std::mutex> l(bloqueo);
            for (const auto& t : leidos) latencias.push_back(std::chrono::duration<double, std::milli>(fin - t).count());
            n = long(leidos.size());
            leidos.clear();
        }
        if (n == 0) return;
        const auto moviles = flota->Instantanea();
        const int i = std::max(0, flota->Movil_Seguido());
        // A frame that does not show the followed mobile is not printed.
        if (size_t(i) < moviles.size() && moviles[size_t(i)]->Pintado)
            Imprime_Vista(visor, *moviles[size_t(i)], antes, seguido, pintado);
        if (!p.png.empty()) {
            char f[64];
            std::snprintf(f, sizeof f, "/%06ld.png", mostrados);
            TVisor_ZarvoGPS::Guarda_Imagen(imagen, TStringNomFitx((p.png + f).c_str()), fallo);
        }
        mostrados += n;
        if (p.fijos > 0 && mostrados >= p.fijos) bucle.quit();
    };
    if (!p.reproduccion.fichero.empty()) {
        // The simulator's positions go to the own mobile as the viewer's play timer
        // hands them in.
        const int indice = flota->Inicia_Simulacion();
        const bool hecho = Reproduce(p.reproduccion, [&](const TDatosGPSActual& registro) {
            {
                std::lock_guard<std::mutex> l(bloqueo);
                leidos.push_back(Reloj::now());
            }
            if (!flota->Movil(indice)->Anyade_Registro(registro)) {
                std::lock_guard<std::mutex> l(bloqueo);
                leidos.pop_back();
            }
            nuevos_datos(TThreadTiempoReal::Nuevos_Datos, 0);
            return !(p.fijos > 0 && mostrados >= p.fijos);
        }, error);
        if (!hecho) return runner::Fail(error);
        flota->Para_Simulacion();
        Imprime_Final(mostrados, latencias);
        return 0;
    }
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        if (m.numero == TThreadTiempoReal::Msg_Tiempo_Real && m.param1 == TThreadTiempoReal::Nuevos_Datos)
            nuevos_datos(m.param1, m.param2);
    });
    TEventoGPSVentana evento(&receptor);
    if (!flota->Inicia_Tiempo_Real(0, &evento)) return runner::Fail("cannot start real time on " + p.puerto);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!flota->Lee_Puerto(0)) bucle.quit();
    });
    vigia.start(50);
    bucle.exec();
    flota->Para_Tiempo_Real_Puertos(-1);
    Imprime_Final(mostrados, latencias);
    return 0;
}

const runner::Runner_Command moving_map("moving-map", Uso, Moving_Map);

} // namespace
