// The own tiled raster files: the elevation tile codec, writing (tile sizes,
// layers, strips, stops), reading (every header and table checked against the
// file, missing and refused tiles, layer choice), the tile cache's budget, the
// extra data and copies; and the grid undo records.

#include "base/Bits_ulx.h"
#include "base/Monitor_proc.h"
#include "drawing/Dibig_format.h"
#include "maps/raster/Codec_elevacion.h"
#include "maps/raster/Instala_mapas_raster.h"
#include "maps/raster/Undo_raster.h"
#include "maps/raster/Visor_cache.h"
#include "maps/raster/Visor_rmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// ---- Elevation codec

struct Tile {
    // S is the row stride in samples, the width rounded up to an even number: 127 gives 128 and
    // 100 stays 100. It is declared before m because members are initialised in declaration order
    // and m takes its size from S.
    int32_t w, h, S;
    std::vector<int16_t> m;
    Tile(int32_t w_, int32_t h_) : w(w_), h(h_), S((w_ + 1) & ~1), m(size_t(S) * size_t(h_), 0) {}
    // Indexes by the stride S, not by w, so with an odd width each row ends in one padding sample
    // that starts at 0.
    int16_t& operator()(int32_t r, int32_t x) { return m[size_t(r) * size_t(S) + size_t(x)]; }
};

// Decodes d into a buffer of the size of t. The buffer starts at 1234 rather than 0, so a sample
// the decoder leaves untouched shows up as a wrong value instead of passing for a zero.
std::vector<int16_t> Decodifica(const std::vector<uint8_t>& d, const Tile& t, bool& ok)
{
    std::vector<int16_t> salida(t.m.size(), 1234);
    ok = Decodifica_Tile_Dem(d.data(), d.size(), t.w, t.h, salida.data(), t.S);
    return salida;
}

TEST(CodecElevacion, AnchosDeMagnitud)
{
    // The width counts a sign bit on top of the magnitude: 3 needs 2 bits plus sign, so 3, and 4
    // needs 3 plus sign, so 4. 32767 is the last magnitude that fits 16 bits; from 32768 on the
    // answer is 17, more than one sample holds.
    const std::pair<int64_t, int> casos[] = {{0, 0}, {1, 2}, {2, 3}, {3, 3}, {4, 4}, {7, 4}, {16384, 16}, {32767, 16},
                                             {32768, 17}, {65535, 17}};
    for (auto [m, b] : casos) EXPECT_EQ(Bits_Magnitud(m), b) << m;
}

TEST(CodecElevacion, TeselasVuelvenExactas)
{
    // A fixed seed makes the noise the same on every run, so a failing tile can be reproduced.
    std::mt19937 azar(7);
    struct Caso {
        const char* nombre;
        int32_t w, h;
        std::function<int16_t(int32_t, int32_t)> valor;
    };
    // Each case aims at a different path. In the jump from 30000 to -30000 the difference is
    // -60000, which needs 17 bits with sign and cannot be a 16-bit residual. The odd and narrow
    // widths exercise the row padding and the split into segments, and the single row has nothing
    // above it to predict from.
    const Caso casos[] = {
        {"filas constantes", 64, 64, [](int32_t r, int32_t) { return int16_t(100 + 3 * r); }},
        {"rampa", 128, 128, [](int32_t r, int32_t x) { return int16_t(5 * x - 7 * r); }},
        {"salto de mas de 32767", 128, 128,
         [](int32_t r, int32_t x) { return int16_t(x == 60 ? 30000 : x == 61 ? -30000 : r); }},
        {"ruido", 128, 128, [&](int32_t, int32_t) { return int16_t(int32_t(azar()) % 65536 - 32768); }},
        {"borde estrecho", 6, 3, [](int32_t r, int32_t x) { return int16_t(x * x - r); }},
        {"ancho impar con ruido a la izquierda", 127, 4,
         [&](int32_t, int32_t x) { return x < 63 ? int16_t(azar() % 30000) : int16_t(9); }},
        {"ancho 100", 100, 5, [&](int32_t r, int32_t x) { return int16_t(x < 50 ? azar() % 9000 : r); }},
        {"una fila", 32, 1, [](int32_t, int32_t x) { return int16_t(-x); }},
    };
    for (const Caso& c : casos) {
        Tile t(c.w, c.h);
        for (int32_t r = 0; r < c.h; r++)
            for (int32_t x = 0; x < c.w; x++) t(r, x) = c.valor(r, x);
        std::vector<uint8_t> d;
        Codifica_Tile_Dem_Mejor(t.m.data(), t.w, t.h, t.S, d);
        bool ok = false;
        const auto salida = Decodifica(d, t, ok);
        ASSERT_TRUE(ok) << c.nombre;
        // Just the w real columns are compared, because for an odd width the padding sample at the
        // end of each row is not part of the picture.
        for (int32_t r = 0; r < c.h; r++)
            for (int32_t x = 0; x < c.w; x++)
                ASSERT_EQ(salida[size_t(r * t.S + x)], t(r, x)) << c.nombre << " " << r << "," << x;
    }
}

