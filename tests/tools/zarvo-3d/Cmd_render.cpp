// zarvo-3d render [options] FILE... OUT.png: the files into a document, one frame of
// the 3-D view painted; prints the camera, the frame time and the terrain's layers
// and triangles.

#include "Entorno_3d.h"

#include <cstdio>

namespace {

int Render(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.empty()) return runner::Fail("usage: render [options] FILE... OUT.png");
    const std::string salida = args.back();
    args.pop_back();
    v3d_runner::TEscena escena;
    if (!escena.Abre(args, o, error)) return runner::Fail(error);
    escena.visor.Repintate(false, false);
    v3d_runner::Imprime_Camara(escena.visor);
    std::printf("frame %u\n", unsigned(escena.visor.Tiempo_Ultimo()));
    v3d_runner::Imprime_Terreno(escena.visor);
    if (!v3d_runner::Guarda_Png(escena.visor.Camara(), salida, error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command
    render("render",
           "[--size WxH] [--camera LON,LAT,DIST,HEADING,PITCH] [--set S/K=V] [--mode 0..5] "
           "[--single-grid] [--map FILE [--map-3d]] [--photos DIR|FILE.fgrp] [--wait] [--time UTC] [--follow "
           "N] [--track-colour 0xBBGGRR] FILE... OUT.png",
           Render);

} // namespace
