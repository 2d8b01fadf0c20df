// zarvo-ui window: the program's main form, offscreen, started with the files as
// its command line; once the after-start sequence has opened them and the map is
// painted, the map frame's front buffer is written to the picture and the view's
// state printed.
#include "Estado_visor.h"
#include "Form_ui.h"
#include "Runner.h"
#include "Vista_mapa.h"

#include "app/mainwindow/Unit_form_principal.h"
#include "app/mainwindow/Unit_frame_2d.h"
#include "app/settings/Config.h"
#include "drawing/Colores_idc.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "platform/gdi/Gdi_objetos.h"
#include "platform/ui/Aplicacion_ui.h"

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

// Sizes the form so that the map frame's paint box gets the size asked for.
void Ajusta_Form(TAForm_Pentaloc& form, int ancho, int alto)
{
    for (int i = 0; i < 4; i++) {
        QApplication::processEvents();
        const QSize caja = form.Frame_2D->PaintBox()->size();
        if (caja.width() == ancho && caja.height() == alto) return;
        form.resize(form.width() + ancho - caja.width(), form.height() + alto - caja.height());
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
    // Settings of the run only, unless a settings folder is given.
    std::unique_ptr<runner::TCarpetaPropia> propia;
    std::string error_form;
    if (!Prepara_Form(propia, error_form)) return runner::Fail(error_form);
    // The pictures of the headless renderer: fixed font and track colours, no
    // scroll bars.
    gdi::Pon_Familia_Fija("DejaVu Sans");
    Pon_Colores_Basicos(Colores_Tracks);
    ConfigGPS->View_Scrolls = false;

    TCajasComoErrores cajas;
    std::vector<std::string>& errores = cajas.errores;

    TAForm_Pentaloc form;
    form.Pon_Linea_Comandos(ficheros);
    if (form.FormCreate() != TAForm_Pentaloc::Creacion_Completa) {
        for (const std::string& e : errores) runner::Fail(e);
        return runner::Fail("the main form was not made");
    }
    // Sized with its bars and their colours before the start ends, so that the
    // files open into the size asked for (the start builds the same bars again).
    form.Recrea_Barras();
    form.Aplica_Colores();
    form.show();
    Ajusta_Form(form, ancho, alto);
    TFrame_2D& marco = *form.Frame_2D;
    const int antes = marco.Pintados();
    form.ActivateSplash();
    // The after-start sequence ends with a repaint request: once it has run and no
    // request waits, the map shows what the start opened.
    QElapsedTimer reloj;
    reloj.start();
    while ((!form.Inicio_Terminado() || marco.Repintado_Pedido || marco.Pintados() == antes) &&
           reloj.elapsed() < Espera_Maxima_Ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!form.Inicio_Terminado()) errores.push_back("the after-start sequence did not run");
    if (marco.Pintados() == antes) errores.push_back("the map was not painted");
    else if (!marco.Buffer().save(QString::fromStdString(salida))) errores.push_back("cannot write " + salida);
    std::printf("map %d %d\n", marco.Buffer().width(), marco.Buffer().height());
    runner::Imprime_Estado_Visor(form.Datos, form.Datos.Interfaz(), marco.Ancho_Pintado, marco.Alto_Pintado);
    form.close();
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command window_command("window", Uso, Ventana);

} // namespace
} // namespace zarvo_ui
