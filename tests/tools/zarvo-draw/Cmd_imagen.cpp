// Image subcommands of the drawing runner:
//   img-info FILE                   the image as the format layer loads it
//   img-convert IN OUT [--depth D] [--raw]
//                                   converted (D: 16:555 16:565 24 32 8:exact 8:grey)
//                                   and saved by extension, or as a BMP at its depth
//   symbol IN [--angle RAD] [--bg RRGGBB] OUT.png
//                                   a masked symbol turned and drawn on a background
// Each prints the resulting image's line; failures print the format layer's text.

#include "Argumentos_draw.h"
#include "Runner.h"
#include "base/Dstring.h"
#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Tdibigymask.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Texts of failures come from the language file beside the program.
void Carga_Idioma()
{
    TIdiomaDefGPS& idioma = IdiomaDefGPS();
    DString e;
    // The static makes Inicializa run once per process, and later calls skip it. The result is not
    // examined, so a command carries on whether or not the texts were loaded.
    [[maybe_unused]] static const bool cargado = idioma.Inicializa(0, e, 0);
}

void Imprime(const TDibIG& d)
{
    std::printf("width=%d height=%d depth=%d colours=%d compression=%u transparent=%d strips=%d\n",
                d.Retorna_Ancho(), d.Retorna_Alto(), d.Retorna_Bits_Pixel(), d.Num_Colores(), d.Compresion(),
                d.Indice_Transparente(), d.Tiras().Num());
}

int Info(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: img-info FILE");
    // Comes before the file is opened, because the error text printed below may come from the
    // language file.
    Carga_Idioma();
    TDibIGformat d;
    DString error;
    if (!d.Abre(args[0].c_str(), error)) return runner::Fail(error.c_str());
    Imprime(d);
    return 0;
}

// Brings the bitmap to the depth asked for; false with a text when it cannot.
bool Convierte(TDibIGformat& d, const std::string& profundidad, std::string& error)
{
    // No depth asked for: the bitmap stays as it was loaded.
    if (profundidad.empty()) return true;
    if (profundidad == "8:exact" || profundidad == "8:grey") {
        TDibIG destino;
        if (profundidad == "8:grey")
            d.Copia_Grises(destino);
        else if (!TDibIG::Crea_Paletizado(d, destino)) {
            error = "the image has more than 254 colours";
            return false;
        }
        // The result was built in a separate bitmap, so d is released only once that has
        // succeeded, and then takes it over by swapping.
        d.Libera();
        d.Intercambia(destino);
        // The old index referred to the previous palette and would pick an unrelated colour in the
        // new one.
        d.Pon_Indice_Transparente(-1);
        return true;
    }
    // The format code matters only for 16 bits; for 24 and 32 it stays -1.
    int bits = 0, codigo = -1;
    if (profundidad == "16:555" || profundidad == "16:565") {
        bits = 16;
        // Skips "16:", so "16:565" gives 565.
        codigo = std::atoi(profundidad.c_str() + 3);
        // A 16-bit image of the other format goes through 24 bits.
        if (d.Retorna_Bits_Pixel() == 16 && d.Codigo_Formato_16() != codigo) d.Cambia_Bits(24, -1);
    } else if (profundidad == "24" || profundidad == "32") {
        bits = std::atoi(profundidad.c_str());
    } else {
        error = "unknown depth " + profundidad;
        return false;
    }
    d.Cambia_Bits(bits, codigo);
    return true;
}

