// Writing tiled raster files: the header, the full-resolution layer from a whole
// image or from strips of rows, the coarser layers of the zoom pyramid made from
// the layer before (in the same pass as the first when a whole image is saved),
// and the extra data. A file is written under a temporary name
// and takes its own once complete, so a failed or stopped write leaves nothing.

#include "maps/raster/Visor_rmap.h"

#include "base/Monitor_proc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

using rmap::Pon32;
using rmap::Pon64;

namespace {

// Written with images of fewer than 8 bits that have no colour table.
constexpr uint32_t Paleta_Defecto[16] = {0x00FFFFFF, 0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000, 0x00FFFF00,
                                         0x00004080, 0x0000FFFF, 0x00FF00FF, 0x00CCFFCC, 0x000000E1, 0x00013366,
                                         0x000051A7, 0x005959FF, 0x00FFBD66, 0x00000077};
// Marks 16-bit samples no parent tile gave while a coarser tile is composed.
constexpr int16_t Muestra_Ausente = 32766;

int32_t Capas_Para(int64_t w, int64_t h)
{
    const int64_t lado = std::max<int64_t>({w, std::llabs(h), 1});
    return std::max(int32_t(std::floor(std::log2(double(lado)))) - 6, 1);
}

int32_t Version_Para(int32_t codificacion, int64_t w, int64_t h)
{
    if (codificacion == 9) return 9;
    if (codificacion == 2 && w < 20000 && std::llabs(h) < 20000) return 5;
    return 8;
}

// Stored row y.
uint8_t* Fila(const TDibIG& d, int32_t y)
{
    return d.Bits() + int64_t(y) * d.Bytes_Fila();
}

// Row y counted from the top of the picture.
uint8_t* Fila_Arriba(const TDibIG& d, int32_t y)
{
    return Fila(d, d.Retorna_Alto() > 0 ? d.Alto_Absoluto() - 1 - y : y);
}

bool Escribe(TFicheroULX& f, const std::vector<uint8_t>& b)
{
    return f.Escribe(b.data(), int64_t(b.size()));
}

bool Escribe_Entrada(TFicheroULX& f, int64_t pos, int64_t valor)
{
    std::vector<uint8_t> b;
    Pon64(b, valor);
    return f.Seek(pos) == pos && Escribe(f, b);
}

// The average of the present samples of every byte of a pixel.
void Media_Pixel(const uint8_t* const* p, int n, int bytes, uint8_t* destino)
{
    for (int k = 0; k < bytes; k++) {
        int suma = 0;
        for (int i = 0; i < n; i++) suma += p[i][k];
        destino[k] = uint8_t((suma + n / 2) / n);
    }
}

} // namespace

TCapaRaster* Crea_Capa_Registrada(TVisorZarvoGPSFormat& v, int32_t indice);

bool TCapaRaster::Escribe_Cabecera(int32_t w, int32_t h)
{
    auto& v = static_cast<TVisorZarvoGPSFormat&>(*visor);
    ancho = w;
    alto = h;
    columnas = int32_t(Numero_Celdas(w, v.ancho_celda));
    filas = int32_t(Numero_Celdas(std::llabs(int64_t(h)), v.alto_celda));
    TFicheroULX& f = v.fichero;
    pos_cabecera = f.Longitud64();
    pos_tabla = pos_cabecera + 16;
    std::vector<uint8_t> b;
    for (int32_t x : {w, h, columnas, filas}) Pon32(b, x);
    b.resize(b.size() + 8 * size_t(columnas) * size_t(filas), 0);
    const bool ok = f.Seek(pos_cabecera) == pos_cabecera && Escribe(f, b);
    v.longitud = f.Longitud64();
    return ok;
}

