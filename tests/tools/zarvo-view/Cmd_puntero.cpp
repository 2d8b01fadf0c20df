// zarvo-view pick X,Y FILE...: what the view finds under a pixel after opening the
// files, as hovering sees it: the object with its sub-index, the status-bar fields
// at the point and the hint.
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "data/Campos.h"
#include "maps/raster/Instala_mapas_raster.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* Uso = "X,Y [--size WxH] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE...";

// One line of text: the line breaks of a hint become " | ".
std::string Una_Linea(const DString& texto)
{
    std::string s = texto.Std();
    for (size_t i; (i = s.find("\r\n")) != std::string::npos;) s.replace(i, 2, " | ");
    return s;
}

int Pick(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    view_runner::TOpcionesVista o;
    if (!view_runner::Lee_Opciones_Vista(resto, o, std::string("pick ") + Uso, error)) return runner::Fail(error);
    double x = 0, y = 0;
    if (!runner::Lee_Par(o.ficheros.front(), ',', x, y)) return runner::Fail("bad pixel " + o.ficheros.front());
    o.ficheros.erase(o.ficheros.begin());
    if (o.ficheros.empty()) return runner::Fail(std::string("usage: pick ") + Uso);
    Instala_Mapas_Raster();

    TVisorSinVentana visor(o.ancho, o.alto);
    const std::vector<std::string> errores = view_runner::Abre_Y_Ejecuta(visor, o);
    const TPointIG punto{int(x), int(y)};
    // What a pointer move over the map does: the position and the pointed object.
    visor.Punto_Cursor = punto;
    visor.Cursor_En(punto);
    int64_t sub = -1;
    TElementoGPS* e = visor.Objeto_En_Punto(punto, &sub);
    visor.Pon_Objeto_Senyalado(e);
    visor.Indice_Punto_Ruta = int(sub);
    visor.Indice_Tramo_Ruta = -1;
    if (e) {
        DString nombre;
        e->Retorna_Nombre(nombre);
        std::printf("hit %d %lld %s\n", int(e->Tipo()), static_cast<long long>(sub), nombre.c_str());
    } else {
        std::printf("hit none\n");
    }
    TCampos campos;
    campos.Lee_Texto(ConfigGPS->BarraStatus.Valor());
    DString status;
    visor.Texto_Campos_Cursor(status, campos, visor.Cursor_Coord, visor.Cursor_Track, visor.Cursor_Punto,
                              visor.Cursor_En_Track, 0, "\t");
    std::printf("status %s\n", status.c_str());
    DString hint;
    visor.Texto_Hint(hint);
    std::printf("hint %s\n", Una_Linea(hint).c_str());
    return view_runner::Acaba(errores);
}

const runner::Runner_Command pick("pick", Uso, Pick);

} // namespace
