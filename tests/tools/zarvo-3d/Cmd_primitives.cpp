// zarvo-3d primitives OUT.png: strips, a cone, a sphere, a ring, fog, a padded texture
// and 3-D texts drawn under a fixed camera, which it prints.

#include "Entorno_3d.h"
#include "Escena_primitivas.h"

#include "drawing/Dib_ig.h"

#include <cstdio>

namespace {

int Primitives(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: primitives [--size WxH] OUT.png");
    if (!o.con_camara) {
        o.con_camara = true;
        o.lon = 6.5;
        o.lat = 45.5;
        o.distancia = 1400;
        o.rumbo = 200;
        o.cabeceo = 35;
    }
    v3d_runner::TEscena escena;
    escena.visor.pinta_suelo = false;
    if (!escena.Abre({}, o, error)) return runner::Fail(error);
    IDC_3D_Coords& dc = escena.visor.Camara();
    TDibIG dib;
    Dibujo_Prueba(dib);
    TTexturaIG textura;
    DString texto;
    dc.MakeCurrent();
    if (!dc.Crea_Textura(dib, nullptr, 24, 0, textura, texto)) return runner::Fail(texto.Std());
    escena.visor.Repintate(false, false);
    v3d_runner::Imprime_Camara(escena.visor);
    // The primitives over the frame of the view, with a linear fog.
    TDatosNiebla niebla;
    niebla.color = Color_RGB(200, 210, 230);
    // Eye distances are in window-normalised units: about 4.7 to the centre.
    niebla.inicio = 4.5;
    niebla.fin = 9.0;
    dc.SetFog(true, niebla);
    vector3D origen;
    dc.Coord_a_Mundo(dc.Coord_Referencia, dc.Altitud_Referencia, origen);
    std::printf("origin %.4f %.4f %.4f\n", origen.x, origen.y, origen.z);
    Pinta_Primitivas(dc, origen, textura);
    dc.SetFog(false, niebla);
    std::printf("texture side %d scale %.6f\n", textura.Lado, textura.Escala);
    if (!v3d_runner::Guarda_Png(dc, args[0], error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command primitives("primitives", "[--size WxH] OUT.png", Primitives);

} // namespace
