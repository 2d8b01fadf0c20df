// zarvo-map rmap-write, vdem-write, rmap-info, rmap-read: the program's own tiled
// raster files written from an image, a chart or a raw grid of heights, their
// header and layers described, and one layer read back whole.

#include "Entorno_ajustes.h"
#include "Entorno_map.h"

#include "drawing/Dibig_format.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/vector/Instala_mapas_vectoriales.h"
#include "terrain/Relieves.h"
#include "maps/raster/Visor_rmap.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

// Decides by the extension alone, without opening the file, whether rmap-write goes through TMapa
// or reads a plain image.
bool Es_Chart(const TStringNomFitx& n)
{
    return n.Es_Extension("IMP") || n.Es_Extension("MAP") || n.Es_Extension("RMAP");
}

// Without the option, codificacion keeps the caller's default: -1 in rmap-write, 9 in vdem-write.
// A text that is not a number becomes 0 through atoi.
bool Saca_Codificacion(runner::Args& args, int& codificacion, std::string& error)
{
    std::string valor;
    if (!runner::Saca_Opcion(args, "--encoding", valor, error)) return false;
    if (!valor.empty()) codificacion = std::atoi(valor.c_str());
    return true;
}

// The lines every writer prints once the file is written.
int Informa_Escrito(const char* nombre, Reloj::time_point inicio)
{
    // The time is taken before the file is opened again, so the check below does not count. The
    // other values come from the file as written, and one that cannot be opened turns the command
    // into a failure.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Reloj::now() - inicio).count();
    TVisorZarvoGPSFormat v;
    DString e;
    if (!v.Abre(nombre, e, true)) return runner::Fail(e.Std());
    std::printf("layers %d\ntile %d %d\nencoding %d\nbytes %lld\nms %lld\n", v.Capas_Tabla(), v.ancho_celda,
                v.alto_celda, v.codificacion, static_cast<long long>(std::filesystem::file_size(nombre)),
                static_cast<long long>(ms));
    return 0;
}

int Cmd_Rmap_Write(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    int codificacion = -1;
    if (!Saca_Codificacion(args, codificacion, error)) return runner::Fail(error);
    const char* uso = "usage: rmap-write [--encoding N] SRC OUT.rmap";
    if (args.size() < 2) return runner::Fail(uso);
    // OUT is taken, and SRC judged, before the settings options are removed from args. SRC
    // therefore has to come first and OUT last on the command line.
    const std::string salida = args.back();
    const auto inicio = Reloj::now();
    DString e;
    // The chart path leaves the calibration and the tiling to Exporta_RMAP, which is not given the
    // encoding; --encoding acts only on the image path below.
    if (Es_Chart(TStringNomFitx(args[0].c_str()))) {
        TMapa mapa(nullptr);
        if (!map_runner::Abre(args, 2, uso, mapa, error) || !map_runner::Carga(mapa, 1, error))
            return runner::Fail(error);
        if (!mapa.Exporta_RMAP(TStringNomFitx(salida.c_str()), e, nullptr)) return runner::Fail(e.Std());
        return Informa_Escrito(salida.c_str(), inicio);
    }
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail(uso);
    Instala_Mapas_Raster();
    Instala_Terrenos();
    Instala_Mapas_Vectoriales();
    TDibIGformat imagen;
    if (!imagen.Abre(args[0].c_str(), e)) return runner::Fail(e.Std());
    if (!TVisorZarvoGPSFormat().Guarda_Dib(imagen, salida.c_str(), e, nullptr, codificacion))
        return runner::Fail(e.Std());
    return Informa_Escrito(salida.c_str(), inicio);
}