bool TVisorZarvoGPSFormat::Escribe_Cabecera(const char* nombre, int32_t w, int32_t h, int32_t bits, int cuenta,
                                           const uint32_t* tabla, DString& error, int32_t cod, double ratio)
{
    codificacion = cod < 0 ? 2 : cod;
    ratio_ecw = ratio;
    if (codificacion == 8) ancho_celda = alto_celda = 512;
    if (fichero.Esta_Abierto()) {
        error = "File already opened!";
        return false;
    }
    bits = bits == 0 ? 24 : bits;
    const bool valida = (codificacion == 1 || codificacion == 2 || codificacion == 4 ||
                         (codificacion == 7 && bits >= 24) || (codificacion == 9 && bits == 16));
    if (!valida || w < 1 || h == 0 || h == INT_MIN || (bits != 1 && bits != 4 && bits != 8 && bits < 16)) {
        error = codificacion == 8 ? "ECW tiles are not available" : "This image cannot be written with that tile encoding";
        return false;
    }
    nombre_final_ = nombre;
    nombre_origen = DString(nombre) + ".part";
    if (!fichero.Abre(nombre_origen.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_ACTUALIZA | FITX_ULX_BINARIO)) {
        error = DString("Could not open file for writing: ") + nombre;
        return false;
    }
    escribiendo_ = true;
    solo_lectura = 0;
    elevacion = nombre_final_.Es_Extension("VDEM");
    ancho = w;
    // Every file is written with its rows top-down.
    alto = -int32_t(std::llabs(int64_t(h)));
    bits_pixel = bits;
    version = Version_Para(codificacion, ancho, alto);
    std::vector<uint8_t> b(Magica, Magica + Longitud_Magica);
    Pon32(b, version);
    if (version >= 6) Pon32(b, codificacion);
    if (version >= 7) Pon32(b, 0);
    for (int32_t x : {ancho, alto, bits_pixel, 1, ancho_celda, alto_celda}) Pon32(b, x);
    pos_campo_extra = int64_t(b.size());
    Pon64(b, 0);
    paleta.reset();
    colores_paleta = 0;
    if (cuenta > 0 && tabla && bits <= 8) {
        colores_paleta = std::min(cuenta, 256);
        paleta = std::make_unique<uint32_t[]>(size_t(colores_paleta));
        std::copy(tabla, tabla + colores_paleta, paleta.get());
    } else if (bits < 8) {
        colores_paleta = 16;
        paleta = std::make_unique<uint32_t[]>(16);
        std::copy(Paleta_Defecto, Paleta_Defecto + 16, paleta.get());
    }
    Pon32(b, colores_paleta);
    for (int32_t i = 0; i < colores_paleta; i++) Pon32(b, int32_t(paleta[size_t(i)]));
    capas = Capas_Para(ancho, alto);
    Pon32(b, capas);
    pos_tabla_capas = int64_t(b.size());
    b.resize(b.size() + 8 * size_t(capas), 0);
    capa_actual = 0;
    capas_.clear();
    pendiente_.reset();
    filas_pendientes_ = 0;
    if (!Escribe(fichero, b) || !Crea_Capa_Registrada(*this, 0)) {
        error = DString("Could not write ") + nombre;
        Termina_Escritura(false, error);
        return false;
    }
    return true;
}

// A new empty layer of that index at the file's end, sized from the layer before,
// entered in the layer table.
TCapaRaster* Crea_Capa_Registrada(TVisorZarvoGPSFormat& v, int32_t indice)
{
    int32_t w = v.ancho, h = v.alto;
    if (indice > 0) {
        const TCapaRaster* fina = v.Capa(indice - 1);
        if (!fina) return nullptr;
        w = (fina->ancho + 1) / 2;
        h = -((-fina->alto + 1) / 2);
    }
    auto c = std::make_unique<TCapaRaster>(&v, indice, 0);
    if (!c->Escribe_Cabecera(w, h) || !Escribe_Entrada(v.fichero, v.pos_tabla_capas + 8 * int64_t(indice), c->pos_cabecera))
        return nullptr;
    return v.Anyade_Capa(std::move(c));
}

TCapaRaster* TVisorZarvoGPSFormat::Anyade_Capa(std::unique_ptr<TCapaRaster> c)
{
    if (!capas_.empty()) {
        c->mas_fina = capas_.back().get();
        capas_.back()->mas_gruesa = c.get();
    }
    capas_.push_back(std::move(c));
    return capas_.back().get();
}

