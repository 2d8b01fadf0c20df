#pragma once
// TDibIG: the in-memory raster image of the program. One owned block holds the
// 40-byte BITMAPINFOHEADER, the three colour masks when the compression is
// bit fields, the colour table and (usually) the pixel rows, all in the BMP
// layout: rows padded to 4 bytes, bottom-up for a positive height, 1 to 32 bits
// per pixel (16 bits as 5-5-5, or 5-6-5 with bit fields). The header fields are
// read and written one by one, little-endian. A very large image is held as a
// list of stacked strips instead, each a TDibIG of its own.
//
// Pixel coordinates are (column, stored row): row 0 is the first row in memory.
// Colours at the interface are TColorIG (0x00BBGGRR); colour-table entries are
// passed as words 0xXXRRGGBB (the bytes blue, green, red, reserved).

#include "base/Vectores_dg.h"
#include "drawing/Objetos_idc.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

class DString;
class TBitmapIG;
class TFicheroULX;
class TFiltroDib;
class TMatrizDibPaleta;
class TMonitorProc;
struct TParamsSubTDib;
struct TRect;

// Compression codes of the header.
enum : uint32_t { Dib_RGB = 0, Dib_RLE8 = 1, Dib_RLE4 = 2, Dib_Bitfields = 3 };

// The header fields of a bitmap as values; Lee and Escribe move them to and from
// the 40 bytes of the stored form.
struct TCabeceraDib {
    uint32_t tamano = 40;
    int32_t ancho = 0;
    int32_t alto = 0;
    uint16_t planos = 1;
    uint16_t bits = 0;
    uint32_t compresion = Dib_RGB;
    uint32_t tamano_imagen = 0;
    int32_t pixels_metro_x = 0;
    int32_t pixels_metro_y = 0;
    uint32_t colores_usados = 0;
    uint32_t colores_importantes = 0;

    void Lee(const uint8_t* p);
    void Escribe(uint8_t* p) const;
};

// A colour table or the masks handed out by Retorna_Paleta; owned by the caller.
using TTablaColores = std::unique_ptr<uint32_t[]>;

class TDibIG {
public:
    // The largest block a bitmap allocates: its length is a 32-bit value in the
    // stored formats.
    static constexpr int64_t Maximo_Bloque = 0x7FFFFFFF;

    TDibIG();
    TDibIG(const TBitmapIG& bitmap, bool convierte16, bool abajo_arriba);
    virtual ~TDibIG();
    TDibIG(const TDibIG&) = delete;
    TDibIG& operator=(const TDibIG&) = delete;

    // Virtual operations, in their slot order.
    virtual int32_t Retorna_Ancho() const;
    virtual int32_t Retorna_Alto() const;
    // Black outside the bitmap; bitmaps held as strips answer from their strip.
    virtual TColorIG Retorna_Pixel(int x, int y) const;
    virtual TColorIG Retorna_Pixel2(int x, int y, int extra) const;
    virtual void Libera();
    virtual bool Lee_Zona(const TRect& origen, const TRect& destino, TParamsSubTDib& params);
    virtual bool Tiene_Visor() const { return false; }
    virtual int Retorna_Bits_Pixel() const;
    // A copy of the colour table (8 bits or fewer) or of the masks (count 0); null
    // when there is neither.
    virtual TTablaColores Retorna_Paleta(int& cuenta) const;
    virtual void Aplica_Filtro(TFiltroDib& filtro);
    virtual void Quita_Filtro() {}
    // Converts to 32 bits; pixels within the tolerance of the key become white
    // with alpha 0, every other pixel gets alpha 255.
    virtual void Pon_Color_Transparente(TColorIG clave, uint8_t tolerancia);

    // Creation; each empties the bitmap first unless stated otherwise.
    // Keeps the bitmap when width, height, depth, 16-bit format and colour count
    // already match, writing a given table over the old one.
    bool Crea(int32_t ancho, int32_t alto, int bits, int cuenta, const uint32_t* tabla);
    // Without a table the entries are a grey ramp.
    bool Crea_Bloque(int32_t ancho, int32_t alto, int bits, int cuenta, const uint32_t* tabla,
                     bool con_pixeles);
    // The pixels stay the caller's memory, rows of bytes_fila bytes.
    bool Crea_Sobre_Bits(int32_t ancho, int32_t alto, int bits, int cuenta, const uint32_t* tabla,
                         uint8_t* pixeles, int32_t bytes_fila);
    // A 32-bit copy of an off-screen bitmap's pixels.
    bool Crea_De_TBitmapIG(const TBitmapIG& bitmap, bool convierte16, bool abajo_arriba);
    // Allocates the block for a header (with or without pixel rows) and sets the
    // masks, table and pixel pointers; false when it is too large or bad.
    bool Reserva_Cabecera(const TCabeceraDib& cabecera, bool con_pixeles = true);
    bool Copia_De(const TDibIG& otro);
    // Swaps the images (block, pointers, counts, ownership, row length), not the
    // strips, plane, display copy or transparent index.
    void Intercambia(TDibIG& otro);

