// zarvo-draw pages --proj TEXT --area LON1,LAT1,LON2,LAT2 --scale N --dpi D
//                  [--paper a4|a3] [--wide] [--several] [--pdf OUT.pdf]
// The printed pages that cover an area at 1:N (a scale of -1 fits one page to the
// area) on paper upright (or wide) at D dots per inch: prints "pages NX NY W H" (the
// columns and rows of pages and a page's size in printer pixels), then per page
// "page K CLON CLAT" and its corners' "LON LAT", upper-left first, on one line. With
// --pdf each page's 1 km grid is printed in its printer view, one page each.

#include "Argumentos_draw.h"
#include "Runner.h"
#include "Vista_draw.h"
#include "Vista_mapa.h"
#include "coords/Proyeccion.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Marcos_paginas_print.h"
#include "drawing/Rejillas.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

const char* Uso = "usage: pages --proj TEXT --area LON1,LAT1,LON2,LAT2 --scale N --dpi D [--paper a4|a3] "
                  "[--wide] [--several] [--pdf OUT.pdf]";

bool Lee_Area(const std::string& t, double v[4])
{
    const size_t a = t.find(','), b = t.find(',', a + 1), c = t.find(',', b + 1);
    if (a == std::string::npos || b == std::string::npos || c == std::string::npos) return false;
    return Lee_Numero(t.substr(0, a), v[0]) && Lee_Numero(t.substr(a + 1, b - a - 1), v[1]) &&
           Lee_Numero(t.substr(b + 1, c - b - 1), v[2]) && Lee_Numero(t.substr(c + 1), v[3]);
}

void Imprime_Punto(const TPuntoCoord& p)
{
    std::printf(" %.8f %.8f", p.longitud, p.latitud);
}

// Each page's 1 km grid in its printer view: centred on the page at the scale, or
// the fitted view of a single page.
void Imprime_Rejillas(TMarcosPaginasPrint& m, IDC_ZarvoGPS& impresora, gdi::Paginas& papel, double escala)
{
    for (int k = 0; k < m.paginas.Num(); k++) {
        if (k > 0) papel.Nueva_Pagina();
        if (escala > 0)
            impresora.Centra_Coord_Escala(m.paginas[k].centro, impresora.Pixels_por_mm() * 1000 / escala);
        impresora.Borra(ColorIG_White());
        Dibuja_Rejillas(impresora, -1, nullptr);
    }
}

int Pages(const runner::Args& args)
{
    TArgumentos o;
    std::string error;
    if (!Separa_Argumentos(args, {"--proj", "--area", "--scale", "--dpi", "--paper", "--pdf"},
                           {"--wide", "--several"}, o, error))
        return runner::Fail(error);
    double area[4], escala = 0, dpi = 0;
    if (!o.sueltos.empty() || !o.Tiene("--proj") || !o.Tiene("--area") || !o.Tiene("--scale") ||
        !o.Tiene("--dpi"))
        return runner::Fail(Uso);
    if (!Lee_Area(o.valores["--area"], area)) return runner::Fail("bad area " + o.valores["--area"]);
    if (!o.Numero("--scale", escala, -1, 1e9, error) || !o.Numero("--dpi", dpi, 10, 2400, error))
        return runner::Fail(error);
    if (escala < 1 && escala != -1) return runner::Fail("the scale is N >= 1, or -1 to fit the paper");
    const std::string papel_pedido = o.Tiene("--paper") ? o.valores["--paper"] : "a4";
    if (papel_pedido != "a4" && papel_pedido != "a3") return runner::Fail("unknown paper " + papel_pedido);
    double ancho_mm = papel_pedido == "a4" ? 210 : 297, alto_mm = papel_pedido == "a4" ? 297 : 420;
    if (o.Tiene("--wide")) std::swap(ancho_mm, alto_mm);

    runner::TCarpetaPropia carpeta;
    if (!carpeta.Valida()) return runner::Fail("cannot make a settings folder");
    TProyeccion proyeccion;
    if (!Prepara_Proyeccion(o.valores["--proj"], proyeccion, error)) return runner::Fail(error);
    Ajusta_Rejilla(1, 0, proyeccion.Retorna_Tipo());
    gdi::Pon_Familia_Fija("DejaVu Sans");

    // Without --pdf the pages are laid out on a printer whose file is dropped.
    const bool pdf = o.Tiene("--pdf");
    const std::string fichero =
        pdf ? o.valores["--pdf"]
            : (std::filesystem::temp_directory_path() / ("zarvo-pages-" + std::to_string(getpid()) + ".pdf"))
                  .string();
    gdi::Paginas papel(fichero.c_str(), ancho_mm, alto_mm, int(dpi));
    if (!papel.Valida()) return runner::Fail("cannot write " + fichero);
    IDC_ZarvoGPS impresora;
    impresora.SetHDC(&papel.Ctx());
    impresora.escala_fuentes = int(dpi) / 96;
    impresora.viewport_explicito = 1;
    impresora.rect_viewport = TRect(0, 0, papel.Ancho(), papel.Alto());
    impresora.Set_Proyeccion(proyeccion);
    impresora.Calcula_Matrices();

    TMarcosPaginasPrint m;
    m.area.Set_Grados(area[0], area[1], area[2], area[3]);
    int nx = 0, ny = 0;
    const bool completas = m.Llena_Paginas(impresora, escala, o.Tiene("--several"), &nx, &ny);
    std::printf("pages %d %d %d %d\n", nx, ny, papel.Ancho(), papel.Alto());
    for (int k = 0; k < m.paginas.Num(); k++) {
        const TPaginaPrint& p = m.paginas[k];
        std::printf("page %d", k + 1);
        Imprime_Punto(p.centro);
        for (int i = 0; i < p.esquinas.Num(); i++) Imprime_Punto(p.esquinas[i]);
        std::printf("\n");
    }
    if (pdf) Imprime_Rejillas(m, impresora, papel, escala);
    impresora.SetHDC(nullptr);
    const bool escrito = papel.Termina();
    if (!pdf) std::filesystem::remove(fichero);
    if (!completas) return runner::Fail("a page corner has no position");
    if (pdf && !escrito) return runner::Fail("cannot write " + fichero);
    return 0;
}

runner::Runner_Command
    pages("pages",
          "--proj TEXT --area LON1,LAT1,LON2,LAT2 --scale N --dpi D [--paper a4|a3] [--wide] "
          "[--several] [--pdf OUT.pdf]",
          Pages);

} // namespace