namespace {

// Tile (columna, fila) of the layer cut out of the picture (rows from the top at
// y0), in the file's depth and top-down.
bool Recorta(TVisorZarvoGPSFormat& v, const TCapaRaster& capa, const TDibIG& origen, int32_t y0, int32_t fila,
             int32_t columna, TDibIG& tile)
{
    const int32_t x = columna * v.ancho_celda;
    const int32_t w = std::min(v.ancho_celda, capa.ancho - x);
    const int32_t h = std::min(v.alto_celda, -capa.alto - fila * v.alto_celda);
    if (!tile.Crea(w, -h, v.bits_pixel, v.colores_paleta, v.paleta.get()) || !tile.Bits()) return false;
    const int64_t desde = int64_t(x) * v.bits_pixel / 8;
    const int64_t n = std::min<int64_t>(tile.Bytes_Fila(), origen.Bytes_Fila() - desde);
    const int32_t filas = std::min(h, origen.Alto_Absoluto() - y0);
    for (int32_t y = 0; y < filas && n > 0; y++) std::memcpy(Fila(tile, y), Fila_Arriba(origen, y0 + y) + desde, size_t(n));
    return true;
}

bool Escribe_Tile(TVisorZarvoGPSFormat& v, const TCapaRaster& capa, int32_t fila, int32_t columna, TDibIG& tile,
                  DString& error)
{
    const int64_t pos = rmap::Escribe_Celda(v, tile, error);
    return pos > 0 &&
           Escribe_Entrada(v.fichero, capa.pos_tabla + 8 * (int64_t(columna) + int64_t(fila) * capa.columnas), pos);
}

bool Cancelado(TMonitorProc* monitor)
{
    if (!monitor) return false;
    monitor->Avanza();
    return monitor->Cancelado();
}

// The quadrant of a coarser tile that parent (dr, dc) gives: every pixel from the
// 2 x 2 pixels below it (the mean for colours, the first sample for palette
// indices and heights); pixels no parent gives are left as they are.
void Copia_Cuadrante(const TDibIG* padre, int dr, int dc, int32_t tw, int32_t th, int bits, TDibIG& tile)
{
    const int32_t x0 = dc * (tw / 2), y0 = dr * (th / 2);
    const int32_t x1 = dc ? tile.Retorna_Ancho() : std::min(tw / 2, tile.Retorna_Ancho());
    const int32_t y1 = dr ? tile.Alto_Absoluto() : std::min(th / 2, tile.Alto_Absoluto());
    if (!padre || padre->Vacio()) return;
    const int32_t pw = padre->Retorna_Ancho(), ph = padre->Alto_Absoluto();
    const int bytes = bits / 8;
    for (int32_t y = y0; y < y1; y++) {
        const int32_t py = 2 * (y - y0);
        if (py >= ph) break;
        const uint8_t* f0 = Fila_Arriba(*padre, py);
        const uint8_t* f1 = Fila_Arriba(*padre, std::min(py + 1, ph - 1));
        uint8_t* d = Fila(tile, y);
        for (int32_t x = x0; x < x1; x++) {
            const int32_t px = 2 * (x - x0);
            if (px >= pw) break;
            if (bits < 8) {
                const int32_t fila = padre->Retorna_Alto() > 0 ? ph - 1 - py : py;
                tile.Pon_Indice(x, y, padre->Retorna_Indice(px, fila));
            } else if (bits <= 16) {
                std::memcpy(d + x * bytes, f0 + px * bytes, size_t(bytes));
            } else {
                const int32_t px1 = std::min(px + 1, pw - 1);
                const uint8_t* p[4] = {f0 + px * bytes, f0 + px1 * bytes, f1 + px * bytes, f1 + px1 * bytes};
                Media_Pixel(p, 4, bytes, d + x * bytes);
            }
        }
    }
}

// Heights no parent gave take the one to their left, 0 at a row's start.
void Rellena_Ausentes(TDibIG& tile)
{
    for (int32_t y = 0; y < tile.Alto_Absoluto(); y++) {
        auto* s = reinterpret_cast<int16_t*>(Fila(tile, y));
        for (int32_t x = 0; x < tile.Retorna_Ancho(); x++)
            if (s[x] == Muestra_Ausente) s[x] = x == 0 ? 0 : s[x - 1];
    }
}

// The index of pixel x of a row of fewer than 8 bits per pixel, and its setting.
int Indice_Fila(const uint8_t* fila, int32_t x, int bits)
{
    const int32_t bit = x * bits;
    return fila[bit / 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1);
}

void Pon_Indice_Fila(uint8_t* fila, int32_t x, int bits, int valor)
{
    const int32_t bit = x * bits;
    const int desplaza = 8 - bits - bit % 8;
    const int mascara = ((1 << bits) - 1) << desplaza;
    fila[bit / 8] = uint8_t((fila[bit / 8] & ~mascara) | ((valor << desplaza) & mascara));
}

// Encodings whose tiles read back as they were written.
bool Sin_Perdida(int32_t codificacion)
{
    return codificacion == 1 || codificacion == 2 || codificacion == 4 || codificacion == 9;
}

// Every layer of the pyramid fed its rows from the top: a layer writes a row of
// tiles once it holds one, then hands each pair of that row's lines, reduced by
// two, to the next coarser layer. The reduction is the one a coarser tile makes of
// its four parents (mean colours, the first sample of indices and heights, from the
// parents as they read back), so the file is the same as one whose layers are
// built from the tiles read back, without reading any tile back but lossy ones.
class TPiramideFilas {
public:
    TPiramideFilas(TVisorZarvoGPSFormat& v, TMonitorProc* monitor) : v_(v), monitor_(monitor) {}

