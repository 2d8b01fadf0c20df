#pragma once
// IDC: the drawing context through which every 2-D picture is drawn. It wraps one
// painter surface and caches the current pen, brush and font, restoring and
// deleting every object it made; it adds the program's own line styles, arrows,
// off-screen images, XOR drawing, bitmap blits and alpha blending. IDCdir is the
// context of a fixed size.

#include "base/Matrix3.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Rect4_ig.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace gdi {
class Contexto;
class Lienzo;
class Pluma;
class Brocha;
class Fuente;
} // namespace gdi

class TDibIG;
class TDibIGyMask;
class TIconIG;
class TImagenIG;
class TMetafileIG;
class TRasterizerULX16;
class TRegionIG;

// Text alignment flags of IDC::SetTextAlign (horizontal | vertical).
enum Alinea_Texto : uint32_t {
    Alinea_Izquierda = 0,
    Alinea_Derecha = 2,
    Alinea_Centro = 6,
    Alinea_Arriba = 0,
    Alinea_Abajo = 8,
    Alinea_Base = 24,
};

// Format flags of IDC::DrawText.
enum Formato_Texto : uint32_t {
    Texto_Izquierda = 0,
    Texto_Centro = 0x1,
    Texto_Derecha = 0x2,
    Texto_Centro_Vertical = 0x4,
    Texto_Abajo = 0x8,
    Texto_Parte_Palabras = 0x10,
    Texto_Una_Linea = 0x20,
    Texto_Sin_Recorte = 0x100,
    // Only measures: the rectangle grows to hold the text.
    Texto_Calcula_Rect = 0x400,
};

// Background modes of IDC::SetBkMode.
enum Modo_Fondo : int32_t { Fondo_Transparente = 1, Fondo_Opaco = 2 };

// Raster operations of the blits: copy, and (masks), or (images over masks), xor.
enum Operacion_Blit : uint32_t { Blit_Copia = 0, Blit_Y = 1, Blit_O = 2, Blit_Xor = 3 };

// Mix modes of lines and fills.
enum Modo_Mezcla : int32_t { Mezcla_Copia = 0, Mezcla_No_Xor = 1 };

// The pixel rows of a device-independent bitmap as the blits read them: BMP layout
// (rows padded to 4 bytes, bottom-up for a positive height), 1, 4, 8, 16 (5-6-5
// when mascara_565, else 5-5-5), 24 or 32 bits per pixel, a colour table of
// 0x00RRGGBB entries for up to 8 bits, or a list of stacked strips instead.
struct TPixelesDib {
    int32_t ancho = 0;
    int32_t alto = 0;
    int32_t bits = 0;
    bool mascara_565 = true;
    const uint8_t* pixeles = nullptr;
    const uint32_t* paleta = nullptr;
    int32_t colores_paleta = 0;
    const std::vector<TPixelesDib>* tiras = nullptr;
};

// Blit parameters of IDC::Pinta_Dib_Params.
struct TParamsPintaDib {
    // 0 plain copy; 1 transparency; 0x20 through the transform.
    int32_t flags = 0;
    TColorIG color_transparente;
    TColorIG color2;
    int32_t opacidad = 255;
    const TMatriz3* transformacion = nullptr;
    int32_t extra = 0;
};

// One vertex of a gradient fill: position and 16-bit colour components.
struct TVerticeDegradado {
    int32_t x = 0, y = 0;
    uint16_t rojo = 0, verde = 0, azul = 0, alfa = 0;
};

// Gradient modes: rectangles shaded left to right or top to bottom (two vertex
// indices each), or triangles (three indices each).
enum Modo_Degradado : int32_t { Degradado_Horizontal = 0, Degradado_Vertical = 1, Degradado_Triangulos = 2 };

class IDC {
public:
    // Device pixels that stand for one screen pixel; fonts grow with it.
    int32_t escala_fuentes = 1;

    IDC();
    virtual ~IDC();
    IDC(const IDC&) = delete;
    IDC& operator=(const IDC&) = delete;

    virtual void GetSize(int32_t& width, int32_t& height) = 0;
    virtual TRect GetRect();

