// zarvo-view print --rect LON1,LAT1,LON2,LAT2 [--scale V] [--tiles] [--landscape]
//                  FILE... OUT.pdf
// The files opened into a viewer bound to no window, the rectangle laid out in
// pages as the print setup does (the scale value V, by default the one the view
// gives; tiled when asked) and printed onto A4 pages of a PDF at 150 dpi; prints
// "pages COLUMNS ROWS".
#include "Entorno_view.h"
#include "Estado_view.h"
#include "Runner.h"

#include "../../common/Visor_sin_ventana.h"
#include "base/Monitor_proc.h"
#include "drawing/Colores_idc.h"
#include "platform/gdi/Gdi_contexto.h"
#include "platform/gdi/Gdi_objetos.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* Uso = "--rect LON1,LAT1,LON2,LAT2 [--scale V] [--tiles] [--landscape] [--size WxH] "
                            "[--set SECTION/KEY=VALUE]... FILE... OUT.pdf";
constexpr int Dpi = 150;

bool Saca_Bandera(runner::Args& args, const std::string& nombre)
{
    const auto i = std::find(args.begin(), args.end(), nombre);
    if (i == args.end()) return false;
    args.erase(i);
    return true;
}

int Imprime(const runner::Args& args)
{
    runner::Args resto = args;
    std::string error, rect, escala;
    if (!view_runner::Prepara(resto, error)) return runner::Fail(error);
    if (!runner::Saca_Opcion(resto, "--rect", rect, error) ||
        !runner::Saca_Opcion(resto, "--scale", escala, error))
        return runner::Fail(error);
    const bool varias = Saca_Bandera(resto, "--tiles"), apaisado = Saca_Bandera(resto, "--landscape");
    double r[4];
    if (rect.empty() || !view_runner::Lee_Cuatro(rect, r) || resto.size() < 2)
        return runner::Fail(std::string("usage: print ") + Uso);
    double valor = 0;
    if (!escala.empty() && !runner::Lee_Numero(escala, valor)) return runner::Fail("bad --scale " + escala);
    const std::string salida = resto.back();
    resto.pop_back();
    view_runner::TOpciones o;
    if (!view_runner::Lee_Opciones(resto, o, error)) return runner::Fail(std::string("usage: print ") + Uso);
    gdi::Pon_Familia_Fija("DejaVu Sans");
    Pon_Colores_Basicos(view_runner::Colores_Tracks);

    TVisorSinVentana visor(o.ancho, o.alto);
    std::vector<std::string> errores;
    view_runner::Abre_Y_Ejecuta(visor, o, errores);
    TVisor_ZarvoGPS::TPeticionImpresion pedida;
    TRectCoord dado;
    dado.Set_Grados(r[0], r[1], r[2], r[3]);
    if (!visor.Rect_Impresion(dado, pedida.rect)) return runner::Fail("nothing to print");
    pedida.valor_escala = escala.empty() ? visor.Valor_Escala_Impresion() : valor;
    pedida.varias = varias;
    gdi::Paginas papel(salida.c_str(), apaisado ? 297 : 210, apaisado ? 210 : 297, Dpi);
    if (!papel.Valida()) return runner::Fail("cannot write " + salida);
    TMonitorProc monitor;
    int columnas = 0, filas = 0;
    DString fallo;
    if (!visor.Imprime_Paginas(papel, pedida, monitor, columnas, filas, fallo)) errores.push_back(fallo.c_str());
    std::printf("pages %d %d\n", columnas, filas);
    for (const std::string& e : errores) runner::Fail(e);
    return errores.empty() ? 0 : 1;
}

const runner::Runner_Command print("print", Uso, Imprime);

} // namespace
