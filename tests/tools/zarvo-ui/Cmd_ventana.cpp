// zarvo-ui window: the 2-D map frame with the viewer's window binding, offscreen,
// the files opened as the command line opens them; once the map is painted, the
// frame's front buffer is written to the picture and the view's state printed.
#include "Dialogo_ui.h"
#include "Estado_visor.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Unit_frame_2d.h"
#include "app/view/Datos_ruvarovevov.h"
#include "base/Nom_fitx.h"
#include "drawing/Colores_idc.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace zarvo_ui {
namespace {

constexpr const char* Uso = "[--size WxH] FILE... --png OUT";
// The colours of the headless renderer, so that both pictures can be compared.
constexpr const char* Colores_Tracks = "0000FF,FF0000,008000,800080";
constexpr int Espera_Maxima_Ms = 20000;

bool Lee_Tamano(const std::string& texto, int& ancho, int& alto)
{
    double w = 0, h = 0;
    if (!runner::Lee_Par(texto, 'x', w, h) || w < 16 || h < 16 || w > 8000 || h > 8000) return false;
    ancho = int(w);
    alto = int(h);
    return true;
}

// Sizes the frame so that its paint box gets the size asked for.
void Ajusta_Marco(TFrame_2D& marco, int ancho, int alto)
{
    for (int i = 0; i < 3; i++) {
        QApplication::processEvents();
        const QSize caja = marco.PaintBox()->size();
        if (caja.width() == ancho && caja.height() == alto) return;
        marco.resize(marco.width() + ancho - caja.width(), marco.height() + alto - caja.height());
    }
    QApplication::processEvents();
}

int Ventana(const runner::Args& args)
{
    int ancho = 800, alto = 600;
    std::string salida;
    std::vector<std::string> ficheros;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a == "--size" || a == "--png") {
            if (i + 1 >= args.size()) return runner::Fail(a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--png") salida = v;
            else if (!Lee_Tamano(v, ancho, alto)) return runner::Fail("bad argument --size " + v);
        } else if (a.rfind("--", 0) == 0) {
            return runner::Fail("unknown option " + a);
        } else {
            ficheros.push_back(a);
        }
    }
    if (salida.empty() || ficheros.empty()) return runner::Fail(std::string("usage: window ") + Uso);
    std::string error;
    // Settings of the run only, unless a settings folder is given.
    std::unique_ptr<runner::TCarpetaPropia> propia;
    const char* home = std::getenv("ZARVOGPS_HOME");
    if (!home || !*home) {
        propia = std::make_unique<runner::TCarpetaPropia>();
        if (!propia->Valida()) return runner::Fail("cannot make a settings folder");
    }
    if (!Prepara_Programa(error) || !runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    Instala_Mapas_Raster();
    gdi::Pon_Familia_Fija("DejaVu Sans");
    Pon_Colores_Basicos(Colores_Tracks);

    QWidget ventana;
    TFrame_2D marco(&ventana);
    TDatos_Ruvarovevov visor(&ventana);
    marco.Inicializa(&visor);
    marco.Muestra_Scrolls(false);
    ventana.show();
    marco.show();
    Ajusta_Marco(marco, ancho, alto);

    std::vector<std::string> errores;
    for (const std::string& f : ficheros)
        if (!visor.Abre_Archivo(TStringNomFitx(f.c_str()), false, nullptr, nullptr, nullptr))
            errores.push_back("cannot open " + f);
    visor.Repinta_Todo(&Modo_Repintado_Total);
    QElapsedTimer reloj;
    reloj.start();
    const int antes = marco.Pintados();
    while ((marco.Pintados() == antes || marco.Repintado_Pedido) && reloj.elapsed() < Espera_Maxima_Ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (marco.Pintados() == antes) errores.push_back("the map was not painted");
    else if (!marco.Buffer().save(QString::fromStdString(salida))) errores.push_back("cannot write " + salida);
    std::printf("map %d %d\n", marco.Buffer().width(), marco.Buffer().height());
    runner::Imprime_Estado_Visor(visor, visor.Interfaz(), marco.Ancho_Pintado, marco.Alto_Pintado);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command window_command("window", Uso, Ventana);

} // namespace
} // namespace zarvo_ui