    // Device context.
    void SetCanvas(gdi::Lienzo* canvas);
    void SetHDC(gdi::Contexto* hdc);
    gdi::Contexto* Retorna_HDC();
    void Push_HDC(gdi::Contexto* hdc);
    // Popping an empty stack raises the containers' error. Popping attaches again the
    // rasterizer that was attached when the surface was pushed.
    void Pop_HDC();
    // Pushes the image's surface and attaches its rasterizer (none for images other
    // than 16 bits): pens, brushes, lines, rectangles, discs, clearing and the blits
    // through transforms or transparency planes go to the rasterizer then.
    void Push_Imagen(TImagenIG& image);
    int Num_HDC_Apilados() const { return int(pila_.size()); }
    bool Tiene_Rasterizador() const { return rasterizador_ != nullptr; }
    TRasterizerULX16* Rasterizador() const { return rasterizador_; }

    // Pens, brushes, fonts. Target 1 addresses only the rasterizer; callers pass -1.
    void SetPen(TColorIG color, int width, int style, int target = -1);
    void SetPenIG(TPenIG& pen);
    void SetBrush(TColorIG color);
    void SetBrushStyle(TColorIG color, int style);
    void SetBrushIG(TBrushIG& brush);
    // The three values between height and weight are not used.
    void SetFont(const char* face, int height, int unused1, int unused2, int unused3, int weight);
    void SetFontIndirect(const TLogFont& lf);
    void SetFontIG(TFontIG& font);
    // 1: "Arial" 13 never scaled; 2: "Arial" 13 half scaled; 3: "Arial" 16 bold.
    void Set_Fuente_Estandar(int kind);
    void Libera_Pluma();
    void Libera_Brocha();
    void Libera_Fuente();
    void Libera_Objetos_GDI();
    void SetTextColor(TColorIG color);
    void SetBkColor(TColorIG color);
    void SetBkMode(int mode);
    void SetTextAlign(uint32_t flags);
    void SetROP2(int mode);

    // Text; code page 0 is the system's (UTF-8).
    void TextOut(int x, int y, const char* text, int code_page = 0);
    void TextOut(const TPointIG& p, const char* text, int code_page = 0);
    void DrawText(const char* text, TRect& r, uint32_t format, int code_page = 0);
    // A negative length measures the whole text.
    TSizeIG GetTextExtent(const char* text, int length = -1);

    // Shapes.
    void MoveTo(const TPointIG& p) { MoveTo(p.x, p.y); }
    void MoveTo(int x, int y);
    void LineTo(const TPointIG& p) { LineTo(p.x, p.y); }
    void LineTo(int x, int y);
    void Linea(int x1, int y1, int x2, int y2);
    void Linea(const TPointIG& a, const TPointIG& b) { Linea(a.x, a.y, b.x, b.y); }
    void Rectangle(const TRect& r);
    void Marco_Rect(const TRect& r);
    void Borra(TColorIG color);
    void Circulo(const TPointIG& centre, double radius);
    void Circunferencia(int x, int y, double radius);
    void Circunferencia(const TPointIG& c, double radius) { Circunferencia(c.x, c.y, radius); }
    void Arc(const TRect& r, const TPointIG& start, const TPointIG& end);
    bool Circulo_Visible(const TPointIG& centre, double radius);
    void SetPixel(const TPointIG& p, TColorIG color);
    void Pinta_Cruz(const TPointIG& p, int n);
    void Polygon(const TPointIG* points, int count);
    int PolyPolygon(const TPointIG* points, const int* counts, int polygons);
    void Pinta_Region(const TRegionIG& region);
    void Set_Clip_Region(const TRegionIG& region);
    void Quita_Clip();