int Convert(const runner::Args& args)
{
    std::string entrada, salida, profundidad, error;
    bool crudo = false;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] == "--depth" && i + 1 < args.size())
            profundidad = args[++i];
        else if (args[i] == "--raw")
            crudo = true;
        else if (entrada.empty())
            entrada = args[i];
        else if (salida.empty())
            salida = args[i];
        else
            return runner::Fail("usage: img-convert IN OUT [--depth D] [--raw]");
    }
    // The first loose word fills entrada and the second salida, so testing salida alone also
    // catches a missing input.
    if (salida.empty()) return runner::Fail("usage: img-convert IN OUT [--depth D] [--raw]");
    Carga_Idioma();
    TDibIGformat d;
    DString e;
    if (!d.Abre(entrada.c_str(), e)) return runner::Fail(e.c_str());
    if (!Convierte(d, profundidad, error)) return runner::Fail(error);
    if (crudo) {
        // Raw output is a BMP whatever the extension of the output name, while Guarda below goes
        // by the extension.
        if (!d.Guarda_BMP(salida.c_str())) return runner::Fail("Error saving the BMP file");
    } else if (!d.Guarda(salida.c_str(), e)) {
        // Saving can fail without a text, and an empty one would tell the user nothing.
        return runner::Fail(e.Es_Vacia() ? "the image was not saved" : e.c_str());
    }
    // Reached only after a successful save. The figures describe the bitmap in memory after the
    // conversion and are not read back from the file.
    Imprime(d);
    return 0;
}

int Symbol(const runner::Args& args)
{
    const char* uso = "usage: symbol IN [--angle RAD] [--bg RRGGBB] OUT.png";
    std::string entrada, salida;
    double angulo = 0;
    // White unless --bg replaces it.
    TColorIG fondo = 0xFFFFFF;
    for (size_t i = 0; i < args.size(); i++) {
        if (args[i] == "--angle" && i + 1 < args.size()) {
            char* fin = nullptr;
            angulo = std::strtod(args[++i].c_str(), &fin);
            // Parsing must reach the end of the word: "1.5x" stops at the x and is refused.
            if (*fin) return runner::Fail(uso);
        } else if (args[i] == "--bg" && i + 1 < args.size()) {
            if (!Lee_Color(args[++i], fondo)) return runner::Fail(uso);
        } else if (entrada.empty()) {
            entrada = args[i];
        } else if (salida.empty()) {
            salida = args[i];
        } else {
            return runner::Fail(uso);
        }
    }
    if (salida.empty()) return runner::Fail(uso);
    Carga_Idioma();
    TDibIGyMask simbolo;
    DString error;
    // The reader may fail without giving a text, so the file name is reported instead.
    if (!simbolo.Lee_Fichero(entrada.c_str(), error))
        return runner::Fail(error.Es_Vacia() ? "cannot read the symbol " + entrada : error.c_str());
    if (!simbolo.Gira(angulo)) return runner::Fail("cannot turn the symbol");
    // Read after the turn, because turning can change the symbol's size, and the picture, the
    // context and both rectangles must all match the result.
    const int w = simbolo.Retorna_Ancho(), h = simbolo.Retorna_Alto();
    TImagenIG imagen;
    if (!imagen.Crea(w, h, -1)) return runner::Fail("cannot make the picture");
    IDCdir dc;
    dc.ancho = w;
    dc.alto = h;
    dc.SetHDC(imagen.Retorna_HDC());
    // The background goes down first, so that it shows wherever the mask leaves the symbol out.
    dc.Borra(fondo);
    const bool ok = dc.Pinta_DibYMask(TRect(0, 0, w, h), TRect(0, 0, w, h), simbolo);
    // Done before ok is tested, so the context is detached on the failure path too.
    dc.SetHDC(nullptr);
    if (!ok) return runner::Fail("cannot draw the symbol");
    if (!imagen.bitmap.Imagen()->Qimage().save(QString::fromStdString(salida), "PNG"))
        return runner::Fail("cannot write " + salida);
    const TColorIG k = simbolo.color_transparente;
    // The key is the symbol's transparent colour as RRGGBB, printed after the turned width and
    // height; pure green would read key=00FF00.
    std::printf("%d %d key=%02X%02X%02X\n", w, h, k.Rojo(), k.Verde(), k.Azul());
    return 0;
}

// The functions above are reached through these objects, which tie each one to its subcommand name
// and argument text.
runner::Runner_Command info("img-info", "FILE", Info);
runner::Runner_Command convert("img-convert", "IN OUT [--depth 16:555|16:565|24|32|8:exact|8:grey] [--raw]",
                               Convert);
runner::Runner_Command symbol("symbol", "IN [--angle RAD] [--bg RRGGBB] OUT.png", Symbol);

} // namespace
