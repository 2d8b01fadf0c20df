// zarvo-view popup X,Y FILE...: the view's context command list at a pixel after
// opening the files, as a right click builds it: the object under the point is
// selected first. The ids are printed in order, a submenu between "[" and "]".
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "base/Vector_comandas.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"

#include <cstdio>
#include <string>

namespace {

// Opens the files in a viewer without a window, selects what lies under the given pixel and prints
// the command ids of the list the viewer then builds. Popup parses the options, takes the pixel
// off the front of the file names, and hands the finished list to Imprime_Lista, which calls
// itself for nested lists. Problems met while opening do not stop the run: they are reported after
// the list and make the exit code 1.
constexpr const char* Uso = "X,Y [--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE...";

// An item with a submenu prints only its brackets and contents, not its own Comanda. Each token
// brings its leading space, so 5, a submenu of 7 and 8, then 9 give " 5 [ 7 8 ] 9".
void Imprime_Lista(const TVectorComandas& lista)
{
    for (int i = 0; i < lista.Num(); i++) {
        const TItemComanda& item = lista.Elem(i);
        if (!item.Submenu) {
            std::printf(" %d", int(item.Comanda));
            continue;
        }
        std::printf(" [");
        Imprime_Lista(*item.Submenu);
        std::printf(" ]");
    }
}

int Popup(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: popup ") + Uso);
    double x = 0, y = 0;
    if (!runner::Lee_Par(o.ficheros.front(), ',', x, y)) return runner::Fail("bad pixel " + o.ficheros.front());
    // The pixel must leave the list before Abre_Y_Ejecuta receives o, or it would be passed on as
    // a file name.
    o.ficheros.erase(o.ficheros.begin());
    if (o.ficheros.empty()) return runner::Fail(std::string("usage: popup ") + Uso);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    const TPointIG punto{int(x), int(y)};
    visor.Punto_Raton = punto;
    visor.Punto_Raton_Popup = punto;
    int64_t sub = -1;
    TElementoGPS* e = visor.Objeto_En_Punto(punto, &sub);
    visor.Pon_Objeto_Seleccionado(e);
    // With no object hit the index is forced to -1, whatever sub holds. Both selection fields are
    // set before Popup_Comandas, because the list is built for the selected object.
    visor.Indice_Seleccion[0] = e ? int(sub) : -1;
    TVectorComandas lista;
    visor.Popup_Comandas(lista, false, false, nullptr);
    std::printf("popup");
    Imprime_Lista(lista);
    std::printf("\n");
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command popup("popup", Uso, Popup);

} // namespace