    // Registers every layer after the first, each header and empty tile table at the file's end.
    bool Prepara(DString& error)
    {
        int64_t filas = 0;
        for (int32_t i = 0; i < v_.Capas_Tabla(); i++) {
            TCapaRaster* capa = i == 0 ? v_.Capa(0) : Crea_Capa_Registrada(v_, i);
            auto n = capa ? std::make_unique<TNivel>() : nullptr;
            if (!n || !n->pendiente.Crea(capa->ancho, -v_.alto_celda, v_.bits_pixel, v_.colores_paleta,
                                         v_.paleta.get()) ||
                !n->pendiente.Bits()) {
                error = capa ? DString("Out of Memory") : DString("Could not write a layer of ") + v_.Nombre_Final();
                return false;
            }
            std::memset(n->pendiente.Bits(), 0, size_t(n->pendiente.Bytes_Imagen()));
            n->capa = capa;
            n->reducida.assign(size_t(n->pendiente.Bytes_Fila()), 0);
            filas += capa->filas;
            niveles_.push_back(std::move(n));
        }
        if (monitor_) monitor_->Pon_Total(int(filas));
        return true;
    }

    // The next line of the full-resolution layer, in the file's depth.
    bool Anyade(const uint8_t* linea, DString& error) { return Anyade(0, linea, error); }

private:
    struct TNivel {
        TCapaRaster* capa = nullptr;
        // The tile row being filled, top-down, and its lines held.
        TDibIG pendiente;
        int32_t lineas = 0;
        std::vector<uint8_t> reducida;
    };

    bool Anyade(size_t i, const uint8_t* linea, DString& error)
    {
        TNivel& n = *niveles_[i];
        TCapaRaster& capa = *n.capa;
        const int32_t fila = capa.ultima_fila + 1;
        const int32_t alto = std::min(v_.alto_celda, -capa.alto - fila * v_.alto_celda);
        std::memcpy(Fila(n.pendiente, n.lineas++), linea, size_t((int64_t(capa.ancho) * v_.bits_pixel + 7) / 8));
        if (n.lineas < alto) return true;
        n.lineas = 0;
        for (int32_t c = 0; c < capa.columnas; c++) {
            TDibIG tile;
            if (!Recorta(v_, capa, n.pendiente, 0, fila, c, tile)) {
                error = "Out of Memory";
                return false;
            }
            const int64_t pos = rmap::Escribe_Celda(v_, tile, error);
            if (pos <= 0 || !Escribe_Entrada(v_.fichero, capa.pos_tabla + 8 * (int64_t(c) + int64_t(fila) * capa.columnas),
                                             pos))
                return false;
            if (i + 1 < niveles_.size() && !Sin_Perdida(v_.codificacion) && !Lee_Tile(n, c, pos, error)) return false;
        }
        capa.ultima_fila = fila;
        if (Cancelado(monitor_)) {
            error = "STOP";
            return false;
        }
        if (i + 1 == niveles_.size()) return true;
        for (int32_t y = 0; y < alto; y += 2) {
            Reduce(n, Fila(n.pendiente, y), Fila(n.pendiente, std::min(y + 1, alto - 1)));
            if (!Anyade(i + 1, n.reducida.data(), error)) return false;
        }
        return true;
    }

