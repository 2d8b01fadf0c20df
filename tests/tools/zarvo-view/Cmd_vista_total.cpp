// zarvo-view overview [--box WxH] FILE... OUT.png: the files opened into a viewer
// bound to no window, the overview's rectangles computed for the box (300x300 by
// default) and its picture painted; saved with the view rectangle outlined in red.
// Prints "picture X Y W H" and "view X Y W H" (none when the view covers more than
// the whole picture).
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/view/Vista_total.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "platform/gdi/Gdi_objetos.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* Uso = "[--box WxH] [--size WxH] [--set SECTION/KEY=VALUE]... FILE... OUT.png";

void Imprime_Rect(const char* nombre, const TRect& r)
{
    std::printf("%s %d %d %d %d\n", nombre, r.left, r.top, r.Width(), r.Height());
}

int Vista_Total(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, caja_texto;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (!runner::Saca_Opcion(resto, "--box", caja_texto, error)) return runner::Fail(error);
    double bw = 300, bh = 300;
    if (!caja_texto.empty() && (!runner::Lee_Par(caja_texto, 'x', bw, bh) || bw < 1 || bh < 1 || bw > 4000 ||
                                bh > 4000))
        return runner::Fail("bad --box " + caja_texto);
    if (resto.size() < 2) return runner::Fail(std::string("usage: overview ") + Uso);
    const std::string salida = resto.back();
    resto.pop_back();
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: overview ") + Uso);
    gdi::Pon_Familia_Fija("DejaVu Sans");

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    const TRect caja(0, 0, int(bw), int(bh));
    TRect imagen, vista;
    visor.Rectangulos_Vista_Total(caja, imagen, vista);
    visor.Rect_Vista_Total = imagen;
    visor.Pinta_Imagen_Vista_Total();
    const bool valido = Rect_Vista_Valido(imagen, vista);

    TImagenIG salida_img;
    if (!salida_img.Crea(caja.Width(), caja.Height(), 32)) return runner::Fail("cannot make the picture");
    IDCdir dc;
    dc.Push_Imagen(salida_img);
    Dibuja_Vista_Total(dc, visor.Imagen_Vista_Total, caja, valido ? &vista : nullptr);
    dc.Pop_HDC();
    DString fallo;
    if (!TVisor_ZarvoGPS::Guarda_Imagen(salida_img, TStringNomFitx(salida.c_str()), fallo))
        errores.push_back(fallo.c_str());
    Imprime_Rect("picture", imagen);
    if (valido)
        Imprime_Rect("view", vista);
    else
        std::printf("view none\n");
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command overview("overview", Uso, Vista_Total);

} // namespace