    // Queries.
    bool Vacio() const { return !bloque_; }
    uint8_t* Bits() const { return pixeles_; }
    TCabeceraDib Cabecera() const;
    uint32_t Compresion() const;
    uint32_t Colores_Usados() const;
    uint32_t Tamano_Imagen() const;
    void Pon_Resolucion(int32_t x, int32_t y);
    int32_t Bytes_Fila() const;
    void Pon_Bytes_Fila(int32_t n) { bytes_fila_ = n; }
    // Row length from width and depth, times the absolute height.
    int64_t Bytes_Imagen() const;
    int32_t Alto_Absoluto() const;
    uint8_t* Paleta() const { return paleta_; }
    const uint32_t* Mascaras() const { return mascaras_; }
    int32_t Num_Colores() const { return num_colores_; }
    // 888 when not 16 bits, 565 for the 5-6-5 masks, else 555.
    int Codigo_Formato_16() const;
    int64_t Memoria_Ocupada() const;
    // Pixels stored run-length coded (read from a file), not yet expanded.
    bool Es_Comprimido() const;
    // The header block as it is stored: header, masks and table (Longitud_Cabecera
    // bytes), then the pixels when they lie in the block.
    const uint8_t* Bloque() const { return bloque_.get(); }
    int64_t Longitud_Cabecera() const;
    static int64_t Bytes_Por_Fila(int64_t ancho, int bits) { return ((ancho * bits + 31) >> 5) * 4; }
    static int Colores_Por_Bits(int bits);

    // Pixel access; outside the bitmap reads give black or 0 and writes are ignored.
    int Retorna_Indice(int x, int y) const;
    void Pon_Indice(int x, int y, int valor);
    void Pon_Pixel(int x, int y, TColorIG c);
    void Rellena(TColorIG c);
    void Rellena_Indice(int indice);

    // Colour table.
    int Indice_Color(TColorIG c, bool cercano) const;
    void Pon_Color_Paleta(int indice, TColorIG c);
    TColorIG Color_Paleta(int indice) const;
    void Paleta_Grises();
    bool Es_Paleta_Grises() const;
    void Asegura_Negro_Paleta();

    // Strips and transparency.
    void Divide_En_Tiras(int64_t maximo);
    VectorP<TDibIG>& Tiras() { return tiras_; }
    const VectorP<TDibIG>& Tiras() const { return tiras_; }
    void Crea_Plano_Transparencia();
    uint8_t* Plano_Transparencia() const { return plano_.get(); }
    int32_t Indice_Transparente() const { return indice_transparente_; }
    void Pon_Indice_Transparente(int32_t i) { indice_transparente_ = i; }
    // The copy blended over black that the drawing context shows for a 32-bit
    // bitmap, made on first use.
    const TDibIG& Copia_Pantalla();

    // BMP files.
    bool Lee_Fichero_BMP(const char* nombre, DString& error, TMonitorProc* monitor = nullptr);
    bool Lee_BMP(TFicheroULX& f, bool con_cabecera_fichero, DString& error, TMonitorProc* monitor = nullptr);
    bool Guarda_BMP(const char* nombre, TMonitorProc* monitor = nullptr);
    bool Escribe_BMP(TFicheroULX& f, bool con_cabecera_fichero, TMonitorProc* monitor = nullptr);
    static bool Lee_Fichero_BMP_Info(const char* nombre, int32_t& ancho, int32_t& alto, int& bits);