    // A lossy tile as it reads back, put in place of the lines it was cut from.
    bool Lee_Tile(TNivel& n, int32_t c, int64_t pos, DString& error)
    {
        TDibIGformat leida;
        if (!rmap::Lee_Celda(v_, leida, pos) || leida.Retorna_Bits_Pixel() != v_.bits_pixel) {
            error = DString("Could not read back a tile of ") + v_.Nombre_Final();
            return false;
        }
        const int64_t desde = int64_t(c) * v_.ancho_celda * v_.bits_pixel / 8;
        const size_t bytes = size_t((int64_t(leida.Retorna_Ancho()) * v_.bits_pixel + 7) / 8);
        for (int32_t y = 0; y < leida.Alto_Absoluto(); y++)
            std::memcpy(Fila(n.pendiente, y) + desde, Fila_Arriba(leida, y), bytes);
        return true;
    }

    // Line y / 2 of the next layer from lines y and y + 1 (the same line at an odd end).
    void Reduce(TNivel& n, const uint8_t* a, const uint8_t* b)
    {
        const int32_t w = n.capa->ancho, wr = (w + 1) / 2;
        const int bits = v_.bits_pixel, bytes = bits / 8;
        uint8_t* d = n.reducida.data();
        if (bits < 8) {
            for (int32_t x = 0; x < wr; x++) Pon_Indice_Fila(d, x, bits, Indice_Fila(a, 2 * x, bits));
            return;
        }
        if (bits <= 16) {
            for (int32_t x = 0; x < wr; x++) std::memcpy(d + x * bytes, a + 2 * x * bytes, size_t(bytes));
            if (bits == 16) Rellena_Linea(d, wr);
            return;
        }
        for (int32_t x = 0; x < wr; x++) {
            const int32_t px = 2 * x, px1 = std::min(px + 1, w - 1);
            const uint8_t* p[4] = {a + px * bytes, a + px1 * bytes, b + px * bytes, b + px1 * bytes};
            Media_Pixel(p, 4, bytes, d + x * bytes);
        }
    }

    // Heights equal to the absent mark take the one to their left within the tile, as a composed tile does.
    void Rellena_Linea(uint8_t* d, int32_t w) const
    {
        for (int32_t x = 0; x < w; x++) {
            int16_t s;
            std::memcpy(&s, d + 2 * x, 2);
            if (s != Muestra_Ausente) continue;
            if (x % v_.ancho_celda == 0)
                s = 0;
            else
                std::memcpy(&s, d + 2 * (x - 1), 2);
            std::memcpy(d + 2 * x, &s, 2);
        }
    }

    TVisorZarvoGPSFormat& v_;
    TMonitorProc* monitor_;
    std::vector<std::unique_ptr<TNivel>> niveles_;
};

// The picture to save read by strips of whole tile rows from its viewer, so that
// no more than a strip of it is ever decoded.
class TTirasVisor {
public:
    explicit TTirasVisor(TVisorGrandesBitmaps& visor) : visor_(visor) {}

    // Lines y .. y + n - 1 from the top.
    bool Lee(int32_t y, int32_t n, DString& error)
    {
        tira_.Libera();
        convertida_.Libera();
        TParamsSubTDib p;
        p.destino = &tira_;
        p.multithread = 0;
        const bool ok = visor_.Lee_Zona(TRect(0, y, visor_.ancho - 1, y + n - 1), TRect(0, 0, visor_.ancho, n), p);
        if (ok && !tira_.Vacio() && tira_.Bits() && tira_.Retorna_Ancho() >= visor_.ancho && tira_.Alto_Absoluto() >= n)
            return true;
        // A viewer that gives no reason is named with the lines it could not give.
        error = p.error;
        if (error.Es_Vacia()) error.Formatea("Could not read lines %d to %d of the image", int(y), int(y + n - 1));
        return false;
    }
    // The strip in the depth of the file.
    const TDibIG& Tira(int bits)
    {
        if (tira_.Retorna_Bits_Pixel() == bits) return tira_;
        if (convertida_.Vacio()) tira_.Copia_Con_Bits(bits, convertida_);
        return convertida_;
    }
    const TDibIG& Leida() const { return tira_; }

private:
    TVisorGrandesBitmaps& visor_;
    TDibIG tira_, convertida_;
};

// Lines of a strip read at once: whole rows of the largest tiles, about Bytes_Tira bytes.
constexpr int64_t Bytes_Tira = 16 << 20;
constexpr int32_t Lineas_Bloque = 256;

int32_t Lineas_Tira(int32_t ancho, int bits)
{
    const int64_t bloque = std::max<int64_t>((int64_t(ancho) * bits + 7) / 8 * Lineas_Bloque, 1);
    return Lineas_Bloque * int32_t(std::clamp<int64_t>(Bytes_Tira / bloque, 1, 64));
}

} // namespace

