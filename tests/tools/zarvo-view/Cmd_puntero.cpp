// zarvo-view pick X,Y FILE...: what the view finds under a pixel after opening the
// files and painting the view, as hovering sees it: the object with its sub-index,
// the status-bar fields at the point and the hint. With --repeat N the hit test runs
// N times and the mean time of one is printed as "time_us T".
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "app/settings/Config.h"
#include "data/Campos.h"
#include "drawing/Imagen_ig.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr const char* Uso = "X,Y [--size WxH] [--repeat N] [--cmd LIST] [--set SECTION/KEY=VALUE]... FILE...";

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
    std::string error, repite_texto;
    if (!view_runner::Prepara(resto, error) ||
        !runner::Saca_Opcion(resto, "--repeat", repite_texto, error))
        return runner::Fail(error);
    double repeticiones = 1;
    if (!repite_texto.empty() && (!runner::Lee_Numero(repite_texto, repeticiones) || repeticiones < 1 ||
                                  repeticiones > 1e9 || repeticiones != int(repeticiones)))
        return runner::Fail("bad repeat count " + repite_texto);
    const int repite = int(repeticiones);
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: pick ") + Uso);
    double x = 0, y = 0;
    if (!runner::Lee_Par(o.ficheros.front(), ',', x, y)) return runner::Fail("bad pixel " + o.ficheros.front());
    o.ficheros.erase(o.ficheros.begin());
    if (o.ficheros.empty()) return runner::Fail(std::string("usage: pick ") + Uso);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    // The pointer moves over the view as the window shows it.
    TImagenIG imagen;
    DString fallo;
    if (!visor.Pinta_Imagen_Vista(imagen, fallo)) errores.push_back(fallo.Std());
    const TPointIG punto{int(x), int(y)};
    // What a pointer move over the map does: the position and the pointed object.
    visor.Punto_Cursor = punto;
    visor.Cursor_En(punto);
    int64_t sub = -1;
    TElementoGPS* e = nullptr;
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < repite; i++) e = visor.Objeto_En_Punto(punto, &sub);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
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
    if (!repite_texto.empty()) std::printf("time_us %.3f\n", segundos * 1e6 / repite);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command pick("pick", Uso, Pick);

} // namespace