int Cmd_Vdem_Write(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    int codificacion = 9;
    if (!Saca_Codificacion(args, codificacion, error) || !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (args.size() != 4) return runner::Fail("usage: vdem-write [--encoding 9|2] RAW W H OUT.vdem");
    // atoi gives 0 for text that is not a number, and the test for sizes below 1 then rejects it.
    const int w = std::atoi(args[1].c_str()), h = std::atoi(args[2].c_str());
    std::ifstream raw(args[0], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    TDibIG rejilla;
    // Each height takes two bytes, so a 3 x 2 grid needs exactly 12. A file that cannot be read
    // gives no bytes and fails the same test. The negative height asks for rows stored top first,
    // as they are in the raw file.
    if (w < 1 || h < 1 || bytes.size() != size_t(w) * size_t(h) * 2 || !rejilla.Crea(w, -h, 16, 0, nullptr))
        return runner::Fail("the raw file does not hold W x H heights");
    // Rows are copied one by one because a row of the grid may be longer than its w * 2 bytes of
    // data, while the raw file has no gaps.
    for (int y = 0; y < h; y++)
        std::memcpy(rejilla.Bits() + int64_t(y) * rejilla.Bytes_Fila(), bytes.data() + size_t(y) * size_t(w) * 2,
                    size_t(w) * 2);
    // The clock starts once the grid is filled, so the time printed covers the writing and not the
    // reading of the raw file.
    const auto inicio = Reloj::now();
    DString e;
    if (!TVisorZarvoGPSFormat().Guarda_Dib(rejilla, args[3].c_str(), e, nullptr, codificacion))
        return runner::Fail(e.Std());
    return Informa_Escrito(args[3].c_str(), inicio);
}

int Cmd_Rmap_Info(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 1) return runner::Fail("usage: rmap-info FILE");
    TVisorZarvoGPSFormat v;
    DString e;
    if (!v.Abre(args[0].c_str(), e, true)) return runner::Fail(e.Std());
    std::printf("version %d\nsize %d %d\nbits %d\npalette %d\nlayers %d\n", v.version, v.ancho, v.alto, v.bits_pixel,
                v.colores_paleta, v.Capas_Tabla());
    // The last two numbers are the tile size, which belongs to the file and is therefore the same
    // on every layer line.
    for (const auto& c : v.Capas())
        std::printf("layer %d %d %d %d %d %d %d\n", c->indice, c->ancho, c->alto, c->columnas, c->filas, v.ancho_celda,
                    v.alto_celda);
    DString extra;
    // -1 means that the extra data could not be read, which keeps it apart from extra data of
    // length 0.
    std::printf("extra %d\n", v.Lee_Datos_Extra(extra, e) ? extra.Longitud() : -1);
    return 0;
}

// The whole layer, every tile copied into place.
bool Lee_Capa(TVisorZarvoGPSFormat& v, TCapaRaster& capa, TDibIGformat& salida)
{
    const int bits = v.bits_pixel;
    if (!salida.Crea(capa.ancho, capa.alto, bits, v.colores_paleta, v.paleta.get()) || !salida.Bits()) return false;
    // Tiles that are absent or not valid are skipped further down, so their area keeps these
    // zeros. Such gaps do not make the read fail; only a failed allocation does.
    std::memset(salida.Bits(), 0, size_t(salida.Bytes_Imagen()));
    for (int32_t r = 0; r < capa.filas; r++)
        for (int32_t c = 0; c < capa.columnas; c++) {
            TParamsSubTDib p;
            // The pin is declared inside the loop so that it lasts until this tile's copy is
            // finished and is gone before the next tile is asked for.
            TBlockerCelda pin;
            TCeldaRaster_BASE* t = v.cache_celdas->Busca_o_Crea(&capa, r, c, p, pin);
            if (!t || !t->valida) continue;
            TDibIG& img = t->imagen;
            TDibIG convertida;
            const TDibIG* s = &img;
            // The copy below moves raw bytes, so a tile with another depth is first converted to
            // the file's depth. convertida has to live as long as s points to it.
            if (img.Retorna_Bits_Pixel() != bits) {
                img.Copia_Con_Bits(bits, convertida);
                s = &convertida;
            }
            // The tile's left edge in bytes, and the copy length limited to what is left of the
            // output row. With 24 bits, tiles 256 wide and a 900-byte row, column 1 starts at 768,
            // so at most 132 bytes are copied. The multiplication comes before the division so
            // that depths below 8 bits do not round to 0.
            const int64_t desde = int64_t(c) * v.ancho_celda * bits / 8;
            const size_t n = size_t(std::min<int64_t>(s->Bytes_Fila(), salida.Bytes_Fila() - desde));
            for (int32_t y = 0; y < s->Alto_Absoluto(); y++) {
                // A positive height means that the tile's rows are stored bottom first, so they
                // are read from the last one back: with 256 rows, y = 0 reads row 255. Otherwise y
                // is used as it is.
                const int32_t fila = s->Retorna_Alto() > 0 ? s->Alto_Absoluto() - 1 - y : y;
                std::memcpy(salida.Bits() + int64_t(r * v.alto_celda + y) * salida.Bytes_Fila() + desde,
                            s->Bits() + int64_t(fila) * s->Bytes_Fila(), n);
            }
        }
    return true;
}

int Cmd_Rmap_Read(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, capa_texto;
    if (!runner::Saca_Opcion(args, "--layer", capa_texto, error) || !runner::Prepara_Ajustes(args, error))
        return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: rmap-read FILE --layer K OUT");
    TVisorZarvoGPSFormat v;
    DString e;
    if (!v.Abre(args[0].c_str(), e, true)) return runner::Fail(e.Std());
    // If no layer text was given, atoi turns the empty text into 0 and layer 0 is asked for.
    TCapaRaster* capa = v.Capa(std::atoi(capa_texto.c_str()));
    if (!capa) return runner::Fail("no such layer");
    TDibIGformat imagen;
    if (!Lee_Capa(v, *capa, imagen)) return runner::Fail("Out of Memory");
    const TStringNomFitx salida(args[1].c_str());
    if (salida.Es_Extension("RAW") || salida.Es_Extension("BIL")) {
        std::ofstream f(args[1], std::ios::binary);
        // Only two bytes per pixel of each row are written, which leaves out any padding. This
        // output therefore presupposes a layer of 16-bit values.
        for (int32_t y = 0; y < imagen.Alto_Absoluto(); y++)
            f.write(reinterpret_cast<const char*>(imagen.Bits() + int64_t(y) * imagen.Bytes_Fila()),
                    std::streamsize(imagen.Retorna_Ancho()) * 2);
        // The stream is tested once after all rows, since a failed open or write leaves it in a
        // failed state.
        if (!f) return runner::Fail("cannot write " + args[1]);
    } else if (!imagen.Guarda(args[1].c_str(), e)) {
        return runner::Fail(e.Std());
    }
    std::printf("layer %d %d %d\n", capa->indice, capa->ancho, capa->alto);
    return 0;
}

runner::Runner_Command c1("rmap-write", "[--encoding N] SRC OUT.rmap  (SRC an image or a chart)", Cmd_Rmap_Write);
runner::Runner_Command c2("vdem-write", "[--encoding 9|2] RAW W H OUT.vdem  (little-endian int16 rows, top first)",
                          Cmd_Vdem_Write);
runner::Runner_Command c3("rmap-info", "FILE", Cmd_Rmap_Info);
runner::Runner_Command c4("rmap-read", "FILE --layer K OUT  (PNG, or raw int16 for .raw/.bil)", Cmd_Rmap_Read);

} // namespace