bool TVisorZarvoGPSFormat::Crea_Capa(int32_t indice, TMonitorProc* monitor, DString& error)
{
    TCapaRaster* fina = Capa(indice - 1);
    TCapaRaster* capa = fina ? Crea_Capa_Registrada(*this, indice) : nullptr;
    if (!capa) {
        error = DString("Could not write a layer of ") + nombre_final_;
        return false;
    }
    if (monitor) {
        monitor->Pon_Total(capa->filas);
        monitor->Texto = (DString("Making SubLayer #") << indice).c_str();
    }
    const int32_t tw = ancho_celda, th = alto_celda;
    for (int32_t r = 0; r < capa->filas; r++) {
        for (int32_t c = 0; c < capa->columnas; c++) {
            TDibIG tile;
            const int32_t w = std::min(tw, capa->ancho - c * tw), h = std::min(th, -capa->alto - r * th);
            if (!tile.Crea(w, -h, bits_pixel, colores_paleta, paleta.get()) || !tile.Bits()) {
                error = "Out of Memory";
                return false;
            }
            if (bits_pixel == 16)
                for (int32_t y = 0; y < h; y++) std::fill_n(reinterpret_cast<int16_t*>(Fila(tile, y)), w, Muestra_Ausente);
            for (int k = 0; k < 4; k++) {
                const int dr = k % 2, dc = k / 2;
                TParamsSubTDib p;
                TBlockerCelda pin;
                TCeldaRaster_BASE* padre = cache_celdas->Busca_o_Crea(fina, 2 * r + dr, 2 * c + dc, p, pin);
                Copia_Cuadrante(padre && padre->valida ? &padre->imagen : nullptr, dr, dc, tw, th, bits_pixel, tile);
            }
            if (bits_pixel == 16) Rellena_Ausentes(tile);
            if (!Escribe_Tile(*this, *capa, r, c, tile, error)) return false;
        }
        if (Cancelado(monitor)) {
            // The layer stays out of the table.
            Escribe_Entrada(fichero, pos_tabla_capas + 8 * int64_t(indice), 0);
            capas_.pop_back();
            error = "STOP";
            return false;
        }
    }
    return true;
}

bool TVisorZarvoGPSFormat::Crea_Subcapas(int32_t primera, int32_t ultima, TMonitorProc* monitor, DString& error)
{
    for (int32_t i = primera; i <= ultima; i++)
        if (!Capa(i) && !Crea_Capa(i, monitor, error)) return false;
    return true;
}

bool TVisorZarvoGPSFormat::Termina_Piramide(TMonitorProc* monitor, DString& error)
{
    if (!Crea_Subcapas(capa_actual + 1, capas - 1, monitor, error)) return false;
    pos_datos_extra = fichero.Longitud64();
    if (Escribe_Entrada(fichero, pos_campo_extra, pos_datos_extra)) return true;
    error = DString("Could not write ") + nombre_final_;
    return false;
}

bool TVisorZarvoGPSFormat::Termina_Escritura(bool ok, DString& error)
{
    if (!escribiendo_) return ok;
    escribiendo_ = false;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(nombre_origen.c_str(), nombre_final_.c_str(), ec);
        // Kept open read-only: a file open for writing is locked against readers.
        if (!ec && Reabre_Lectura()) return true;
        error = DString("Could not write ") + nombre_final_;
    }
    const TStringNomFitx parcial = nombre_origen;
    Cierra();
    std::filesystem::remove(parcial.c_str(), ec);
    return false;
}

