// zarvo-rt panel: the live data-field panel of a viewer bound to no window, fed by
// real time on a port or by the track-replay simulator. After the last fix it
// prints each tile's field and value text ("alarm" when its alarm fires), on a
// replay also the track's time of the position shown, and writes the panel's picture.

#include "Entorno_view.h"
#include "Reproduccion.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "drawing/Imagen_ig.h"
#include "graphs/Graficas_inferior.h"
#include "navigation/Control_flota.h"
#include "navigation/Frame_center_thermals.h"
#include "navigation/Thread_tiempo_real.h"
#include "navigation/Visor_campos.h"
#include "platform/ui/Mensajes_ventana.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>

namespace {

constexpr const char* Uso = "(--port PATH | --replay TRACK [--mode time|points]) [--fields LIST] [--fixes N] "
                            "[--size WxH] [--set SECTION/KEY=VALUE]... OUT.png";

// The value text on one line: blanks and tabs as "_", "-" when empty.
std::string Texto_Impreso(const DString& texto)
{
    std::string t = texto.c_str();
    for (char& c : t)
        if (c == ' ' || c == '\t') c = '_';
    return t.empty() ? "-" : t;
}

// Feeds the fleet from the port until the fixes are read or the port ends; the
// panel is made before real time stops and tidies the mobiles away.
bool Lee_Puerto(TControlFlota& flota, const std::string& puerto, long fijos, const std::function<int()>& panel,
                int& salida, std::string& error)
{
    Configura_Puerto_Nmea(puerto);
    QEventLoop bucle;
    // Fixes are counted by their times as the mobiles take them: one new-data
    // message may carry several, and each sentence of a fix comes as a record.
    std::atomic<long> tomados = 0;
    TTempsUTC ultima;
    flota.Pon_Observador([&](int, const TDatosGPSActual& registro, bool tomado) {
        if (tomado && (tomados == 0 || registro.Hora != ultima)) {
            ultima = registro.Hora;
            ++tomados;
        }
    });
    ui::TReceptorMensajes receptor([&](ui::TMensajeVentana& m) {
        if (m.numero != TThreadTiempoReal::Msg_Tiempo_Real || m.param1 != TThreadTiempoReal::Nuevos_Datos) return;
        flota.Atiende();
        if (fijos > 0 && tomados >= fijos) bucle.quit();
    });
    TEventoGPSVentana evento(&receptor);
    if (!flota.Inicia_Tiempo_Real(0, &evento)) {
        error = "cannot start real time on " + puerto;
        return false;
    }
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!flota.Lee_Puerto(0)) bucle.quit();
    });
    vigia.start(50);
    bucle.exec();
    // The panel shows the followed mobile, as the moving map picks it.
    if (flota.Movil_Seguido() < 0) flota.Pon_Movil_Seguido(std::max(0, flota.Movil_A_Seguir()));
    salida = panel();
    flota.Para_Tiempo_Real_Puertos(-1);
    flota.Pon_Observador(nullptr);
    return true;
}

int Panel(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, puerto, campos, fijos, tamano;
    TReproduccion reproduccion;
    if (!view_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--port", puerto, error) ||
        !runner::Saca_Opcion(args, "--fields", campos, error) || !runner::Saca_Opcion(args, "--fixes", fijos, error) ||
        !runner::Saca_Opcion(args, "--size", tamano, error) || !Lee_Reproduccion(args, reproduccion, error))
        return runner::Fail(error);
    double w = 480, h = 228;
    if (!tamano.empty() && (!runner::Lee_Par(tamano, 'x', w, h) || w < 16 || h < 16 || w > 4000 || h > 4000))
        return runner::Fail("bad argument --size " + tamano);
    if (args.size() != 1 || puerto.empty() == reproduccion.fichero.empty())
        return runner::Fail(std::string("usage: panel ") + Uso);
    const long n_fijos = fijos.empty() ? -1 : std::atol(fijos.c_str());
    const auto app = Aplicacion_Grafica();
    Instala_Perfil_Panel();
    Instala_Termicas_Panel();
    ConfigGPS->GravarTrack_MovingMap = false;
    if (!campos.empty()) ConfigGPS->Campos_Status_MovingMap2 = campos.c_str();

    TVisorSinVentana visor{int(w), int(h)};
    auto* flota = dynamic_cast<TControlFlota*>(visor.Flota.get());
    if (!flota) return runner::Fail("no fleet");
    // The tiles after the last fix, and the picture.
    auto pinta = [&]() {
        TVisorCampos panel;
        panel.Inicializa(&visor, int(w), int(h));
        panel.Actualiza();
        for (const TVisorCampos::TCasilla& c : panel.Campos)
            std::printf("tile %d %s%s\n", c.campo->Id, Texto_Impreso(c.campo->Texto_Valor).c_str(),
                        c.campo->En_Alarma() ? " alarm" : "");
        TImagenIG imagen;
        if (!imagen.Crea(int(w), int(h), -1)) return runner::Fail("cannot make the image");
        IDCdir dc;
        dc.ancho = w;
        dc.alto = h;
        dc.SetHDC(imagen.Retorna_HDC());
        panel.Pinta(dc, int(w), int(h));
        dc.SetHDC(nullptr);
        DString fallo;
        if (!TVisor_ZarvoGPS::Guarda_Imagen(imagen, TStringNomFitx(args[0].c_str()), fallo))
            return runner::Fail("cannot write " + args[0] + ": " + fallo.c_str());
        return 0;
    };
    if (reproduccion.fichero.empty()) {
        int salida = 0;
        return Lee_Puerto(*flota, puerto, n_fijos, pinta, salida, error) ? salida : runner::Fail(error);
    }
    const int indice = flota->Inicia_Simulacion();
    long n = 0;
    TTempsUTC ultima;
    TDifTemps desfase;
    const bool hecho = Reproduce(
        reproduccion,
        [&](const TDatosGPSActual& d) {
            if (flota->Movil(indice)->Anyade_Registro(d)) {
                ++n;
                ultima = d.Hora;
            }
            flota->Atiende();
            return !(n_fijos > 0 && n >= n_fijos);
        },
        error, &desfase);
    if (!hecho) return runner::Fail(error);
    // The track's time of the position shown, as seconds since 1970.
    if (n > 0) {
        ultima.Suma_Segundos(TDifTemps(-desfase.Segundos));
        std::printf("shown %.3f\n", ultima.A_Segundos_1970());
    }
    const int salida = pinta();
    flota->Para_Simulacion();
    return salida;
}

const runner::Runner_Command panel("panel", Uso, Panel);

} // namespace
