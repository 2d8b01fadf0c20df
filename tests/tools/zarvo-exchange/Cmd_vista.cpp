// zarvo-exchange preview FILE OUT.png [--size N] [--timeout S]: the file's preview
// painted as a file dialog paints it, again and again until the painter says it is
// final; prints "final MS" (the time to the final picture) when the file was drawn,
// "background plain|loading" when only a background shows, and writes the picture.
#include "Entorno_ajustes.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "exchange/Vista_previa.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/ui/Aplicacion_ui.h"
#include "terrain/Relieves.h"

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

int Vista(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error, tamano, espera;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--size", tamano, error) ||
        !runner::Saca_Opcion(args, "--timeout", espera, error))
        return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: preview FILE OUT.png [--size N] [--timeout S]");
    const int lado = tamano.empty() ? 230 : std::atoi(tamano.c_str());
    const double limite = espera.empty() ? 60 : std::atof(espera.c_str());
    if (lado < 8 || lado > 4000 || limite <= 0) return runner::Fail("bad --size or --timeout");
    static int argc = 1;
    static char nombre[] = "zarvo-exchange";
    static char* argv[] = {nombre, nullptr};
    ui::Crea_Aplicacion(argc, argv);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();

    TVisorSinVentana visor;
    TFileThumbPaintZarvo pintor(&visor);
    QImage imagen(lado, lado, QImage::Format_RGB32);
    const auto inicio = std::chrono::steady_clock::now();
    bool final = false;
    double ms = 0;
    while (!final) {
        gdi::Contexto contexto(&imagen);
        IDCdir dc;
        dc.Push_HDC(&contexto);
        final = pintor.Pinta(TRect(0, 0, lado, lado), dc, args[0].c_str());
        dc.Pop_HDC();
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        if (!final && ms > limite * 1000) return runner::Fail("no final picture in time");
        if (!final) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!imagen.save(QString::fromStdString(args[1]))) return runner::Fail("cannot write " + args[1]);
    switch (pintor.Hilo()->Fondo()) {
    case TFondoVista::Dibujo: std::printf("final %.0f\n", ms); break;
    case TFondoVista::Cargando: std::printf("background loading\n"); break;
    case TFondoVista::Plano: std::printf("background plain\n"); break;
    }
    return 0;
}

runner::Runner_Command vista("preview", "FILE OUT.png [--size N] [--timeout S]", Vista);

} // namespace
