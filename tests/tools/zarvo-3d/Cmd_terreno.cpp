// The terrain of the 3-D view on real files:
//   zarvo-3d layers [options] FILE...: each quad layer "layer L n N spacing S rect X0
//     Y0 X1 Y1" (world metres), then the status text of the terrain thread;
//   zarvo-3d ground [options] FILE...: stdin lines "LON LAT", each printed as the
//     terrain altitude "%.3f" ("none" where no terrain is);
//   zarvo-3d texture --rect LON1,LAT1,LON2,LAT2 [options] FILE... OUT.png: the map
//     texture of the rectangle's square in the world, saved; prints "size W H", the
//     square "square X0 Y0 X1 Y1", the world's projection and for the square's four
//     corners (lower left first, counter-clockwise) "corner LON LAT S T".

#include "Entorno_3d.h"

#include "coords/Proyeccion.h"
#include "drawing/Dibig_format.h"
#include "view3d/Modelo_montanyas_3d.h"
#include "view3d/Quads_capa_total.h"
#include "view3d/Textura_coords.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

// The scene is made after the preparation: its document takes the installed makers.
bool Abre_Escena(const runner::Args& entrada, v3d_runner::TOpciones& o,
                 std::unique_ptr<v3d_runner::TEscena>& escena, std::string& error)
{
    runner::Args args = entrada;
    if (!v3d_runner::Prepara(args, o, error)) return false;
    escena = std::make_unique<v3d_runner::TEscena>();
    return escena->Abre(args, o, error);
}

int Layers(const runner::Args& entrada)
{
    std::string error;
    v3d_runner::TOpciones o;
    std::unique_ptr<v3d_runner::TEscena> abierta;
    if (!Abre_Escena(entrada, o, abierta, error)) return runner::Fail(error);
    v3d_runner::TEscena& escena = *abierta;
    int nivel = 1;
    for (TQuadsCapa* c = &escena.visor.Modelo().Cadena(); c && c->valido; c = c->hija, ++nivel)
        std::printf("layer %d n %d spacing %.3f rect %.3f %.3f %.3f %.3f\n", nivel, c->n, c->dx, c->extension.left,
                    c->extension.bottom, c->extension.right, c->extension.top);
    DString texto;
    double porcentaje = 0;
    escena.visor.Modelo().Cadena().Texto_Estado(texto, porcentaje);
    std::printf("status %s\n", texto.c_str());
    return 0;
}

int Ground(const runner::Args& entrada)
{
    std::string error;
    v3d_runner::TOpciones o;
    std::unique_ptr<v3d_runner::TEscena> abierta;
    if (!Abre_Escena(entrada, o, abierta, error)) return runner::Fail(error);
    v3d_runner::TEscena& escena = *abierta;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        std::istringstream in(linea);
        double lon = 0, lat = 0;
        if (!(in >> lon >> lat)) continue;
        const double h = escena.visor.Modelo().Altura(TPuntoCoord(float(lon), float(lat)), -99999);
        if (h <= -99999) std::printf("none\n");
        else std::printf("%.3f\n", h);
    }
    return 0;
}

int Texture(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, rect;
    v3d_runner::TOpciones o;
    if (!runner::Saca_Opcion(args, "--rect", rect, error)) return runner::Fail(error);
    double v[4];
    std::istringstream in(rect);
    char coma = 0;
    if (!(in >> v[0] >> coma >> v[1] >> coma >> v[2] >> coma >> v[3])) return runner::Fail("--rect needs LON1,LAT1,LON2,LAT2");
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail("usage: texture --rect LON1,LAT1,LON2,LAT2 [options] FILE... OUT.png");
    const std::string salida = args.back();
    args.pop_back();
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    TVisor3D_ZarvoGPS& visor = escena.visor;
    const TProyeccion& mundo = visor.Proyeccion_Mundo();
    TRectCoord zona;
    zona.Set_Grados(v[0], v[1], v[2], v[3]);
    TRectDouble r;
    zona.A_RectDouble_Proy(r, mundo);
    r.Normaliza();
    const double d = std::max(r.right - r.left, r.top - r.bottom);
    const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const TRectDouble cuadrado(cx - d / 2, cx + d / 2, cy + d / 2, cy - d / 2);
    TTexturaCoords textura;
    TModeloVisor3D& modelo = visor.Modelo();
    modelo.max_textura = visor.Camara().Max_Tamanyo_Textura();
    DString texto;
    // Tiles still loading leave a retry time: the picture is drawn again until whole.
    for (int intento = 0; intento < 100; ++intento) {
        if (!modelo.Crea_Textura_Chart(&visor.Camara(), textura, cuadrado, false, escena.documento, mundo, nullptr,
                                       texto, nullptr))
            return runner::Fail(texto.c_str());
        if (modelo.reintento_textura.load() <= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!textura.dib) return runner::Fail("no chart to draw");
    std::printf("size %d %d\n", textura.dib->Retorna_Ancho(), textura.dib->Alto_Absoluto());
    DString e;
    {
        TDibIGformat copia;
        if (!copia.Copia_De(*textura.dib) || !copia.Guarda(salida.c_str(), e)) return runner::Fail(e.c_str());
    }
    if (!textura.Crea_Textura_GL(visor.Camara(), e)) return runner::Fail(e.c_str());
    std::printf("square %.3f %.3f %.3f %.3f\n", cuadrado.left, cuadrado.bottom, cuadrado.right, cuadrado.top);
    std::printf("world %s\n", visor.Texto_Proj().c_str());
    const vector2D esquinas[4] = {{cuadrado.left, cuadrado.bottom},
                                  {cuadrado.right, cuadrado.bottom},
                                  {cuadrado.right, cuadrado.top},
                                  {cuadrado.left, cuadrado.top}};
    for (const vector2D& p : esquinas) {
        TPuntoCoord c;
        double s = -1, t = -1;
        mundo.Proy_a_Coord(vector3D(p.x, p.y, 0), c, -1);
        textura.Coord_Textura(p, s, t);
        std::printf("corner %.7f %.7f %.4f %.4f\n", c.longitud, c.latitud, s, t);
    }
    return 0;
}

const char* Opciones = "[--size WxH] [--camera LON,LAT,DIST,HEADING,PITCH] [--set S/K=V] [--mode 0..5] "
                       "[--single-grid] [--map FILE] [--wait] FILE...";

runner::Runner_Command layers("layers", Opciones, Layers);
runner::Runner_Command ground("ground", Opciones, Ground);
runner::Runner_Command texture("texture", "--rect LON1,LAT1,LON2,LAT2 [options] FILE... OUT.png", Texture);

} // namespace
