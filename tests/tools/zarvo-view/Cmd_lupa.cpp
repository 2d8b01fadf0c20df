// zarvo-view magnifier X,Y [--frame WxH] FILE... OUT.png: the files opened into a
// viewer bound to no window, the magnified picture rendered by the repaint thread
// and waited for, then the magnifier frame painted for the pointer at X,Y saved as
// a picture; the state of the view printed.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Repintado_lupa.h"
#include "platform/gdi/Gdi_objetos.h"

#include <string>
#include <vector>

namespace {

constexpr const char* Uso = "X,Y [--frame WxH] [--size WxH] [--set SECTION/KEY=VALUE]... FILE... OUT.png";

bool Lee_Tamano(const std::string& t, int& w, int& h)
{
    double a = 0, b = 0;
    if (!runner::Lee_Par(t, 'x', a, b) || a < 1 || b < 1 || a > 4000 || b > 4000) return false;
    w = int(a), h = int(b);
    return w == a && h == b;
}

int Lupa(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, marco;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (!runner::Saca_Opcion(resto, "--frame", marco, error)) return runner::Fail(error);
    int ancho = 200, alto = 200;
    if (!marco.empty() && !Lee_Tamano(marco, ancho, alto)) return runner::Fail("bad --frame " + marco);
    double x = 0, y = 0;
    if (resto.size() < 3 || !runner::Lee_Par(resto.front(), ',', x, y))
        return runner::Fail(std::string("usage: magnifier ") + Uso);
    const std::string salida = resto.back();
    resto.erase(resto.begin());
    resto.pop_back();
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: magnifier ") + Uso);
    gdi::Pon_Familia_Fija("DejaVu Sans");
    Pon_Colores_Basicos(view_runner::Colores_Tracks);

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    visor.Hilo_Lupa->Pide_Repintado(&visor, 1);
    visor.Hilo_Lupa->Espera();

    TImagenIG imagen;
    DString fallo;
    if (!imagen.Crea(ancho, alto, 32)) return runner::Fail("cannot make the frame's picture");
    IDCdir dc;
    dc.Push_Imagen(imagen);
    visor.Pinta_Lupa(TPointIG(int(x), int(y)), TRect(0, 0, ancho, alto), dc);
    dc.Pop_HDC();
    if (!TVisor_ZarvoGPS::Guarda_Imagen(imagen, TStringNomFitx(salida.c_str()), fallo))
        errores.push_back(fallo.c_str());
    view_runner::Imprime_Estado(visor, o);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command magnifier("magnifier", Uso, Lupa);

} // namespace