    // Depth conversion and colour reduction.
    void Cambia_Bits(int bits, int codigo);
    void Copia_Con_Bits(int bits, TDibIG& destino) const;
    // Run-length-coded pixels (8-bit RLE8 or 4-bit RLE4) expanded into rows.
    void Expande_RLE8();
    void Expande_Paleta_a_24(TDibIG& destino) const;
    void Convierte_Paleta_a_32();
    void Convierte_16_a_24();
    void Convierte_16_a_32();
    void Convierte_32_a_24();
    // A top-down 32-bit bitmap of words 0xFFRRGGBB turned into 24 bits bottom-up in its
    // own block, which then shrinks; false, unchanged, for any other bitmap.
    bool Empaqueta_32_a_24();
    void Convierte_24_a_32();
    void Convierte_24_a_16(int codigo);
    void Convierte_32_a_16(int codigo);
    static int Empaqueta_555(uint16_t* palabras, const uint8_t* bytes, int n);
    void Copia_Grises(TDibIG& destino) const;
    static bool Crea_Paletizado(const TDibIG& origen, TDibIG& destino);
    bool Reduce_Colores(int bits, int cuenta, const uint32_t* tabla, TMatrizDibPaleta* cache);
    void Mezcla_Con_Color(TColorIG fondo);
    void Convierte_32_a_565_Alfa();

    // Masks, rotation, scaling and cropping.
    void Crea_Mascara(TDibIG& origen, TColorIG color);
    bool Rota(TDibIG& origen, double angulo, TColorIG color_fuera, bool pinta_fuera, TColorIG relleno,
              TMonitorProc* monitor);
    int64_t Memoria_Rotacion(double angulo) const;
    // The box of a w x h picture turned by cos c and sin s: its size in whole pixels
    // and its top-left corner in turned coordinates, the picture centred in it.
    struct TCajaGiro {
        int ancho = 0, alto = 0;
        double min_x = 0, min_y = 0;
    };
    static TCajaGiro Caja_Giro(int w, int h, double c, double s);
    bool Copia_Escalado(const TRect& destino, const TRect& origen, const TDibIG& fuente);
    bool Copia_Reducida(const TRect& tamano, const TRect& origen, TDibIG& destino, int reservado,
                        TMonitorProc* monitor) const;
    bool Recorta(TDibIG& destino, const TRect& r) const;
    void Pon_Ydown(bool abajo_arriba);

    // A stored row decoded into words 0xAARRGGBB (blue, green, red and alpha
    // bytes of a 32-bit pixel); the alpha of 16- and 24-bit pixels and of table
    // colours is 0, except that 8-bit pixels take the reserved byte of their entry
    // when reservado_alfa is set.
    void Lee_Fila(int y, uint32_t* salida, bool reservado_alfa = false) const;
    // A row of 16, 24 or 32 bits encoded from such words.
    void Escribe_Fila(int y, const uint32_t* entrada);

private:
    uint8_t* Fila(int y) const { return pixeles_ + int64_t(y) * Bytes_Fila(); }
    bool Dentro(int x, int y) const;
    // The strip that holds stored row y, with y made relative to it; null when none.
    const TDibIG* Tira_De(int& y) const;
    // Builds the bitmap as depth bits (16, 24 or 32) in a temporary and swaps it in.
    void Convierte_A(int bits, int codigo, bool reservado_alfa = false);
    // Creates destination with this bitmap's size converted to 16, 24 or 32 bits.
    bool Convierte_En(TDibIG& destino, int bits, int codigo, bool reservado_alfa) const;
    void Pon_Campo(int offset, uint32_t v);
    uint32_t Campo(int offset) const;

    VectorP<TDibIG> tiras_{10, 10};
    std::unique_ptr<TDibIG> copia_pantalla_;
    std::unique_ptr<uint8_t[]> plano_;
    int32_t indice_transparente_ = -1;
    // Allocated by malloc so that a smaller picture can give back the block's tail.
    struct Libera_Bloque {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], Libera_Bloque> bloque_;
    int64_t longitud_bloque_ = 0;
    uint32_t* mascaras_ = nullptr;
    uint8_t* pixeles_ = nullptr;
    uint16_t uso_colores_ = 0;
    uint8_t* paleta_ = nullptr;
    int32_t num_colores_ = 0;
    int32_t bytes_fila_ = -1;
};

// Pixel words: 0xAARRGGBB (bytes blue, green, red, alpha) to and from TColorIG.
inline TColorIG Color_De_Palabra(uint32_t w)
{
    return TColorIG((w >> 16 & 0xFF) | (w & 0xFF00) | (w & 0xFF) << 16);
}
inline uint32_t Palabra_De_Color(TColorIG c, uint8_t alfa = 0)
{
    return uint32_t(c.Azul()) | uint32_t(c.Verde()) << 8 | uint32_t(c.Rojo()) << 16 | uint32_t(alfa) << 24;
}