    // Own line styles, polylines, arrows and far lines.
    void Pinta_Polilinea(const TPointIG* points, int count, const TColorIG* colors, int width);
    void Polyline(const TPointIG* points, int count, const TColorIG* colors = nullptr);
    // Consecutive parts drawn as separate polylines of that width.
    void Pinta_Polilineas(const TPointIG* points, const int* counts, int polylines, int width = 1);
    void MoveToD(const TPointIG& p) { MoveToD(vector2D(p.x, p.y)); }
    void MoveToD(const vector2D& p) { punto_d_ = p; }
    void MoveToD(int x, int y) { MoveToD(vector2D(x, y)); }
    // Lines with far ends are cut to the surface.
    void LineToD(const vector2D& p);
    void LineToD(const TPointIG& p) { LineToD(vector2D(p.x, p.y)); }
    void LineToD(int x, int y) { LineToD(vector2D(x, y)); }
    void Polilinea_Recortada(const TPointIG* points, int count);
    void Pinta_Flecha(const TPointIG& from, const TPointIG& to, int head, int spare, bool filled,
                      bool centred, int tail, double half_angle);
    void Pinta_Flecha_Doble(const TPointIG& from, const TPointIG& to, int head, int spare, bool filled);
    // A dimension line offset to one side of from-to with the text at its middle.
    void Pinta_Cota(const TPointIG& from, const TPointIG& to, int head, int spare, bool filled,
                    const char* text, int offset, bool side);
    void Linea_Ancho_Variable(const TPointIG& from, int start_width, const TPointIG& to, int end_width);

    // Off-screen images, metafiles and XOR drawing.
    bool Pinta_Imagen(TImagenIG& image);
    bool Pinta_Imagen(TImagenIG& image, const TRect& r);
    bool Pinta_Imagen(const TRect& r, TImagenIG& image, const TPointIG& source);
    bool StretchBlt_Imagen(const TRect& dest, const TRect& source, TImagenIG& image, uint32_t rop);
    bool Captura_Imagen(TImagenIG& image, const TRect& r);
    bool Inicia_Pintar_Imagen(const TRect& r);
    // Ends drawing into the own image and hands it over.
    bool Acaba_Pintar_Imagen(TImagenIG& out);
    // Ends drawing into the own image and copies it into the bitmap.
    bool Acaba_Pintar_Imagen(TDibIG& out);
    void Inicia_Pintar_XOR();
    void Inicia_Pintar_XOR(TMetafileIG& meta);
    void Acaba_Pintar_XOR();
    void Acaba_Pintar_XOR(TMetafileIG& meta);
    bool Reproduce_Metafile(TMetafileIG& meta);
    void Acaba_Metafile();
    void Cancela_Metafile();
    void Borra_XOR(TMetafileIG& meta);

    // Bitmap blits and alpha blending.
    void SetStretchMode(bool smooth);
    bool Pinta_Dib(const TRect& dest, const TRect& source, const TPixelesDib& dib, uint32_t rop);
    bool Pinta_Dib_Mascara(const TRect& dest, const TRect& source, const TPixelesDib& image,
                           const TPixelesDib& mask);
    bool Pinta_Dib_Params(const TRect& dest, const TRect& source, const TPixelesDib& dib,
                          const TParamsPintaDib* params);
    bool Pinta_Dib_Alpha(const TRect& dest, const TRect& source, const TPixelesDib& dib);
    // The same for bitmaps; a bitmap held as strips is drawn strip by strip, and a
    // 32-bit bitmap drawn with alpha shows its copy blended over black.
    bool Pinta_Dib(const TRect& dest, const TRect& source, const TDibIG& dib, uint32_t rop);
    bool Pinta_Dib_Mascara(const TRect& dest, const TRect& source, const TDibIG& image, const TDibIG& mask);
    bool Pinta_DibYMask(const TRect& dest, const TRect& source, TDibIGyMask& dib);
    bool Pinta_Dib_Params(const TRect& dest, const TRect& source, TDibIG& dib, const TParamsPintaDib* params);
    bool Pinta_Dib_Alpha(const TRect& dest, const TRect& source, TDibIG& dib);
    // The icon's extracted bitmaps (else the loaded icon) at the point, at their size.
    bool Pinta_Icono(const TPointIG& p, const TIconIG& icon);
    // Opacity 0 ... 1 as a constant alpha; negative: the source's own alpha.
    bool AlphaBlend(const TRect& dest, IDC& source, const TRect& source_rect, double opacity);
    bool GradientFill(const TVerticeDegradado* vertices, int count, const uint32_t* mesh, int mesh_count,
                      int mode);
    // Filled with the colour of the current brush, solid or hatched (nothing with a
    // hollow brush or none); points are clamped in place.
    void Pinta_Poligono_Transparente(TPointIG* points, int count, double opacity);
    void Pinta_PoliPoligono_Transparente(TPointIG* points, const int* counts, int polygons, double opacity);