int32_t TVisorZarvoGPSFormat::Elige_Celdas(int32_t cod, int bits, int32_t w, int32_t h, bool entera)
{
    ancho_celda = alto_celda = 128;
    if (cod < 0 && entera && bits > 23 && w >= 256 && std::abs(h) >= 256) {
        ancho_celda = alto_celda = 256;
        return 7;
    }
    return cod;
}

bool TVisorZarvoGPSFormat::Reabre_Lectura()
{
    nombre_origen = nombre_final_;
    fichero.Cierra();
    solo_lectura = 1;
    longitud = 0;
    if (!fichero.Abre(nombre_origen.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO)) return false;
    longitud = fichero.Longitud64();
    return true;
}

bool TVisorZarvoGPSFormat::Guarda_Dib(TDibIG& imagen, const char* nombre, DString& error, TMonitorProc* monitor,
                                      int32_t cod)
{
    // A picture behind a viewer is read by strips from the viewer's own source.
    TVisorGrandesBitmaps* visor = nullptr;
    if (imagen.Tiene_Visor()) {
        visor = static_cast<TDibIGformat&>(imagen).Visor();
        if (auto* b = dynamic_cast<TVisorZarvoGPSFormat_BASE*>(visor); b && b->visor_origen) visor = b->visor_origen.get();
        if (!visor || visor->ancho < 1 || visor->alto == 0) {
            error = "Error, the image is empty";
            return false;
        }
    } else if (imagen.Vacio() || !imagen.Bits()) {
        error = "Error, the image is empty";
        return false;
    } else {
        imagen.Expande_RLE8();
    }
    const int32_t w = visor ? visor->ancho : imagen.Retorna_Ancho();
    const int32_t h = visor ? visor->alto : imagen.Retorna_Alto();
    const int32_t lineas = int32_t(std::llabs(int64_t(h)));
    std::unique_ptr<TTirasVisor> tiras;
    int32_t paso = lineas;
    if (visor) {
        tiras = std::make_unique<TTirasVisor>(*visor);
        paso = Lineas_Tira(w, visor->Bits_Pixel());
        if (!tiras->Lee(0, std::min(paso, lineas), error)) return false;
    }
    // The depth and palette are those of the pixels read.
    const TDibIG& muestra = visor ? tiras->Leida() : imagen;
    const int bits = muestra.Retorna_Bits_Pixel();
    cod = Elige_Celdas(cod, bits, w, h, true);
    int cuenta = 0;
    TTablaColores tabla = bits <= 8 ? muestra.Retorna_Paleta(cuenta) : nullptr;
    if (!Escribe_Cabecera(nombre, w, h, bits, cuenta, tabla.get(), error, cod, -1.0)) return false;
    TPiramideFilas piramide(*this, monitor);
    bool ok = piramide.Prepara(error);
    for (int32_t y0 = 0; ok && y0 < lineas; y0 += paso) {
        const int32_t n = std::min(paso, lineas - y0);
        if (tiras && y0 > 0 && !tiras->Lee(y0, n, error)) {
            ok = false;
            break;
        }
        const TDibIG& s = tiras ? tiras->Tira(bits_pixel) : imagen;
        const int32_t base = tiras ? 0 : y0;
        for (int32_t y = 0; ok && y < n; y++) ok = piramide.Anyade(Fila_Arriba(s, base + y), error);
    }
    ok = ok && Termina_Piramide(monitor, error);
    return Termina_Escritura(ok, error);
}

bool Guarda_RMAP(TDibIG& imagen, const char* nombre, DString& error, TMonitorProc* monitor)
{
    TVisorZarvoGPSFormat v;
    return v.Guarda_Dib(imagen, nombre, error, monitor, -1);
}

// ---- Writing by strips

bool TVisorZarvoGPSFormat::Crea_Fichero(const char* nombre, int32_t w, int32_t h, int& bits, int cuenta,
                                        const uint32_t* tabla, TParamsEscritura& extra, DString& error)
{
    if (h >= 0) {
        error = "RMAP can only be created ydown!";
        return false;
    }
    if (bits == 0) bits = 24;
    texto_extra = extra.opcion_texto;
    const int32_t cod = Elige_Celdas(extra.opcion1 > 0 ? extra.opcion1 : -1, bits, w, h, extra.opcion2 == 1);
    if (!Escribe_Cabecera(nombre, w, h, bits, cuenta, tabla, error, cod, -1.0)) return false;
    extra.salidas[0] = 1;
    extra.salidas[1] = alto_celda;
    extra.salidas[2] = ancho_celda;
    return true;
}

