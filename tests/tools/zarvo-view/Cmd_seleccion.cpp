// zarvo-view select-rect X1,Y1,X2,Y2 FILE... [--png OUT]: the rectangle selection of
// the painted view after opening the files: one line "sel TYPE NAME" per selected
// element in selection order; with --png the view with the selection drawn over it.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "drawing/Colores_idc.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/gdi/Gdi_objetos.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Selects the elements inside a pixel rectangle of a viewer without a window and prints them.
// Select_Rect parses the arguments, takes the rectangle off the front of the file names, opens the
// rest and paints the view into a picture in memory. Painting must come before selecting, and the
// view stays bound to that picture through both. The picture is written out only when --png names
// a file.
constexpr const char* Uso =
    "X1,Y1,X2,Y2 [--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... [--png OUT] FILE...";

bool Lee_Rect(const std::string& texto, TRect& r)
{
    double v[4];
    if (!view_runner::Lee_Cuatro(texto, v)) return false;
    // Any two opposite corners will do, as the smaller coordinates go first: "30,40,10,20" gives
    // 10,20,30,40. Fractions are cut off by the conversion to int.
    r = TRect(int(std::min(v[0], v[2])), int(std::min(v[1], v[3])), int(std::max(v[0], v[2])),
              int(std::max(v[1], v[3])));
    return true;
}

int Select_Rect(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, png;
    if (!view_runner::Prepara(resto, error) || !runner::Saca_Opcion(resto, "--png", png, error))
        return runner::Fail(error);
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: select-rect ") + Uso);
    TRect r;
    if (!Lee_Rect(o.ficheros.front(), r)) return runner::Fail("bad rectangle " + o.ficheros.front());
    o.ficheros.erase(o.ficheros.begin());
    if (o.ficheros.empty()) return runner::Fail(std::string("usage: select-rect ") + Uso);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    // The selection takes the tracks' points where the last paint drew them.
    gdi::Pon_Familia_Fija("DejaVu Sans");
    TImagenIG ventana;
    if (!ventana.Crea(o.ancho, o.alto, -1)) return runner::Fail("cannot make the picture");
    visor.Vista.SetHDC(ventana.Retorna_HDC());
    visor.Vista.Borra(ColorIG_White());
    visor.Pinta();
    // No Pinta follows, so anything the saved picture shows beyond the plain view is drawn by this
    // call, while the picture is still bound.
    visor.Selecciona_En_Rect(r);
    // ventana is declared after visor and so destroyed first; unbinding here keeps the view from
    // holding the context of a picture that is gone.
    visor.Vista.SetHDC(nullptr);
    // The walk ends at the first index that does not exist, rather than skipping it.
    for (int i = visor.Seleccion.Primero(); visor.Seleccion.Existe(i); i++) {
        DString nombre;
        visor.Seleccion.Elem(i).Retorna_Nombre(nombre);
        std::printf("sel %d %s\n", int(visor.Seleccion.Elem(i).Tipo()), nombre.c_str());
    }
    // The format is fixed as PNG, whatever extension the name has.
    if (!png.empty() && !ventana.bitmap.Imagen()->Qimage().save(QString::fromStdString(png), "PNG"))
        return runner::Fail("cannot write " + png);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command seleccion("select-rect", Uso, Select_Rect);

} // namespace