    // Helpers.
    TPointIG* Buffer_Puntos(int n);
    uint8_t* Buffer_Bytes(int n);
    int Capacidad_Buffer_Puntos() const { return capacidad_puntos_; }
    double Pixels_por_mm();

    // Pens and brushes the context made, for tests of the caches.
    int Estilo_Propio() const { return estilo_propio_; }
    int Color_Pluma() const { return cache_color_pluma_; }
    int Color_Brocha() const { return cache_color_brocha_; }

private:
    // One selection slot (pen, brush or font): the object it replaced on the
    // surface, a caller's object it only selected, and the object it made and owns.
    template <class T> struct Ranura {
        T* previa = nullptr;
        T* descrita = nullptr;
        std::unique_ptr<T> propia;

        // Selects obj and remembers what it replaced; false when the surface refused it.
        bool Selecciona(gdi::Contexto* hdc, T* obj);
        // Selects an object made here; the slot keeps it only when the surface took it.
        void Selecciona_Propia(gdi::Contexto* hdc, std::unique_ptr<T> obj);
        // Selects a caller's object, which stays the caller's; true when the surface took it.
        bool Selecciona_Descrita(gdi::Contexto* hdc, T* obj);
        // Puts back the replaced object, then deletes the own one.
        void Devuelve(gdi::Contexto* hdc);
    };

    // Selects a caller's object unless it is the current one, releasing the slot
    // first; true when it was selected now.
    template <class T> bool Selecciona_Descrita(Ranura<T>& slot, T* obj, void (IDC::*libera)());
    void Pinta_Traviesas(int style, const TPointIG* points, int count, int width, TColorIG color,
                         int tie_width);
    bool Pinta_Dib_Tiras(const TRect& dest, const TRect& source, const TPixelesDib& dib, uint32_t rop);
    bool Pinta_Poligono_Transparente(TRegionIG& shape, double opacity);
    void Polilinea_Plana(const TPointIG* points, int count, const TColorIG* colors, int width);

    std::unique_ptr<TMetafileIG> xor_;
    vector2D punto_d_{0, 0};
    int32_t estilo_propio_ = 0;
    // Pushed surfaces with the rasterizer attached at the time.
    std::vector<std::pair<gdi::Contexto*, TRasterizerULX16*>> pila_;
    TRasterizerULX16* rasterizador_ = nullptr;
    TPointIG punto_rasterizador_;
    gdi::Contexto* hdc_ = nullptr;
    Ranura<gdi::Pluma> pluma_;
    Ranura<gdi::Brocha> brocha_;
    Ranura<gdi::Fuente> fuente_;
    int32_t cache_color_brocha_ = -1;
    // Colour of the selected brush, solid or hatched; -1 none.
    int32_t color_brocha_ = -1;
    int32_t cache_color_pluma_ = -1;
    int32_t cache_estilo_pluma_ = -1;
    int32_t cache_ancho_pluma_ = -1;
    gdi::Lienzo* lienzo_ = nullptr;
    std::unique_ptr<TImagenIG> imagen_;
    std::unique_ptr<TPointIG[]> puntos_;
    int capacidad_puntos_ = 0;
    std::unique_ptr<uint8_t[]> bytes_;
    int capacidad_bytes_ = 0;
};

// The drawing context of a fixed size (100 x 100 until its owner sets it).
class IDCdir : public IDC {
public:
    double ancho = 100, alto = 100;

    IDCdir() = default;
    explicit IDCdir(gdi::Lienzo* canvas) { SetCanvas(canvas); }
    void GetSize(int32_t& width, int32_t& height) override;
};

// The shared standard fonts (made on first use) and their owners' lifetime.
TFontIG& Fuente_Estandar(int kind);