bool TVisorZarvoGPSFormat::Escribe_Fila_Celdas(TCapaRaster& capa, int32_t fila, DString& error)
{
    for (int32_t c = 0; c < capa.columnas; c++) {
        TDibIG tile;
        if (!Recorta(*this, capa, *pendiente_, 0, fila, c, tile)) {
            error = "Out of Memory";
            return false;
        }
        if (!Escribe_Tile(*this, capa, fila, c, tile, error)) return false;
    }
    capa.ultima_fila = fila;
    std::memset(pendiente_->Bits(), 0, size_t(pendiente_->Bytes_Imagen()));
    filas_pendientes_ = 0;
    return true;
}

bool TVisorZarvoGPSFormat::Anyade_Lineas(TDibIG& tira, DString& error, TMonitorProc* monitor)
{
    if (!escribiendo_) {
        error = "No tiled raster file is being written";
        return false;
    }
    TCapaRaster* capa = Capa(capa_actual);
    if (!capa && !(capa = Crea_Capa_Registrada(*this, capa_actual))) {
        error = DString("Could not write a layer of ") + nombre_final_;
        return false;
    }
    TDibIG convertida;
    const TDibIG* s = &tira;
    if (tira.Retorna_Bits_Pixel() != bits_pixel) {
        tira.Copia_Con_Bits(bits_pixel, convertida);
        s = &convertida;
    }
    if (!s->Bits()) {
        error = "Error in stripe size";
        return false;
    }
    if (!pendiente_ || pendiente_->Retorna_Ancho() != capa->ancho) {
        pendiente_ = std::make_unique<TDibIG>();
        if (!pendiente_->Crea(capa->ancho, -alto_celda, bits_pixel, colores_paleta, paleta.get()) ||
            !pendiente_->Bits()) {
            error = "Out of Memory";
            return false;
        }
        std::memset(pendiente_->Bits(), 0, size_t(pendiente_->Bytes_Imagen()));
        filas_pendientes_ = 0;
    }
    const size_t n = size_t(std::min(s->Bytes_Fila(), pendiente_->Bytes_Fila()));
    for (int32_t y = 0; y < s->Alto_Absoluto() && capa->ultima_fila + 1 < capa->filas; y++) {
        std::memcpy(Fila(*pendiente_, filas_pendientes_++), Fila_Arriba(*s, y), n);
        const int32_t fila = capa->ultima_fila + 1;
        if (filas_pendientes_ < std::min(alto_celda, -capa->alto - fila * alto_celda)) continue;
        if (!Escribe_Fila_Celdas(*capa, fila, error)) return false;
        if (monitor && monitor->Cancelado()) {
            error = "STOP";
            return false;
        }
    }
    return true;
}

bool TVisorZarvoGPSFormat::Siguiente_Capa(int, DString& error, TMonitorProcHijo* monitor)
{
    TCapaRaster* capa = Capa(capa_actual);
    if (capa && filas_pendientes_ > 0 && !Escribe_Fila_Celdas(*capa, capa->ultima_fila + 1, error)) return false;
    pendiente_.reset();
    filas_pendientes_ = 0;
    if (!capa && !Crea_Capa(capa_actual, monitor, error)) return false;
    capa_actual++;
    return true;
}

bool TVisorZarvoGPSFormat::Cierra_Fichero(bool para, DString& error, TMonitorProc* monitor)
{
    if (para) {
        Termina_Escritura(false, error);
        error = "STOP";
        return false;
    }
    TCapaRaster* capa = Capa(capa_actual);
    // The last strip may end inside a row of tiles.
    bool ok = !capa || filas_pendientes_ == 0 || Escribe_Fila_Celdas(*capa, capa->ultima_fila + 1, error);
    pendiente_.reset();
    ok = ok && Termina_Piramide(monitor, error) && Graba_Datos_Extra(texto_extra.c_str(), -1, error);
    return Termina_Escritura(ok, error);
}