TEST(CodecElevacion, CerosEnUnByteYSinBitsDePrimeras)
{
    Tile t(128, 128);
    std::vector<uint8_t> d;
    Codifica_Tile_Dem_Mejor(t.m.data(), t.w, t.h, t.S, d);
    // The two lowest bits of the stream are the mode, and mode 0 means a tile of zeros with
    // nothing after it, so 128 x 128 samples take one byte.
    ASSERT_EQ(d, std::vector<uint8_t>{0});
    bool ok = false;
    const auto salida = Decodifica(d, t, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(salida, t.m);
    // Every row starting as the one above: F = 0 (bits 2 to 6 of the stream).
    for (int32_t r = 0; r < 128; r++)
        for (int32_t x = 0; x < 128; x++) t(r, x) = int16_t(50 + x % 9);
    // The plain encoder is called with transposition off so that the field looked at next
    // describes rows. Here each row starts at 50, the same as the row above, so the first samples
    // after row 0 need no bits.
    Codifica_Tile_Dem(t.m.data(), t.w, t.h, t.S, d, false);
    EXPECT_EQ((d[0] >> 2) & 31, 0);
}

TEST(CodecElevacion, ColumnasSuavesSeCodificanTranspuestas)
{
    Tile t(64, 64);
    std::mt19937 azar(3);
    // Rows of noise, each column the same value all the way down.
    for (int32_t x = 0; x < 64; x++) {
        // A column starts at its own random value from 0 to 3999 and climbs by 1 per row. Down a
        // column the linear predictor is exact from the third sample on, while neighbours along a
        // row have little to do with each other.
        const int16_t v = int16_t(azar() % 4000);
        for (int32_t r = 0; r < 64; r++) t(r, x) = int16_t(v + r);
    }
    std::vector<uint8_t> normal, transpuesta, mejor;
    Codifica_Tile_Dem(t.m.data(), 64, 64, t.S, normal, false);
    Codifica_Tile_Dem(t.m.data(), 64, 64, t.S, transpuesta, true);
    // Checked first, because the mode asserted below is the right choice only if the transposed
    // stream really is the shorter one.
    ASSERT_LT(transpuesta.size(), normal.size());
    Codifica_Tile_Dem_Mejor(t.m.data(), 64, 64, t.S, mejor);
    // Mode 2, in the two lowest bits, marks a transposed tile.
    EXPECT_EQ(mejor[0] & 3, 2);
    bool ok = false;
    EXPECT_EQ(Decodifica(mejor, t, ok), t.m);
    EXPECT_TRUE(ok);
    std::vector<uint8_t> d;
    // Transposing swaps rows and columns in place, so it is defined for square tiles only. A 64 x
    // 32 request must come back as the invalid length, not as a stream.
    EXPECT_EQ(Codifica_Tile_Dem(t.m.data(), 64, 32, t.S, d, true), Longitud_No_Valida_Dem);
}

TEST(CodecElevacion, ColumnasSinSegmentoQuedanACero)
{
    // A row of 127 columns in 2 segments of 63 codes columns 1 to 125: mode 1, F 0,
    // k 1, first sample 9, then two segments of predictor 0 and no residual bits.
    uint32_t palabras[4] = {};
    // The stream is built by hand, so that the test does not depend on what the encoder would
    // choose for such a row.
    TEscritorBits e(palabras, 4);
    // Each pair is a value and its width in bits, in stream order. They add up to 2 + 5 + 3 + 16 +
    // 3 + 4 + 3 + 4 = 40 bits, or 5 bytes.
    for (auto [v, n] : {std::pair{1, 2}, {0, 5}, {1, 3}, {9, 16}, {0, 3}, {0, 4}, {0, 3}, {0, 4}}) e.Pon_Bits(v, n);
    Tile t(127, 1);
    std::vector<int16_t> salida(t.m.size(), 1234);
    ASSERT_TRUE(Decodifica_Tile_Dem(reinterpret_cast<const uint8_t*>(palabras), size_t(e.Bytes_Usados()), 127, 1,
                                    salida.data(), t.S));
    // Segments are 127 / 2 = 63 columns long. The first covers columns 1 to 62 and the second 63
    // to 125, and with predictor 0 and no residual each sample repeats the one on its left, so the
    // 9 of column 0 reaches column 125.
    EXPECT_EQ(salida[125], 9);
    // Column 126 is the remainder of the division and belongs to no segment. It must be cleared to
    // 0, not keep the 1234 the buffer started with.
    EXPECT_EQ(salida[126], 0);
}

TEST(CodecElevacion, FlujosQueNoSonTeselaSeRechazan)
{
    Tile t(16, 8);
    std::vector<int16_t> salida(t.m.size());
    // The lowest two bits are both set, which is mode 3, a value with no meaning in the format.
    const uint8_t modo3[] = {3, 0, 0, 0};
    EXPECT_FALSE(Decodifica_Tile_Dem(modo3, 4, 16, 8, salida.data(), t.S));
    // Mode 2 on a tile of 16 x 8: a transposed tile must be square, so the stream is refused by
    // its header alone.
    const uint8_t transpuesta[] = {2, 0, 0, 0};
    EXPECT_FALSE(Decodifica_Tile_Dem(transpuesta, 4, 16, 8, salida.data(), t.S));
    // Cut short or random bytes never read outside the tile.
    std::mt19937 azar(11);
    // Lengths run from 0 to 39 bytes. The answer is ignored on purpose, since random bytes may
    // happen to form a valid tile; what matters is that the call returns without touching memory
    // it should not.
    for (int i = 0; i < 200; i++) {
        std::vector<uint8_t> basura(azar() % 40);
        for (auto& b : basura) b = uint8_t(azar());
        Decodifica_Tile_Dem(basura.data(), basura.size(), 16, 8, salida.data(), t.S);
    }
}

// The decoder read field by field through TLectorBits, as the format describes it:
// the oracle of the decoder that reads whole segments at once.
bool Decodifica_Campo_A_Campo(const std::vector<uint8_t>& d, int32_t w, int32_t h, int16_t* m, int32_t S)
{
    // The tile is cleared before anything is read. Mode 0 needs no more than this, columns left
    // over by the segments keep this 0, and a refused stream leaves zeros after the point where
    // reading stopped.
    std::fill(m, m + size_t(h) * size_t(S), int16_t(0));
    // The bytes are copied into whole 32-bit words, rounded up and padded with zeros, because the
    // bit reader works on words. 5 bytes become 2 words.
    std::vector<uint32_t> palabras((d.size() + 3) / 4, 0);
    if (!d.empty()) std::memcpy(palabras.data(), d.data(), d.size());
    TLectorBits l(palabras.data(), int(palabras.size()));
    const int modo = l.Lee_Bits(2, false);
    if (modo == 0) return true;
    // Mode 2 needs w equal to h because of the in-place swap at the end.
    if (modo == 3 || (modo == 2 && w != h)) return false;
    const int F = l.Lee_Bits(5, false);
    // W is the width of the first sample of a row. Row 0 has no row above and takes a full 16-bit
    // value; after it W becomes F, one width shared by the remaining rows.
    int W = 16;
    for (int32_t r = 0; r < h; r++) {
        int16_t* s = m + size_t(r) * size_t(S);
        // k gives the number of segments as a power of two: 0 to 3 mean 1, 2, 4 or 8. The field
        // has 3 bits, so 4 to 7 can be read and must be refused.
        const int k = l.Lee_Bits(3, false);
        if (k > 3) return false;
        const int32_t primero = W > 0 ? l.Lee_Bits(W, true) : 0;
        // Below 16 bits the value is a difference from the sample w places back in memory; at 16
        // or more it is the sample itself. With W 0 nothing is read and the earlier sample is
        // repeated.
        s[0] = int16_t(W < 16 ? primero + s[-w] : primero);
        if (r == 0) W = F;
        for (int j = 0, n = 1 << k; j < n; j++) {
            // The first segment starts at column 1 because column 0 was already read as the row's
            // first sample. The division drops the remainder: for w 7 and n 2 the segments are
            // columns 1 to 2 and 3 to 5, and column 6 stays 0. With w 1 the segment is empty.
            const int32_t x0 = j == 0 ? 1 : j * (w / n), x1 = (j + 1) * (w / n);
            // N is a packed width: 0 means no residual bits, and 1 to 15 mean 2 to 16 bits. A
            // width of 1 cannot be written.
            const int P = l.Lee_Bits(3, false), N = l.Lee_Bits(4, false), B = N > 0 ? N + 1 : 0;
            // Predictors 2 and 3 look at the row above, so on row 0 they are refused. The
            // exceptions are segments where the predictor is never used: those with 16-bit
            // samples, which are stored whole, and empty ones.
            if (P > 3 || (r == 0 && P >= 2 && B != 16 && x0 < x1)) return false;
            for (int32_t x = x0; x < x1; x++) {
                const int32_t v = B > 0 ? l.Lee_Bits(B, true) : 0;
                // The upper neighbour is taken w samples back, not S. For an even width that is
                // the sample directly above; for an odd one, as with w 7 and S 8, it is the one a
                // column further right, and for the last column the padding sample, which is 0. A
                // decoder has to follow the same rule to agree with this one.
                const int32_t a = s[x - 1], b = x >= 2 ? s[x - 2] : 0, u = r == 0 ? 0 : s[x - w];
                // The predictors are: 0 the left sample; 1 the line through the two on the left,
                // so 7 and 10 predict 13; 2 the mean of left and above, rounded down, so 9 and 12
                // predict 10; 3 the sample above. At column 1 there is no second left sample and
                // predictor 1 falls back to the left one.
                const int32_t p = P == 0 ? a : P == 1 ? (x >= 2 ? a + (a - b) : a) : P == 2 ? (a + u) >> 1 : u;
                // The sum is cut to 16 bits, so a prediction that runs past the range wraps round
                // instead of being clamped. Corrupt streams reach this too, and both decoders must
                // wrap alike.
                s[x] = int16_t(B == 16 ? v : p + v);
            }
        }
    }
    // Undoes the transposition by swapping each sample above the diagonal with its mirror.
    // Starting x at r + 1 swaps each pair once; starting at 0 would swap them back again.
    if (modo == 2)
        for (int32_t r = 0; r < w; r++)
            for (int32_t x = r + 1; x < w; x++) std::swap(m[r * S + x], m[x * S + r]);
    return true;
}

TEST(CodecElevacion, SegmentosEnterosComoCampoACampo)
{
    // Coded tiles of every width of residual, whole, cut short and with bits flipped: the same answer and samples as reading each field on its own (a
    // field past the end reads 0 without moving on).
    std::mt19937 azar(5);
    struct Caso {
        int32_t w, h;
        int escala;
        bool transpuesto;
    };
    // The scale sets the noise around a sloping plane, from 1 to 30000 up or down, and with it the
    // width of the residuals. The sizes include a single sample, odd widths and squares that can
    // be transposed.
    const Caso casos[] = {{128, 128, 3, false}, {128, 128, 4000, true}, {64, 32, 40, false}, {7, 5, 30000, false},
                          {1, 1, 100, false},   {16, 16, 1, true},       {33, 9, 700, false}};
    for (const Caso& c : casos) {
        Tile t(c.w, c.h);
        for (int32_t r = 0; r < c.h; r++)
            for (int32_t x = 0; x < c.w; x++)
                t(r, x) = int16_t(500 + 11 * x - 7 * r + int(azar() % (2 * c.escala + 1)) - c.escala);
        std::vector<uint8_t> d;
        // The transposed cases force that mode, because the choosing encoder might prefer the
        // normal one and leave the final swap untested.
        if (c.transpuesto)
            Codifica_Tile_Dem(t.m.data(), c.w, c.h, t.S, d, true);
        else
            Codifica_Tile_Dem_Mejor(t.m.data(), c.w, c.h, t.S, d);
        std::vector<std::vector<uint8_t>> flujos;
        // Every cut of a short stream; of a long one the first and last bytes and
        // some 150 between.
        const size_t paso = d.size() > 600 ? d.size() / 150 : 1;
        for (size_t n = 0; n <= d.size(); n += n < 40 || n + 40 > d.size() ? 1 : paso)
            flujos.emplace_back(d.begin(), d.begin() + std::ptrdiff_t(n));
        // Each of the 200 copies has one bit flipped, anywhere in the stream, so headers,
        // predictors, widths and residuals can all be hit.
        for (int i = 0; i < 200 && !d.empty(); i++) {
            std::vector<uint8_t> f = d;
            f[azar() % f.size()] ^= uint8_t(1u << (azar() % 8));
            flujos.push_back(f);
        }
        for (const auto& f : flujos) {
            bool ok = false;
            const std::vector<int16_t> rapido = Decodifica(f, t, ok);
            std::vector<int16_t> esperado(t.m.size(), 1234);
            // Both decoders get the same stream and must agree on whether it is a tile. The
            // reference also fills the samples compared next.
            ASSERT_EQ(ok, Decodifica_Campo_A_Campo(f, c.w, c.h, esperado.data(), t.S)) << c.w << "x" << c.h << " " << f.size();
            // The whole buffers are compared, padding included, and also after a refusal. The fast
            // decoder must therefore clear the tile first and leave the same partial result as the
            // reference when it gives up.
            ASSERT_EQ(rapido, esperado) << c.w << "x" << c.h << " " << f.size();
        }
        bool ok = false;
        EXPECT_EQ(Decodifica(d, t, ok), t.m);
        EXPECT_TRUE(ok);
    }
}

// ---- Files

class Rmap : public ::testing::Test {
protected:
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path carpeta = fs::temp_directory_path() / ("zarvo_rmap_" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(carpeta); }
    // The folder's permissions are restored before it is deleted, since a folder without write
    // permission cannot be emptied. The error code version of the calls keeps a failed cleanup
    // from throwing.
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(carpeta, fs::perms::owner_all, ec);
        fs::remove_all(carpeta, ec);
    }
    std::string Ruta(const char* n) { return (carpeta / n).string(); }

    // A top-down image whose pixel (x, y) is Color(x, y).
    static void Imagen_RGB(TDibIG& d, int32_t w, int32_t h, int bits = 24)
    {
        ASSERT_TRUE(d.Crea(w, -h, bits, 0, nullptr));
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++) d.Pon_Pixel(x, y, Color(x, y));
    }
    static void Imagen_Indices(TDibIG& d, int32_t w, int32_t h)
    {
        ASSERT_TRUE(d.Crea(w, -h, 8, 256, nullptr));
        d.Paleta_Grises();
        // The index grows by 1 per column and 3 per row, so a swapped axis or a tile out of place
        // changes the value read.
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++) d.Pon_Indice(x, y, (x + 3 * y) % 256);
    }
    static TColorIG Color(int32_t x, int32_t y) { return Color_RGB(x % 256, y % 256, (x / 7 + y / 5) % 256); }
    static void Rejilla(TDibIG& d, int32_t w, int32_t h)
    {
        ASSERT_TRUE(d.Crea(w, -h, 16, 0, nullptr));
        for (int32_t y = 0; y < h; y++)
            for (int32_t x = 0; x < w; x++)
                reinterpret_cast<int16_t*>(d.Bits() + int64_t(y) * d.Bytes_Fila())[x] = Altura(x, y);
    }
    // For the coordinates used here the result lies between -30000 and 29999, so it never equals
    // the marks 32766 and 32767 used elsewhere in these tests. The modulo also gives jumps of
    // nearly 60000 between neighbours, wider than a 16-bit difference.
    static int16_t Altura(int32_t x, int32_t y) { return int16_t((x * 37 + y * 101) % 60000 - 30000); }

    static void Guarda(TDibIG& d, const std::string& n, int32_t codificacion)
    {
        DString e;
        // A failed ASSERT leaves this helper only; the test that called it goes on and will fail
        // later when it opens the file.
        ASSERT_TRUE(TVisorZarvoGPSFormat().Guarda_Dib(d, n.c_str(), e, nullptr, codificacion)) << n << ": " << e;
    }
    std::vector<uint8_t> Bytes(const std::string& n)
    {
        std::ifstream f(n, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    void Escribe_Bytes(const std::string& n, const std::vector<uint8_t>& b)
    {
        std::ofstream f(n, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    // A 1024 x 1024 32-bit image opened in v, and the cache with a budget of half of
    // 1 MB against its 64 tiles of 64 KB: about 8 stay.
    TCacheCeldas& Cache_De_Un_Mega(TVisorZarvoGPSFormat& v, const char* nombre)
    {
        TDibIG d;
        Imagen_RGB(d, 1024, 1024, 32);
        const std::string n = Ruta(nombre);
        Guarda(d, n, 2);
        DString e;
        // This is EXPECT and not ASSERT because ASSERT returns without a value, which a function
        // returning a reference does not allow.
        EXPECT_TRUE(v.Abre(n.c_str(), e, true)) << e;
        TCacheCeldas& cache = Cache_Celdas_RMAP();
        // The setting stays with the cache after the test is over, so each test that calls this
        // puts it back with -1.0 at its end.
        cache.Pon_Memoria_Mapas_MB(1.0);
        return cache;
    }
    // The copy goes through memcpy because header fields lie at odd offsets such as 19, 27 and 55,
    // where a direct 32-bit access would be misaligned.
    static void Pon32(std::vector<uint8_t>& b, size_t pos, int32_t v) { std::memcpy(&b[pos], &v, 4); }
    static int32_t Lee32(const std::vector<uint8_t>& b, size_t pos)
    {
        int32_t v;
        std::memcpy(&v, &b[pos], 4);
        return v;
    }
    static int64_t Lee64(const std::vector<uint8_t>& b, size_t pos)
    {
        int64_t v;
        std::memcpy(&v, &b[pos], 8);
        return v;
    }
};

TEST_F(Rmap, TamanosDeCeldaCapasYVersiones)
{
    struct Caso {
        int32_t w, h, bits, codificacion;
        const char* nombre;
        int32_t capas, celda, codigo, version;
    };
    // The last four numbers are what the file must show when read back. An encoding of -1 lets the
    // writer choose, and the choice depends on the picture: at 24 bits, 200 x 300 gets code 2 with
    // tiles of 128, and 300 x 300 gets code 7 with tiles of 256.
    const Caso casos[] = {
        {100, 80, 24, -1, "a.rmap", 1, 128, 2, 5},  {128, 128, 24, -1, "b.rmap", 1, 128, 2, 5},
        {1000, 800, 8, -1, "c.rmap", 3, 128, 2, 5}, {300, 300, 24, -1, "d.rmap", 2, 256, 7, 8},
        {200, 300, 24, -1, "e.rmap", 2, 128, 2, 5}, {300, 300, 16, 9, "f.vdem", 2, 128, 9, 9},
        {300, 300, 16, 2, "g.vdem", 2, 128, 2, 5},  {300, 200, 32, 4, "h.rmap", 2, 128, 4, 8},
    };
    for (const Caso& c : casos) {
        TDibIG d;
        if (c.bits == 16)
            Rejilla(d, c.w, c.h);
        else if (c.bits == 8)
            Imagen_Indices(d, c.w, c.h);
        else
            Imagen_RGB(d, c.w, c.h, c.bits);
        TVisorZarvoGPSFormat escritor;
        DString e;
        ASSERT_TRUE(escritor.Guarda_Dib(d, Ruta(c.nombre).c_str(), e, nullptr, c.codificacion)) << c.nombre << e;
        TVisorZarvoGPSFormat v;
        ASSERT_TRUE(v.Abre(Ruta(c.nombre).c_str(), e, true)) << c.nombre << e;
        EXPECT_EQ(v.Capas_Tabla(), c.capas) << c.nombre;
        EXPECT_EQ(v.ancho_celda, c.celda) << c.nombre;
        EXPECT_EQ(v.codificacion, c.codigo) << c.nombre;
        EXPECT_EQ(v.version, c.version) << c.nombre;
        // The work file with the ".part" ending must be gone once the save has succeeded.
        EXPECT_FALSE(fs::exists(Ruta(c.nombre) + ".part"));
        if (c.bits == 8) {
            EXPECT_EQ(v.colores_paleta, 256);
            // Columns 0, 130 and 999 fall in the first, second and last tile of the bottom row.
            // For 999 the expected index is (999 + 2397) % 256 = 68.
            for (int32_t x : {0, 130, 999}) EXPECT_EQ(v.Valor_Pixel(x, 799, 1), (x + 3 * 799) % 256) << x;
        }
        // Lossless colour tiles read back as written, in every encoding.
        if (c.bits >= 24 && c.codigo != 7)
            for (int32_t x : {0, 1, c.w / 2 + 1, c.w - 1})
                for (int32_t y : {0, 1, c.h - 1}) {
                    EXPECT_EQ(v.Color_Pixel(x, y, 1), Color(x, y)) << c.nombre << " " << x << "," << y;
                }
    }
}

TEST_F(Rmap, PiramideLeeCadaCapa)
{
    TDibIG d;
    Imagen_RGB(d, 1001, 101);
    DString e;
    ASSERT_TRUE(TVisorZarvoGPSFormat().Guarda_Dib(d, Ruta("p.rmap").c_str(), e, nullptr, 2)) << e;
    TVisorZarvoGPSFormat v;
    ASSERT_TRUE(v.Abre(Ruta("p.rmap").c_str(), e, true));
    ASSERT_EQ(v.Capas().size(), 3u);
    // Halving rounds up, so that the odd last column and row are kept: 1001 gives 501, and 101
    // gives 51 and then 26. The heights keep their minus sign, as each layer is top-down like the
    // file.
    EXPECT_EQ(v.Capa(1)->ancho, 501);
    EXPECT_EQ(v.Capa(1)->alto, -51);
    EXPECT_EQ(v.Capa(2)->alto, -26);
    // Columns 127 and 128 lie on both sides of a tile border, and 1000 and 100 are the last column
    // and line.
    for (int32_t x : {0, 127, 128, 500, 1000})
        for (int32_t y : {0, 63, 100}) EXPECT_EQ(v.Color_Pixel(x, y, 1), Color(x, y)) << x << "," << y;
    // The coarser layer holds the mean of the 2 x 2 pixels below.
    const TColorIG c = v.Color_Pixel(40, 20, 2);
    int suma = 0;
    for (int k = 0; k < 4; k++) suma += Color(40 + k % 2, 20 + k / 2) & 0xFF;
    EXPECT_NEAR(int(c & 0xFF), suma / 4, 1);
    // Layer choice: 2^(k - 0.24) takes layer k.
    const std::pair<double, int32_t> escalas[] = {{0.5, 0}, {1.0, 0}, {1.6, 0}, {1.7, 1}, {3.3, 1}, {3.4, 2}, {64, 2}};
    // The limits are 2^0.76, about 1.69, and 2^1.76, about 3.39, which is why 1.6 and 1.7 part,
    // and 3.3 and 3.4. Scales below 1 stay on layer 0 and scales beyond the pyramid stay on the
    // last layer.
    for (auto [s, k] : escalas) EXPECT_EQ(v.Capa_De_Escala(s)->indice, k) << s;
}

// Stored line y of a picture.
uint8_t* Linea(const TDibIG& d, int32_t y)
{
    return d.Bits() + int64_t(y) * d.Bytes_Fila();
}

// Every tile of every layer of two files holds the same pixels.
void Compara_Capas(const std::string& a, const std::string& b, const char* caso)
{
    TVisorZarvoGPSFormat va, vb;
    DString e;
    ASSERT_TRUE(va.Abre(a.c_str(), e, true)) << caso << e;
    ASSERT_TRUE(vb.Abre(b.c_str(), e, true)) << caso << e;
    // The layer count and depth are checked before the loop, which uses the indexes and the bits
    // per pixel of the first file for both.
    ASSERT_EQ(va.Capas().size(), vb.Capas().size()) << caso;
    ASSERT_EQ(va.bits_pixel, vb.bits_pixel) << caso;
    for (size_t i = 0; i < va.Capas().size(); i++) {
        TCapaRaster &ca = *va.Capas()[i], &cb = *vb.Capas()[i];
        ASSERT_EQ(ca.ancho, cb.ancho);
        ASSERT_EQ(ca.alto, cb.alto);
        for (int32_t r = 0; r < ca.filas; r++)
            for (int32_t c = 0; c < ca.columnas; c++) {
                TParamsSubTDib p;
                // The pins hold both tiles in memory until the end of this turn of the loop; the
                // pixels are compared through pointers into them.
                TBlockerCelda pa, pb;
                TCeldaRaster_BASE* ta = va.cache_celdas->Busca_o_Crea(&ca, r, c, p, pa);
                TCeldaRaster_BASE* tb = vb.cache_celdas->Busca_o_Crea(&cb, r, c, p, pb);
                ASSERT_TRUE(ta && ta->valida && tb && tb->valida) << caso << " layer " << i;
                const TDibIG &ia = ta->imagen, &ib = tb->imagen;
                ASSERT_EQ(ia.Retorna_Ancho(), ib.Retorna_Ancho());
                ASSERT_EQ(ia.Retorna_Alto(), ib.Retorna_Alto());
                // Bytes that hold pixels in one line, rounded up: 3 pixels of 4 bits take (12 + 7)
                // / 8 = 2. The alignment bytes after them are not compared, but the spare bits of
                // the last byte are.
                const size_t n = size_t((int64_t(ia.Retorna_Ancho()) * va.bits_pixel + 7) / 8);
                for (int32_t y = 0; y < ia.Alto_Absoluto(); y++)
                    ASSERT_EQ(std::memcmp(Linea(ia, y), Linea(ib, y), n), 0)
                        << caso << " layer " << i << " tile " << r << "," << c << " line " << y;
            }
    }
}

// A large picture behind a viewer that gives at most Maximo_Lineas lines a zone,
// with Color(x, y) or Altura(x, y) as its pixels; lines from falla on fail.
class TFuenteTiras : public TVisorGrandesBitmaps {
public:
    static constexpr int32_t Maximo_Lineas = 512;
    // The default for falla is larger than any line number, so without it no read fails. An empty
    // motivo makes the read fail without giving a reason.
    TFuenteTiras(int32_t w, int32_t h, int bits, int32_t falla = INT32_MAX, const char* motivo = "")
        : bits_(bits), falla_(falla), motivo_(motivo)
    {
        ancho = w;
        alto = -h;
    }
    void Cierra() override {}
    bool Abre(const char*, DString&, uint8_t) override { return true; }
    // Refusing to be loaded whole forces the user of this viewer to ask for zones.
    bool Se_Puede_Cargar_Entero() override { return false; }
    int32_t Bits_Pixel() override { return bits_; }
    bool Lee_Zona(const TRect& o, const TRect& d, TParamsSubTDib& p) override
    {
        if (d.bottom > Maximo_Lineas || o.bottom >= falla_) {
            p.error = motivo_;
            return false;
        }
        TDibIG& t = *p.destino;
        if (!t.Crea(d.right, -d.bottom, bits_, 0, nullptr)) return false;
        // Only o.top is used: the zone is taken to start at column 0 and to be at full scale. That
        // suits strips of whole lines, but not arbitrary zones.
        for (int32_t y = 0; y < d.bottom; y++)
            for (int32_t x = 0; x < d.right; x++)
                if (bits_ == 16)
                    reinterpret_cast<int16_t*>(Linea(t, y))[x] = Altura(x, o.top + y);
                else
                    t.Pon_Pixel(x, y, Color(x, o.top + y));
        return true;
    }
    // The same formulas as in the fixture, whose helpers are protected and out of reach here. Both
    // copies must change together, as tests compare files made from one with files made from the
    // other.
    static TColorIG Color(int32_t x, int32_t y) { return Color_RGB(x % 256, y % 256, (x / 7 + y / 5) % 256); }
    static int16_t Altura(int32_t x, int32_t y) { return int16_t((x * 37 + y * 101) % 60000 - 30000); }

private:
    int bits_;
    int32_t falla_;
    const char* motivo_;
};

TEST_F(Rmap, LaPiramideDeUnaPasadaEsLaDeLasCeldasLeidas)
{
    // The writer of whole images makes every layer in one pass; the writer by strips
    // makes each from the tiles of the layer before read back. Odd sizes, every depth,
    // lossless and JPEG tiles, heights with the absent-sample mark.
    struct Caso {
        const char* nombre;
        int32_t w, h, bits, codificacion;
    };
    const Caso casos[] = {
        {"rgb zlib", 1001, 515, 24, 2},  {"rgb jpeg", 777, 601, 24, -1}, {"rgba pares", 530, 270, 32, 4},
        {"indices", 650, 389, 8, 2},     {"4 bits", 515, 300, 4, 2},     {"1 bit", 300, 515, 1, 2},
        {"alturas", 643, 519, 16, 9},    {"alturas zlib", 300, 290, 16, 2},
    };
    for (const Caso& c : casos) {
        TDibIG d;
        if (c.bits == 16) {
            Rejilla(d, c.w, c.h);
            // Samples equal to the mark are filled from their left in the coarser layers.
            for (int32_t y = 0; y < c.h; y += 3) reinterpret_cast<int16_t*>(Linea(d, y))[(y * 7) % c.w] = 32766;
        } else if (c.bits == 8) {
            Imagen_Indices(d, c.w, c.h);
        } else if (c.bits < 8) {
            ASSERT_TRUE(d.Crea(c.w, -c.h, c.bits, 0, nullptr));
            // The modulo keeps the index within the palette: below 16 at 4 bits and below 2 at 1
            // bit.
            for (int32_t y = 0; y < c.h; y++)
                for (int32_t x = 0; x < c.w; x++) d.Pon_Indice(x, y, (x / 3 + y) % (1 << c.bits));
        } else {
            Imagen_RGB(d, c.w, c.h, c.bits);
        }
        const std::string entera = Ruta("entera.rmap"), tiras = Ruta("tiras.rmap");
        Guarda(d, entera, c.codificacion);
        TVisorZarvoGPSFormat v;
        TParamsEscritura extra;
        // The encoding goes to the strip writer through opcion1; it must be the one given to
        // Guarda, or the two files would differ for that reason alone.
        extra.opcion1 = c.codificacion;
        extra.opcion2 = 1;
        int bits = c.bits, cuenta = 0;
        // Only pictures of up to 8 bits carry a palette; the others pass a null table and a count
        // of 0.
        TTablaColores tabla = c.bits <= 8 ? d.Retorna_Paleta(cuenta) : nullptr;
        DString e;
        ASSERT_TRUE(v.Crea_Fichero(tiras.c_str(), c.w, -c.h, bits, cuenta, tabla.get(), extra, e)) << c.nombre << e;
        // The whole picture is handed over as a single strip, so this call also covers a strip
        // much taller than a row of tiles.
        ASSERT_TRUE(v.Anyade_Lineas(d, e, nullptr)) << c.nombre << e;
        ASSERT_TRUE(v.Cierra_Fichero(false, e, nullptr)) << c.nombre << e;
        Compara_Capas(entera, tiras, c.nombre);
    }
}

TEST_F(Rmap, UnaImagenTrasSuVisorSeGuardaPorTiras)
{
    // 12000 x 600: read in strips of 256 or 512 lines from a viewer that gives no more,
    // the same file as the image held whole; heights too.
    for (int bits : {24, 16}) {
        const int32_t W = 12000, H = 600;
        TDibIG d;
        if (bits == 16) {
            ASSERT_TRUE(d.Crea(W, -H, 16, 0, nullptr));
            for (int32_t y = 0; y < H; y++)
                for (int32_t x = 0; x < W; x++) reinterpret_cast<int16_t*>(Linea(d, y))[x] = TFuenteTiras::Altura(x, y);
        } else {
            Imagen_RGB(d, W, H);
        }
        const int32_t codificacion = bits == 16 ? 9 : 2;
        Guarda(d, Ruta("entera.rmap"), codificacion);
        // The whole picture is released first, so that the second file can come from nowhere but
        // the viewer.
        d.Libera();
        TDibIGformat imagen;
        DString e;
        ASSERT_TRUE(imagen.Carga_De_Visor(std::make_unique<TFuenteTiras>(W, H, bits), "fuente", e, nullptr)) << e;
        // Without this check the test could pass with the image loaded into memory, and saving by
        // strips would not be tried at all.
        ASSERT_TRUE(imagen.Tiene_Visor());
        ASSERT_TRUE(TVisorZarvoGPSFormat().Guarda_Dib(imagen, Ruta("visor.rmap").c_str(), e, nullptr, codificacion))
            << bits << ": " << e;
        Compara_Capas(Ruta("entera.rmap"), Ruta("visor.rmap"), bits == 16 ? "alturas" : "rgb");
    }
}

TEST_F(Rmap, UnaTiraQueNoSeLeeDaSuMotivoYNoDejaFichero)
{
    // When the source gives no reason, the writer names the lines it was asking for; when it gives
    // one, that text must arrive unchanged.
    const std::pair<const char*, const char*> casos[] = {
        {"", "Could not read lines 256 to 511 of the image"},
        {"Disk read error", "Disk read error"},
    };
    for (auto [motivo, esperado] : casos) {
        TDibIGformat imagen;
        DString e;
        ASSERT_TRUE(imagen.Carga_De_Visor(std::make_unique<TFuenteTiras>(12000, 600, 24, 300, motivo), "f", e, nullptr));
        EXPECT_FALSE(TVisorZarvoGPSFormat().Guarda_Dib(imagen, Ruta("x.rmap").c_str(), e, nullptr, 2));
        EXPECT_STREQ(e.c_str(), esperado);
        // Looking at the whole folder covers the final name and the temporary one together.
        EXPECT_TRUE(fs::is_empty(carpeta));
    }
}

TEST_F(Rmap, LasCeldasDelBordeSeLeenSinEstirar)
{
    // 600 x 300 written in strips: the last row of tiles is stored at its 44 rows,
    // which the zone reader must not stretch to a whole tile.
    const int32_t W = 600, H = 300;
    TDibIG todo;
    Imagen_RGB(todo, W, H);
    // The raster formats have to be installed before a TDibIGformat creates or opens a file by
    // name.
    Instala_Mapas_Raster();
    TDibIGformat salida;
    TParamsEscritura extra;
    int bits = 24;
    DString e;
    ASSERT_TRUE(salida.Crea_Escritura(Ruta("b.rmap").c_str(), W, -H, bits, 0, nullptr, extra, e)) << e;
    ASSERT_TRUE(salida.Escribe_Tira(todo, e, nullptr)) << e;
    ASSERT_TRUE(salida.Cierra_Escritura(false, e, nullptr)) << e;
    // Read as the program reads an image to be held whole: through the zone reader.
    TDibIGformat imagen, leida;
    ASSERT_TRUE(imagen.Abre(Ruta("b.rmap").c_str(), e)) << e;
    ASSERT_TRUE(imagen.Copia_Entera(leida, e)) << e;
    ASSERT_EQ(leida.Retorna_Ancho(), W);
    ASSERT_EQ(leida.Alto_Absoluto(), H);
    // The copy may be stored either way up. A positive height means bottom-up, and then line y
    // from the top is stored line H - 1 - y.
    const bool abajo_arriba = leida.Retorna_Alto() > 0;
    for (int32_t x : {0, 511, 512, 599})
        for (int32_t y : {0, 255, 256, 270, 299}) {
            const TColorIG c = leida.Retorna_Pixel(x, abajo_arriba ? H - 1 - y : y);
            // JPEG tiles: near, not equal.
            EXPECT_NEAR(c.Rojo(), Color(x, y).Rojo(), 24) << x << "," << y;
            EXPECT_NEAR(c.Verde(), Color(x, y).Verde(), 24) << x << "," << y;
        }
}

TEST_F(Rmap, LasCapasDeLadosImparesSeDibujanEnSuSitio)
{
    // Large files are read behind the cached viewer. Sides that do not halve evenly
    // round their coarser layers up; read at each layer's own scale, the zone is that
    // layer's pixels, the short last row and column of tiles included. Both writers.
    struct Caso {
        const char* nombre;
        int32_t w, h;
    };
    const Caso casos[] = {{"alto impar", 2000, 1501}, {"lados impares abajo", 2003, 2004}, {"pares", 2048, 1536}};
    Instala_Mapas_Raster();
    // Gives line y counted from the top whichever way up the picture is stored, since the zone and
    // the tiles need not agree on that.
    const auto fila = [](const TDibIG& d, int32_t y) { return Linea(d, d.Retorna_Alto() > 0 ? d.Alto_Absoluto() - 1 - y : y); };
    for (const Caso& c : casos) {
        TDibIG d;
        Imagen_RGB(d, c.w, c.h);
        for (bool tiras : {false, true}) {
            const std::string n = Ruta(tiras ? "tiras.rmap" : "entera.rmap");
            DString e;
            if (tiras) {
                TVisorZarvoGPSFormat v;
                TParamsEscritura extra;
                extra.opcion1 = 2;
                int bits = 24;
                ASSERT_TRUE(v.Crea_Fichero(n.c_str(), c.w, -c.h, bits, 0, nullptr, extra, e)) << e;
                ASSERT_TRUE(v.Anyade_Lineas(d, e, nullptr)) << e;
                ASSERT_TRUE(v.Cierra_Fichero(false, e, nullptr)) << e;
            } else {
                Guarda(d, n, 2);
            }
            const std::string caso = std::string(c.nombre) + (tiras ? ", por tiras" : ", entera");
            // The same file is opened twice: capas gives the stored tiles directly and serves as
            // the reference, while imagen goes through the cached viewer under test.
            TVisorZarvoGPSFormat capas;
            TDibIGformat imagen;
            ASSERT_TRUE(capas.Abre(n.c_str(), e, true)) << e;
            ASSERT_TRUE(imagen.Abre(n.c_str(), e)) << e;
            auto* cache = dynamic_cast<TVisorZarvoGPSFormat_Cache*>(imagen.Visor());
            // The file must be large enough not to be held whole; otherwise the zones would come
            // from memory and not from the layers.
            ASSERT_TRUE(cache && !cache->modo_entero) << caso;
            ASSERT_EQ(cache->Capas().size(), capas.Capas().size()) << caso;
            for (const auto& capa : capas.Capas()) {
                // The zone's size is rounded down although the layer's is rounded up. For height
                // 1501, layer 1 has 751 rows but the zone takes 750, since 751 * 2 = 1502 would
                // reach outside the picture.
                const int32_t k = capa->indice, s = 1 << k, w = c.w >> k, h = c.h >> k;
                ASSERT_EQ(cache->Capa_De_Escala(s), k);
                TDibIGformat zona;
                TParamsSubTDib p;
                p.destino = &zona;
                p.multithread = 0;
                // The source rectangle names its last column and line, hence the - 1, and the
                // destination gives width and height. At exactly s source pixels per zone pixel
                // the layer needs no resampling, so the bytes can be compared for equality.
                ASSERT_TRUE(imagen.Lee_Zona(TRect(0, 0, w * s - 1, h * s - 1), TRect(0, 0, w, h), p)) << caso << p.error;
                ASSERT_EQ(zona.Retorna_Ancho(), w);
                ASSERT_EQ(zona.Alto_Absoluto(), h);
                for (int32_t r = 0; r < capa->filas; r++)
                    for (int32_t col = 0; col < capa->columnas; col++) {
                        TParamsSubTDib pt;
                        TBlockerCelda pin;
                        TCeldaRaster_BASE* t = capas.cache_celdas->Busca_o_Crea(capa.get(), r, col, pt, pin);
                        ASSERT_TRUE(t && t->valida);
                        const int32_t x0 = col * capas.ancho_celda, y0 = r * capas.alto_celda;
                        // The last tile may hold the extra column that rounding up added to the
                        // layer, so its width is cut to what the zone has. The row loop cuts the
                        // height in the same way.
                        const int32_t tw = std::min(t->imagen.Retorna_Ancho(), w - x0);
                        for (int32_t y = 0; y < t->imagen.Alto_Absoluto() && y0 + y < h; y++)
                            ASSERT_EQ(std::memcmp(fila(zona, y0 + y) + 3 * x0, fila(t->imagen, y), size_t(3 * tw)), 0)
                                << caso << " layer " << k << " tile " << r << "," << col << " line " << y;
                    }
            }
        }
    }
}

TEST_F(Rmap, TirasQueNoLlenanFilasDeCeldas)
{
    // 300 rows in strips of 70: no strip ends on a tile row, the last row of tiles
    // is short and is written when the file is closed.
    const int32_t W = 260, H = 300;
    TDibIG todo;
    Rejilla(todo, W, H);
    TVisorZarvoGPSFormat v;
    TParamsEscritura extra;
    extra.opcion1 = 9;
    extra.opcion_texto = "grid|proj";
    int bits = 16;
    DString e;
    ASSERT_TRUE(v.Crea_Fichero(Ruta("t.vdem").c_str(), W, -H, bits, 0, nullptr, extra, e)) << e;
    EXPECT_EQ(extra.salidas[1], 128);
    for (int32_t y0 = 0; y0 < H; y0 += 70) {
        // The strips are four of 70 lines and a last one of 20.
        const int32_t n = std::min(70, H - y0);
        TDibIG tira;
        ASSERT_TRUE(tira.Crea(W, -n, 16, 0, nullptr));
        // Copied line by line with each picture's own row size, so it does not matter whether the
        // two are padded alike.
        for (int32_t y = 0; y < n; y++)
            std::memcpy(tira.Bits() + int64_t(y) * tira.Bytes_Fila(), todo.Bits() + int64_t(y0 + y) * todo.Bytes_Fila(),
                        size_t(W) * 2);
        ASSERT_TRUE(v.Anyade_Lineas(tira, e, nullptr)) << e;
    }
    // Until the file is closed nothing may exist under the final name, so a map that is half
    // written cannot be taken for a finished one.
    EXPECT_FALSE(fs::exists(Ruta("t.vdem")));
    ASSERT_TRUE(v.Cierra_Fichero(false, e, nullptr)) << e;
    TVisorZarvoGPSFormat r;
    ASSERT_TRUE(r.Abre(Ruta("t.vdem").c_str(), e, true)) << e;
    for (int32_t y : {0, 127, 128, 255, 256, 299})
        for (int32_t x : {0, 129, 259}) EXPECT_EQ(r.Valor_Pixel(x, y, 1), Altura(x, y)) << x << "," << y;
    DString texto;
    ASSERT_TRUE(r.Lee_Datos_Extra(texto, e));
    EXPECT_STREQ(texto.c_str(), "grid|proj");
}

// Cancels once it has been advanced that many times.
struct TCancelaTras : TMonitorProc {
    explicit TCancelaTras(int n) : restantes(n) {}
    // Counts calls, not the amount n each one reports. The comparison with 0 holds once, so
    // Cancela is called a single time even if the writer goes on advancing.
    void Avanza(int n) override
    {
        TMonitorProc::Avanza(n);
        if (--restantes == 0) Cancela();
    }
    int restantes;
};

TEST_F(Rmap, ParadaYCancelacionNoDejanFichero)
{
    TDibIG d;
    Imagen_RGB(d, 400, 300);
    TVisorZarvoGPSFormat v;
    TParamsEscritura extra;
    int bits = 24;
    DString e;
    ASSERT_TRUE(v.Crea_Fichero(Ruta("s.rmap").c_str(), 400, -300, bits, 0, nullptr, extra, e));
    ASSERT_TRUE(v.Anyade_Lineas(d, e, nullptr));
    // The first argument asks for the work to be dropped, so the call answers false even though
    // all the lines had been supplied.
    EXPECT_FALSE(v.Cierra_Fichero(true, e, nullptr));
    EXPECT_FALSE(fs::exists(Ruta("s.rmap")));
    EXPECT_FALSE(fs::exists(Ruta("s.rmap.part")));
    // Cancelled in the first layer and in the pyramid.
    for (int pasos : {1, 4}) {
        TCancelaTras monitor(pasos);
        EXPECT_FALSE(TVisorZarvoGPSFormat().Guarda_Dib(d, Ruta("c.rmap").c_str(), e, &monitor, 2)) << pasos;
        // A cancelled save has to remove its temporary file by itself, at whatever stage it
        // stopped.
        EXPECT_TRUE(fs::is_empty(carpeta)) << pasos;
    }
    // Bottom-up files and ECW tiles are refused before anything is written.
    TVisorZarvoGPSFormat w;
    EXPECT_FALSE(w.Crea_Fichero(Ruta("u.rmap").c_str(), 400, 300, bits, 0, nullptr, extra, e));
    EXPECT_STREQ(e.c_str(), "RMAP can only be created ydown!");
    EXPECT_FALSE(TVisorZarvoGPSFormat().Guarda_Dib(d, Ruta("e.rmap").c_str(), e, nullptr, 8));
    EXPECT_STREQ(e.c_str(), "ECW tiles are not available");
    EXPECT_TRUE(fs::is_empty(carpeta));
}

TEST_F(Rmap, CabecerasYTablasMalasSeRechazan)
{
    TDibIG d;
    Imagen_Indices(d, 300, 200);
    const std::string bueno = Ruta("bueno.rmap");
    Guarda(d, bueno, 2);
    DString e;
    const std::vector<uint8_t> b = Bytes(bueno);
    // Version 5: width 23, height 27, bits 31, tile 39 and 43, extra 47, palette 55.
    const int32_t n_paleta = Lee32(b, 55);
    // The palette takes 4 bytes an entry and starts at 59, right after its count. With 256 entries
    // the layer count is at 59 + 1024 = 1083, followed by one 64-bit offset per layer.
    const size_t capas = 59 + 4 * size_t(n_paleta);
    // Position of the first layer's own header: its column count is at 8 and its table of tile
    // offsets starts at 16.
    const size_t capa0 = size_t(Lee64(b, capas + 4));
    struct Caso {
        const char* nombre;
        std::function<void(std::vector<uint8_t>&)> cambio;
    };
    // Each case spoils one thing in a good file. The cuts fall inside a given part: 40 bytes end
    // within the tile width at 39, 100 bytes end within the palette, and capa0 + 20 leaves 4 bytes
    // of the tile table. The last case sets the layer offsets to 0, which leaves no layer to read.
    const Caso casos[] = {
        {"cortado en la cabecera", [](auto& x) { x.resize(40); }},
        {"cortado en la paleta", [](auto& x) { x.resize(100); }},
        {"cortado en la tabla de celdas", [&](auto& x) { x.resize(capa0 + 20); }},
        {"paleta enorme", [](auto& x) { Pon32(x, 55, 0x7FFFFFFF); }},
        {"paleta de 257", [](auto& x) { Pon32(x, 55, 257); }},
        {"32 capas", [&](auto& x) { Pon32(x, capas, 32); }},
        {"capas negativas", [&](auto& x) { Pon32(x, capas, -1); }},
        {"celda de ancho 0", [](auto& x) { Pon32(x, 39, 0); }},
        {"celda de alto 5000", [](auto& x) { Pon32(x, 43, 5000); }},
        {"alto INT_MIN", [](auto& x) { Pon32(x, 27, INT32_MIN); }},
        {"bits 7", [](auto& x) { Pon32(x, 31, 7); }},
        {"columnas que no cuadran", [&](auto& x) { Pon32(x, capa0 + 8, 1000000); }},
        {"capa fuera del fichero", [&](auto& x) { Pon32(x, capas + 4, 0x7FFFFFF0); }},
        {"datos extra fuera del fichero", [](auto& x) { Pon32(x, 47, 0x7FFFFFF0); }},
        {"sin capas", [&](auto& x) { std::memset(&x[capas + 4], 0, 8 * size_t(Lee32(x, capas))); }},
    };
    for (const Caso& c : casos) {
        // Every case starts from a fresh copy of the good bytes, so the refusal can only come from
        // its own change.
        std::vector<uint8_t> x = b;
        c.cambio(x);
        const std::string n = Ruta("malo.rmap");
        Escribe_Bytes(n, x);
        TVisorZarvoGPSFormat v;
        EXPECT_FALSE(v.Abre(n.c_str(), e, true)) << c.nombre;
        EXPECT_EQ(e.Std(), "Bad tiled raster file: " + n) << c.nombre;
    }
    std::vector<uint8_t> x = b;
    x[0] = 'X';
    Escribe_Bytes(Ruta("m.rmap"), x);
    TVisorZarvoGPSFormat v;
    EXPECT_FALSE(v.Abre(Ruta("m.rmap").c_str(), e, true));
    EXPECT_TRUE(e.Vista().starts_with("Wrong File Header ")) << e;
    x = b;
    // The version is the 32-bit number at offset 19. Too old and too new are told apart from a
    // damaged file, each with its own message.
    Pon32(x, 19, 3);
    Escribe_Bytes(Ruta("m.rmap"), x);
    EXPECT_FALSE(v.Abre(Ruta("m.rmap").c_str(), e, true));
    EXPECT_STREQ(e.c_str(), "Old mmap version! 3");
    Pon32(x, 19, 10);
    Escribe_Bytes(Ruta("m.rmap"), x);
    EXPECT_FALSE(v.Abre(Ruta("m.rmap").c_str(), e, true));
    EXPECT_TRUE(e.Vista().find("newer version") != std::string_view::npos) << e;
}

TEST_F(Rmap, CeldasAusentesYRechazadasNoImpidenLasDemas)
{
    TDibIG d;
    Imagen_RGB(d, 300, 200);
    const std::string n = Ruta("c.rmap");
    Guarda(d, n, 2);
    DString e;
    std::vector<uint8_t> b = Bytes(n);
    // A 24-bit picture has no palette, so the layer count is at 59 and the first layer's offset at
    // 63.
    const size_t capa0 = size_t(Lee64(b, 59 + 4));
    // The tile table follows the 16 bytes of the layer header, with 8 bytes a tile, row by row.
    // 300 columns make 3 tiles a row, so tile (0, 1) is the fourth entry, at 24.
    const size_t tabla = capa0 + 16;
    // Tile (0, 0) never written; tile (1, 0) claims more bytes than 300 a pixel;
    // tile (2, 0) of an unknown code; tile (0, 1) higher than a tile.
    std::memset(&b[tabla], 0, 8);
    // In a tile's header the code is at 0, the height at 8 and the byte count at 12. The count
    // written, 300 * 128 * 128 + 1 = 4915201, is the smallest one beyond the limit.
    Pon32(b, size_t(Lee64(b, tabla + 8)) + 12, 300 * 128 * 128 + 1);
    Pon32(b, size_t(Lee64(b, tabla + 16)), 77);
    Pon32(b, size_t(Lee64(b, tabla + 24)) + 8, 129);
    Escribe_Bytes(n, b);
    TVisorZarvoGPSFormat v;
    // Opening must still succeed: a bad tile costs its own pixels, which read as 0, and not the
    // whole map.
    ASSERT_TRUE(v.Abre(n.c_str(), e, true)) << e;
    EXPECT_EQ(v.Color_Pixel(5, 5, 1), TColorIG(0));
    EXPECT_EQ(v.Color_Pixel(130, 5, 1), TColorIG(0));
    EXPECT_EQ(v.Color_Pixel(260, 5, 1), TColorIG(0));
    EXPECT_EQ(v.Color_Pixel(5, 130, 1), TColorIG(0));
    // Neighbours of the four spoiled tiles, in the middle and in the last corner, must still give
    // their exact colours.
    EXPECT_EQ(v.Color_Pixel(130, 130, 1), Color(130, 130));
    EXPECT_EQ(v.Color_Pixel(299, 199, 1), Color(299, 199));
}

TEST_F(Rmap, ElevacionVersion4ConAlturasPositivas)
{
    TDibIG d;
    Rejilla(d, 200, 150);
    const std::string n = Ruta("v4.vdem");
    Guarda(d, n, 2);
    DString e;
    // The same bytes as an older writer left them: version 4, every height positive.
    std::vector<uint8_t> b = Bytes(n);
    Pon32(b, 19, 4);
    Pon32(b, 27, 150);
    const size_t tabla_capas = 59;
    for (int32_t i = 0; i < Lee32(b, 55 + 0); i++) {
        const size_t capa = size_t(Lee64(b, tabla_capas + 4 + 8 * size_t(i)));
        Pon32(b, capa + 4, -Lee32(b, capa + 4));
        for (int32_t t = 0; t < Lee32(b, capa + 8) * Lee32(b, capa + 12); t++) {
            const size_t celda = size_t(Lee64(b, capa + 16 + 8 * size_t(t)));
            Pon32(b, celda + 8, -Lee32(b, celda + 8));
        }
    }
    Escribe_Bytes(n, b);
    TVisorZarvoGPSFormat v;
    ASSERT_TRUE(v.Abre(n.c_str(), e, true)) << e;
    // The viewer presents the old file as top-down, like the newer ones, so code that uses it does
    // not need to know the version.
    EXPECT_EQ(v.alto, -150);
    EXPECT_TRUE(v.elevacion_antigua);
    for (int32_t y : {0, 149})
        for (int32_t x : {0, 199}) EXPECT_EQ(v.Valor_Pixel(x, y, 1), Altura(x, y));
    // The same bytes as a map image keep their positive height: no writer makes those.
    fs::copy_file(n, Ruta("v4.rmap"));
    TVisorZarvoGPSFormat m;
    EXPECT_FALSE(m.Abre(Ruta("v4.rmap").c_str(), e, true));
}

TEST_F(Rmap, CacheRespetaPresupuestoYPins)
{
    TVisorZarvoGPSFormat v;
    TCacheCeldas& cache = Cache_De_Un_Mega(v, "k.rmap");
    // This pin lives until the end of the test and keeps tile (0, 0) in memory while the loop
    // fills the cache several times over.
    TBlockerCelda pin;
    TParamsSubTDib p;
    TCeldaRaster_BASE* primera = cache.Busca_o_Crea(v.Capa(0), 0, 0, p, pin);
    ASSERT_TRUE(primera);
    for (int32_t r = 0; r < 8; r++)
        for (int32_t c = 0; c < 8; c++) {
            // Declared inside the loop so that each tile is released at once; if all stayed
            // pinned, the cache could not drop any of them.
            TBlockerCelda otro;
            ASSERT_TRUE(cache.Busca_o_Crea(v.Capa(0), r, c, p, otro));
        }
    // Eviction starts once the tiles but one pass the half of the setting in whole megabytes.
    EXPECT_LE(cache.Memoria(), 1100 * 1024 + 64 * 1024);
    EXPECT_LT(cache.Numero_Celdas(), 25u);
    TBlockerCelda de_nuevo;
    // Busca only looks and does not load. Getting the same address back shows that the pinned tile
    // was never thrown out.
    EXPECT_EQ(cache.Busca(v.Capa(0), 0, 0, de_nuevo), primera);
    // Later tests use the same cache, so the budget of 1 MB must not stay set.
    cache.Pon_Memoria_Mapas_MB(-1.0);
}

TEST_F(Rmap, ReservaGuardaLasCeldasYAlAcabarVuelveAlPresupuesto)
{
    TVisorZarvoGPSFormat v;
    TCacheCeldas& cache = Cache_De_Un_Mega(v, "r.rmap");
    TParamsSubTDib p;
    // Visits all 64 tiles and notes the address of each one. A tile is pinned only during its own
    // turn, so what keeps it between two passes is the reservation and not a pin.
    auto Todas = [&](std::map<std::pair<int32_t, int32_t>, TCeldaRaster_BASE*>& vistas) {
        for (int32_t r = 0; r < 8; r++)
            for (int32_t c = 0; c < 8; c++) {
                TBlockerCelda pin;
                TCeldaRaster_BASE* celda = cache.Busca_o_Crea(v.Capa(0), r, c, p, pin);
                ASSERT_TRUE(celda);
                EXPECT_TRUE(celda->fila == r && celda->columna == c);
                vistas[{r, c}] = celda;
            }
    };
    std::map<std::pair<int32_t, int32_t>, TCeldaRaster_BASE*> primera, segunda;
    {
        // 64 tiles of 64 KB held beyond the budget of half of 1 MB: the second pass
        // reads none again.
        TReservaCacheCeldas reserva(cache, 64 * (64 * 1024 + 1024));
        // The request is 64 KB of pixels plus 1 KB to spare for each of the 64 tiles, 4259840
        // bytes in all. It must be granted in full, or the count of 64 below would not hold.
        ASSERT_EQ(reserva.Bytes(), 64 * (64 * 1024 + 1024));
        Todas(primera);
        EXPECT_EQ(cache.Numero_Celdas(), 64u);
        Todas(segunda);
        // Equal addresses mean that the second pass found each tile where the first one left it.
        EXPECT_EQ(primera, segunda);
    }
    // Once it ends the cache is back within its own budget, and what it keeps is
    // found at its place.
    EXPECT_LE(cache.Memoria(), 1100 * 1024 + 64 * 1024);
    EXPECT_LT(cache.Numero_Celdas(), 25u);
    // Many of the noted tiles are gone by now and their addresses must not be followed, so only
    // the row and column in the key are used.
    for (const auto& [clave, celda] : primera) {
        TBlockerCelda pin;
        // A null answer is right for a tile that was evicted; only those still held are checked.
        if (TCeldaRaster_BASE* c = cache.Busca(v.Capa(0), clave.first, clave.second, pin)) {
            EXPECT_TRUE(c->fila == clave.first && c->columna == clave.second);
        }
    }
    // Never more than half of the memory the machine has available.
    TReservaCacheCeldas enorme(cache, int64_t(1) << 60);
    // A request of 2^60 bytes is cut down rather than refused, so what is granted is above 0 and
    // far below what was asked.
    EXPECT_GT(enorme.Bytes(), 0);
    EXPECT_LT(enorme.Bytes(), int64_t(1) << 50);
    cache.Pon_Memoria_Mapas_MB(-1.0);
}

TEST_F(Rmap, DatosExtraYCopias)
{
    TDibIG d;
    Imagen_RGB(d, 150, 100);
    const std::string n = Ruta("x.rmap");
    Guarda(d, n, 2);
    DString e;
    TVisorZarvoGPSFormat v;
    ASSERT_TRUE(v.Abre(n.c_str(), e, true));
    DString texto;
    // A file saved without extra data has no such section, and reading it is an error with its own
    // message, not an empty text.
    EXPECT_FALSE(v.Lee_Datos_Extra(texto, e));
    EXPECT_STREQ(e.c_str(), "This image has no exta data section");
    // Read-only: reopened for writing; a longer then a shorter text.
    ASSERT_TRUE(v.Graba_Datos_Extra("a long calibration text", -1, e)) << e;
    // The shorter text replaces the longer one: reading back must give "short" alone, with nothing
    // left over from the earlier text.
    ASSERT_TRUE(v.Graba_Datos_Extra("short", -1, e)) << e;
    ASSERT_TRUE(v.Lee_Datos_Extra(texto, e));
    EXPECT_STREQ(texto.c_str(), "short");
    // The original loses its write permission to check that the copy does not inherit this and can
    // be written.
    fs::permissions(n, fs::perms::owner_read | fs::perms::group_read);
    const std::string copia = Ruta("y.rmap");
    ASSERT_TRUE(v.Copia_A(copia.c_str(), e)) << e;
    EXPECT_TRUE((fs::status(copia).permissions() & fs::perms::owner_write) != fs::perms::none);
    // After Copia_A the viewer works on the copy. The write succeeds although the original is now
    // read-only, and the text is then found in the copy.
    EXPECT_TRUE(v.Graba_Datos_Extra("copy", -1, e)) << e;
    EXPECT_EQ(v.Color_Pixel(149, 99, 1), Color(149, 99));
    TVisorZarvoGPSFormat r;
    ASSERT_TRUE(r.Abre(copia.c_str(), e, true));
    ASSERT_TRUE(r.Lee_Datos_Extra(texto, e));
    EXPECT_STREQ(texto.c_str(), "copy");
    // A read-only file that cannot be reopened for writing.
    TVisorZarvoGPSFormat s;
    ASSERT_TRUE(s.Abre(n.c_str(), e, true));
    // For the superuser the permission bits do not stop a write, so the refusal can only be
    // checked as another user.
    if (getuid() != 0) {
        EXPECT_FALSE(s.Graba_Datos_Extra("x", -1, e));
        EXPECT_STREQ(e.c_str(), "Cannot save map, it is read-only");
    }
}

TEST_F(Rmap, ImagenesSeGuardanYAbrenPorSuExtension)
{
    // Saving and opening by extension needs the raster formats installed first.
    Instala_Mapas_Raster();
    TDibIGformat colores;
    Imagen_RGB(colores, 300, 260);
    DString e;
    ASSERT_TRUE(colores.Guarda(Ruta("i.rmap").c_str(), e)) << e;
    TDibIGformat leida;
    ASSERT_TRUE(leida.Abre(Ruta("i.rmap").c_str(), e)) << e;
    EXPECT_EQ(leida.Retorna_Ancho(), 300);
    EXPECT_EQ(leida.Alto_Absoluto(), 260);
    // JPEG tiles: close, not exact.
    const TColorIG c = leida.Retorna_Pixel(10, leida.Retorna_Alto() > 0 ? 259 - 20 : 20);
    EXPECT_NEAR(int(c & 0xFF), int(Color(10, 20) & 0xFF), 12);
    // A 16-bit grid saved as "vdem" keeps its heights.
    TDibIGformat rejilla;
    Rejilla(rejilla, 200, 100);
    ASSERT_TRUE(rejilla.Guarda(Ruta("i.vdem").c_str(), e)) << e;
    TVisorZarvoGPSFormat v;
    ASSERT_TRUE(v.Abre(Ruta("i.vdem").c_str(), e, true)) << e;
    // No encoding was given, so this is the default for a 16-bit grid. It is exact, which is why
    // the height is compared for equality.
    EXPECT_EQ(v.codificacion, 9);
    EXPECT_EQ(v.Valor_Pixel(199, 99, 1), Altura(199, 99));
}

// ---- Undo records

struct TUndoPrueba : TRasterUndo {
    TUndoPrueba(void* o, bool restaura) : TRasterUndo(o), restaura_(restaura)
    {
        ancho = 4;
        alto = 3;
        marca_vacia = 32767;
    }
    bool Deshaz() override { return restaura_; }
    bool restaura_;
};

TEST(UndoRaster, GuardaElPrimerValorYAgrupa)
{
    // Only the addresses of these two matter: they play the part of the objects the records belong
    // to.
    int a = 0, b = 0;
    TUndoPrueba r(&a, false);
    // The array of saved values does not exist until the first value is stored, so a record that
    // is never used costs no grid.
    EXPECT_FALSE(r.valores);
    // The call returns what the record held for that cell before, and the mark 32767 means that
    // this is the first value saved for it.
    EXPECT_EQ(r.Guarda_Valor(2, 1, 10), 32767);
    // A second value for the same cell must not replace the first. Undoing has to go back to the
    // height before the whole operation, not to one from the middle of it.
    r.Guarda_Valor(2, 1, 20);
    r.Guarda_Valor(3, 2, -5);
    // Cells are stored row by row: column 2 of row 1 is 1 * 4 + 2 = 6, and column 3 of row 2 is
    // 11, the last of the 12.
    EXPECT_EQ(r.valores[1 * 4 + 2], 10);
    EXPECT_EQ(r.valores[2 * 4 + 3], -5);
    EXPECT_EQ(r.valores[0], 32767);

    TRasterUndoGroup g;
    EXPECT_FALSE(g.Hay_Registros());
    g.registros.Inserta(new TUndoPrueba(&a, false));
    g.registros.Inserta(new TUndoPrueba(&b, false));
    EXPECT_TRUE(g.Hay_Registros());
    // Records are found by the address of their object. An address that no record has, such as
    // that of r, gives null.
    EXPECT_EQ(g.Busca(&b)->objetivo, &b);
    EXPECT_EQ(g.Busca(&r), nullptr);
    // With both records reporting false the group reports false as well.
    EXPECT_FALSE(g.Deshaz());
    // One record that succeeds is enough for the group to report true, even beside others that
    // fail. It also shows that an object may have more than one record in a group.
    g.registros.Inserta(new TUndoPrueba(&b, true));
    EXPECT_TRUE(g.Deshaz());
}

} // namespace
