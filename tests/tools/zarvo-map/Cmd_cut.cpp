// zarvo-map cut and convert: a new chart cut from a rectangle of a chart, saved by
// the output's extension with its calibration (inside an RMAP file, else an IMP
// file beside the image); chart files converted one by one into RMAP or ECW files.

#include "Entorno_ajustes.h"
#include "Entorno_map.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Conversion_mapas.h"

#include <cstdio>

namespace {

// Reads both corners in one pass. Fewer than four numbers, an empty text included, gives false and
// leaves r as it was; text after the fourth number is ignored.
bool Lee_Rect(const std::string& texto, TRectCoord& r)
{
    double v[4];
    if (std::sscanf(texto.c_str(), "%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
    // Pairs are taken in the order typed and not sorted: 2.0,41.5,2.5,41.0 gives p1 = (2.0, 41.5)
    // from v[0] and v[1], and p2 = (2.5, 41.0) from v[2] and v[3].
    for (int i = 0; i < 2; i++) {
        TPuntoProy& p = i == 0 ? r.p1 : r.p2;
        p.sistema = Sistema_Grados;
        p.x = v[2 * i];
        p.y = v[2 * i + 1];
    }
    r.valido = 1;
    return true;
}

// The cut's image and calibration by the output's extension.
bool Guarda_Corte(TMapa& sub, std::unique_ptr<TDibIGformat> imagen, const TStringNomFitx& salida, DString& e)
{
    // sub takes ownership, and imagen_dibujada is a plain pointer to that same image, so it is set
    // after the move and stays valid only while sub.imagen holds the image.
    sub.imagen = std::move(imagen);
    sub.imagen_dibujada = sub.imagen.get();
    if (salida.Es_Extension("RMAP")) return sub.Exporta_RMAP(salida, e, nullptr);
    if (salida.Es_Extension("ECW")) {
        e = DString("ECW images are not available: ") + salida;
        return false;
    }
    // The calibration takes the image's name with another extension, corte.png giving corte.imp.
    // It is written only once the image has been saved.
    TStringNomFitx imp(salida);
    imp.Cambia_Extension("imp");
    sub.nombre_imagen = salida;
    return sub.imagen->Guarda(salida.c_str(), e, nullptr) && sub.Guarda_IMP(imp, e);
}

int Cmd_Cut(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, rect;
    if (!runner::Saca_Opcion(args, "--rect", rect, error)) return runner::Fail(error);
    TRectCoord area;
    if (!Lee_Rect(rect, area)) return runner::Fail("--rect LON1,LAT1,LON2,LAT2 is needed");
    TMapa mapa(nullptr);
    const char* uso = "cut [--proj P] [--datum D] FILE --rect LON1,LAT1,LON2,LAT2 OUT";
    if (!map_runner::Abre(args, 2, uso, mapa, error) || !map_runner::Carga(mapa, 1, error))
        return runner::Fail(error);
    TMapa sub(nullptr);
    auto imagen = std::make_unique<TDibIGformat>();
    DString e;
    // The order matters: Crea_Submapa fills the image while this function still owns it, and only
    // on success does the second call move it into sub. From then on imagen is null.
    if (!mapa.Crea_Submapa(sub, *imagen, area, nullptr, e) ||
        !Guarda_Corte(sub, std::move(imagen), TStringNomFitx(args[1].c_str()), e))
        return runner::Fail(e.Std());
    std::printf("size %d %d\n", sub.ancho, sub.alto);
    return 0;
}

int Cmd_Convert(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, formato;
    if (!runner::Saca_Opcion(args, "--to", formato, error) || !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (formato.empty() || args.empty()) return runner::Fail("usage: convert --to rmap|ecw FILE...");
    map_runner::Instala();
    for (const std::string& a : args) {
        TStringNomFitx salida;
        DString e;
        // A file that fails gets its own line and the loop goes on, so the command ends with 0
        // even then; a caller has to read the lines to learn the outcome.
        if (Convierte_Mapa(TStringNomFitx(a.c_str()), DString(formato.c_str()), salida, e, nullptr) ==
            TResultadoConversion::Convertido)
            std::printf("converted %s %s\n", a.c_str(), salida.c_str());
        else
            std::printf("failed %s %s\n", a.c_str(), e.c_str());
    }
    return 0;
}

runner::Runner_Command c1("cut", "[--proj P] [--datum D] FILE --rect LON1,LAT1,LON2,LAT2 OUT  (prints the size)",
                          Cmd_Cut);
runner::Runner_Command c2("convert", "--to rmap|ecw FILE...  (one line per file: converted FILE OUT, failed FILE TEXT)",
                          Cmd_Convert);

} // namespace
