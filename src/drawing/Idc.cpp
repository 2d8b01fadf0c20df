/*
 * Draws through a context that comes from a canvas, from SetHDC or from a pushed surface, and
 * sends some shapes to a rasterizer instead while one is set. Methods that need the context get it
 * from Retorna_HDC, which follows a canvas that re-made its surface. Pens, brushes and fonts sit
 * in slots that remember the object they displaced; it has to be selected back before the slot's
 * own object is destroyed or the context changes. Push_HDC and Pop_HDC work in pairs and keep each
 * context together with its rasterizer.
 */
#include "drawing/Idc.h"

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Interfaz_grafico.h"
#include "drawing/Rasterizer_ulx16.h"
#include "drawing/Region_ig.h"
#include "platform/gdi/Gdi_contexto.h"

#include <cstring>

static_assert(sizeof(TPointIG) == 2 * sizeof(int32_t), "points are handed to the painter as x, y pairs");

namespace {
const int32_t* XY(const TPointIG* p)
{
    return reinterpret_cast<const int32_t*>(p);
}
} // namespace

IDC::IDC() = default;

IDC::~IDC()
{
    // Objects go back first: the own image or recording may be the current surface.
    Libera_Fuente();
    Libera_Pluma();
    Libera_Brocha();
    xor_.reset();
    imagen_.reset();
}

TRect IDC::GetRect()
{
    int32_t w = 0, h = 0;
    GetSize(w, h);
    return TRect(0, 0, w, h);
}

// --- Device context ---

void IDC::SetCanvas(gdi::Lienzo* canvas)
{
    Libera_Objetos_GDI();
    lienzo_ = canvas;
    // With hdc_ null, the canvas's context counts as new in Retorna_HDC and is adopted there.
    hdc_ = nullptr;
    Retorna_HDC();
}

void IDC::SetHDC(gdi::Contexto* hdc)
{
    Libera_Objetos_GDI();
    hdc_ = hdc;
}

gdi::Contexto* IDC::Retorna_HDC()
{
    // While a surface is pushed the canvas is not asked, so drawing stays on the pushed one.
    if (!lienzo_ || !pila_.empty()) return hdc_;
    gdi::Contexto* nuevo = hdc_;
    try {
        nuevo = lienzo_->Contexto_Actual();
    } catch (...) {
        return hdc_;
    }
    if (nuevo != hdc_) {
        // The old surface is gone with whatever was selected into it.
        pluma_.previa = nullptr;
        brocha_.previa = nullptr;
        fuente_.previa = nullptr;
        // With previa cleared, this selects nothing into the old context; it destroys the own
        // objects and resets the caches, so the next SetPen or SetBrush makes its object again on
        // the new surface.
        Libera_Objetos_GDI();
        hdc_ = nuevo;
    }
    return hdc_;
}

void IDC::Push_HDC(gdi::Contexto* hdc)
{
    Libera_Objetos_GDI();
    // Retorna_HDC runs before the entry is added, so at the first push it still brings the
    // canvas's current context up to date.
    pila_.emplace_back(Retorna_HDC(), rasterizador_);
    hdc_ = hdc;
    // What goes to the pushed surface (a recording, say) must not land in the image
    // below it.
    rasterizador_ = nullptr;
}

void IDC::Pop_HDC()
{
    if (pila_.empty()) Lanza_Error_VectoresDG(EVDG_Indice_Elem);
    Libera_Objetos_GDI();
    hdc_ = pila_.back().first;
    rasterizador_ = pila_.back().second;
    pila_.pop_back();
}

void IDC::Push_Imagen(TImagenIG& image)
{
    Push_HDC(image.Retorna_HDC());
    // Set after Push_HDC, which has just cleared it. Pop_HDC brings back the previous one.
    rasterizador_ = image.Rasterizador();
}

// --- Pens, brushes, fonts ---

template <class T> bool IDC::Ranura<T>::Selecciona(gdi::Contexto* hdc, T* obj)
{
    T* replaced = hdc ? hdc->Selecciona(obj) : nullptr;
    if (!replaced) return false;
    // This overwrites previa, so the slot must have been emptied with Devuelve before; otherwise
    // the object that the context held at first would be forgotten.
    previa = replaced;
    return true;
}

template <class T> void IDC::Ranura<T>::Selecciona_Propia(gdi::Contexto* hdc, std::unique_ptr<T> obj)
{
    // The slot takes ownership only if the selection worked; otherwise obj is destroyed on return.
    if (Selecciona(hdc, obj.get())) propia = std::move(obj);
}

template <class T> bool IDC::Ranura<T>::Selecciona_Descrita(gdi::Contexto* hdc, T* obj)
{
    if (!Selecciona(hdc, obj)) return false;
    descrita = obj;
    return true;
}

template <class T> void IDC::Ranura<T>::Devuelve(gdi::Contexto* hdc)
{
    // The displaced object goes back first, because propia.reset() may destroy the one that is
    // still selected.
    if (previa && hdc) hdc->Selecciona(previa);
    previa = nullptr;
    propia.reset();
    descrita = nullptr;
}

template <class T> bool IDC::Selecciona_Descrita(Ranura<T>& slot, T* obj, void (IDC::*libera)())
{
    // True means that the object has just been selected; false covers both a failure and an object
    // that was already in the slot. Calling libera rather than Devuelve also resets the caches, so
    // a SetPen after SetPenIG is not skipped for matching the pen before it.
    if (obj && obj == slot.descrita) return false;
    (this->*libera)();
    return Retorna_HDC() && slot.Selecciona_Descrita(hdc_, obj);
}

void IDC::SetPen(TColorIG color, int width, int style, int target)
{
    if (rasterizador_) {
        rasterizador_->Pon_Color_Pluma(color);
        rasterizador_->Pon_Ancho_Pluma(width);
        rasterizador_->Pon_Estilo_Pluma(style);
    }
    // Target 1 sets the rasterizer's pen only and leaves the context's pen and the cache alone.
    if (target == 1) return;
    Retorna_HDC(); // a canvas that re-made its surface drops the caches
    if (int32_t(color.color) == cache_color_pluma_ && width == cache_ancho_pluma_ &&
        style == cache_estilo_pluma_)
        return;
    Libera_Pluma();
    // Styles from Linea_Doble up are kept in estilo_propio_, and the context gets a pen of style 0
    // in their place.
    estilo_propio_ = style >= Linea_Doble ? style : 0;
    if (!Retorna_HDC()) return;
    pluma_.Selecciona_Propia(
        hdc_, std::make_unique<gdi::Pluma>(color.color, width, style >= Linea_Doble ? 0 : style));
    cache_color_pluma_ = int32_t(color.color);
    cache_ancho_pluma_ = width;
    cache_estilo_pluma_ = style;
}

void IDC::SetPenIG(TPenIG& pen)
{
    Selecciona_Descrita(pluma_, pen.Handle(), &IDC::Libera_Pluma);
}

void IDC::SetBrush(TColorIG color)
{
    if (rasterizador_) rasterizador_->Pon_Color_Brocha(color);
    Retorna_HDC();
    if (int32_t(color.color) == cache_color_brocha_) return;
    Libera_Brocha();
    if (!Retorna_HDC()) return;
    brocha_.Selecciona_Propia(hdc_, std::unique_ptr<gdi::Brocha>(gdi::Brocha::Nueva_Solida(color.color)));
    cache_color_brocha_ = color_brocha_ = int32_t(color.color);
}

void IDC::SetBrushStyle(TColorIG color, int style)
{
    if (style == Brocha_Solida) return SetBrush(color);
    // This leaves cache_color_brocha_ at -1, so a later SetBrush of the same colour still replaces
    // the hatch with a solid brush.
    Libera_Brocha();
    if (!Retorna_HDC()) return;
    brocha_.Selecciona_Propia(hdc_, std::unique_ptr<gdi::Brocha>(
                                        gdi::Brocha::Nueva_Trama(color.color, Estilo_Brocha_a_Hatch(style))));
    color_brocha_ = int32_t(color.color);
}

void IDC::SetBrushIG(TBrushIG& brush)
{
    if (!Selecciona_Descrita(brocha_, brush.Handle(), &IDC::Libera_Brocha)) return;
    // For a hollow brush color_brocha_ is -1, the same value as with no brush set.
    color_brocha_ = brush.estilo == Brocha_Hueca ? -1 : int32_t(brush.color.color);
    if (brush.estilo != Brocha_Solida) SetBkMode(Fondo_Transparente);
}

void IDC::SetFont(const char* face, int height, int, int, int, int weight)
{
    TLogFont lf;
    std::strncpy(lf.lfFaceName, face ? face : "", sizeof lf.lfFaceName - 1);
    lf.lfHeight = height;
    lf.lfCharSet = Charset_Dibujo;
    lf.lfWeight = weight;
    SetFontIndirect(lf);
}

void IDC::SetFontIndirect(const TLogFont& lf)
{
    Libera_Fuente();
    if (!Retorna_HDC()) return;
    fuente_.Selecciona_Propia(hdc_, Crea_Fuente(lf, lf.lfHeight));
}

void IDC::SetFontIG(TFontIG& font)
{
    font.Crea(escala_fuentes);
    Selecciona_Descrita(fuente_, font.Handle(), &IDC::Libera_Fuente);
}

TFontIG& Fuente_Estandar(int kind)
{
    static TFontIG fuentes[3];
    // The three fonts are shared by all contexts. A kind outside 1 to 3 gets the first.
    return fuentes[kind >= 1 && kind <= 3 ? kind - 1 : 0];
}

void IDC::Set_Fuente_Estandar(int kind)
{
    static const struct {
        int alto;
        bool negrita;
        double factor;
    } estandar[3] = {{13, false, 0.0}, {13, false, 0.5}, {16, true, 1.0}};
    if (kind < 1 || kind > 3) return;
    TFontIG& f = Fuente_Estandar(kind);
    const auto& e = estandar[kind - 1];
    // An empty face name marks a font not yet defined. A face set earlier through Fuente_Estandar
    // is therefore kept.
    if (!f.lf.lfFaceName[0]) f.Define("Arial", e.alto, escala_fuentes, e.negrita, e.factor);
    SetFontIG(f);
}

void IDC::Libera_Pluma()
{
    pluma_.Devuelve(hdc_);
    // No 24-bit colour equals -1, so the next SetPen cannot match the cache and makes a pen.
    cache_color_pluma_ = cache_ancho_pluma_ = cache_estilo_pluma_ = -1;
}

void IDC::Libera_Brocha()
{
    brocha_.Devuelve(hdc_);
    cache_color_brocha_ = color_brocha_ = -1;
}

void IDC::Libera_Fuente()
{
    fuente_.Devuelve(hdc_);
}

void IDC::Libera_Objetos_GDI()
{
    Libera_Pluma();
    Libera_Brocha();
    Libera_Fuente();
}

void IDC::SetTextColor(TColorIG color)
{
    if (Retorna_HDC()) hdc_->Color_Texto(color.color);
}

void IDC::SetBkColor(TColorIG color)
{
    if (Retorna_HDC()) hdc_->Color_Fondo(color.color);
}

void IDC::SetBkMode(int mode)
{
    if (Retorna_HDC()) hdc_->Fondo_Opaco(mode == Fondo_Opaco);
}

void IDC::SetTextAlign(uint32_t flags)
{
    if (Retorna_HDC()) hdc_->Alineacion(flags);
}

void IDC::SetROP2(int mode)
{
    if (Retorna_HDC()) hdc_->Mezcla(mode);
}

// --- Text ---

void IDC::TextOut(int x, int y, const char* text, int code_page)
{
    if (!Retorna_HDC() || !text) return;
    DUString w(text, -1, code_page);
    hdc_->Texto(x, y, w.c_str(), w.Longitud());
}

void IDC::TextOut(const TPointIG& p, const char* text, int code_page)
{
    TextOut(p.x, p.y, text, code_page);
}

void IDC::DrawText(const char* text, TRect& r, uint32_t format, int code_page)
{
    if (!Retorna_HDC() || !text) return;
    DUString w(text, -1, code_page);
    // The call works on a copy, so r changes only when the format asks for the measured rectangle.
    TRect c = r;
    hdc_->Texto_En_Rect(c.left, c.top, c.right, c.bottom, w.c_str(), w.Longitud(), format);
    if (format & Texto_Calcula_Rect) r = c;
}

TSizeIG IDC::GetTextExtent(const char* text, int length)
{
    if (!Retorna_HDC() || !text) return {};
    DUString w(text, length, 0);
    gdi::Tamanyo t = hdc_->Medida(w.c_str(), w.Longitud());
    return {t.cx, t.cy};
}

// --- Shapes ---

void IDC::MoveTo(int x, int y)
{
    // The rasterizer takes both ends of a line, so the current point is kept here for LineTo; the
    // context's own position does not move meanwhile.
    if (rasterizador_)
        punto_rasterizador_ = TPointIG(x, y);
    else if (Retorna_HDC())
        hdc_->Mueve_A(x, y);
}

void IDC::LineTo(int x, int y)
{
    if (rasterizador_) {
        rasterizador_->Linea(punto_rasterizador_, TPointIG(x, y));
        punto_rasterizador_ = TPointIG(x, y);
    } else if (Retorna_HDC()) {
        hdc_->Linea_A(x, y);
    }
}

void IDC::Linea(int x1, int y1, int x2, int y2)
{
    MoveTo(x1, y1);
    LineTo(x2, y2);
}

void IDC::Rectangle(const TRect& r)
{
    if (rasterizador_)
        rasterizador_->Rellena_Rect(r);
    else if (Retorna_HDC())
        hdc_->Rectangulo(r.left, r.top, r.right, r.bottom);
}

void IDC::Marco_Rect(const TRect& r)
{
    // The lines run along r.right and r.bottom themselves: (0, 0, 10, 5) has its far corner at
    // (10, 5).
    MoveTo(r.left, r.top);
    LineTo(r.right, r.top);
    LineTo(r.right, r.bottom);
    LineTo(r.left, r.bottom);
    LineTo(r.left, r.top);
}

void IDC::Borra(TColorIG color)
{
    if (rasterizador_) return rasterizador_->Borra(color);
    // Without a rasterizer the brush and pen stay changed afterwards, so callers must set theirs
    // again. The pen takes the same colour so that the outline does not show.
    SetBrush(color);
    SetPen(color, 1, Linea_Solida, -1);
    Rectangle(GetRect());
}

void IDC::Circulo(const TPointIG& c, double radius)
{
    if (radius <= 1) return;
    if (rasterizador_) return rasterizador_->Disco(c, Trunca_Dispositivo(radius));
    if (!Retorna_HDC()) return;
    // The box is truncated toward zero: centre 10 and radius 2.6 give 7 and 12.
    hdc_->Elipse(int(c.x - radius), int(c.y - radius), int(c.x + radius), int(c.y + radius));
}

void IDC::Circunferencia(int x, int y, double radius)
{
    if (!Retorna_HDC()) return;
    int xs = int(x + radius);
    // The arc starts and ends at the same point, the rightmost one, which draws the whole circle.
    // For centre (50, 50) and radius 10 that point is (60, 50).
    hdc_->Arco(int(x - radius), int(y - radius), xs, int(y + radius), xs, y, xs, y);
}

void IDC::Arc(const TRect& r, const TPointIG& start, const TPointIG& end)
{
    if (Retorna_HDC()) hdc_->Arco(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
}

bool IDC::Circulo_Visible(const TPointIG& c, double radius)
{
    int32_t w = 0, h = 0;
    GetSize(w, h);
    // This tests the square around the circle, so one just off a corner can pass: centre (-8, -8)
    // with radius 10 gives 2 on both axes, though the corner is 11.3 away.
    return c.x + radius >= 0 && c.y + radius >= 0 && w >= c.x - radius && h >= c.y - radius;
}

void IDC::SetPixel(const TPointIG& p, TColorIG color)
{
    if (Retorna_HDC()) hdc_->Pixel(p.x, p.y, color.color);
}

void IDC::Pinta_Cruz(const TPointIG& p, int n)
{
    Linea(p.x - n, p.y, p.x + n, p.y);
    Linea(p.x, p.y - n, p.x, p.y + n);
}

void IDC::Polygon(const TPointIG* points, int count)
{
    if (Retorna_HDC() && count > 0) hdc_->Poligono(XY(points), count);
}

int IDC::PolyPolygon(const TPointIG* points, const int* counts, int polygons)
{
    if (!Retorna_HDC()) return 0;
    hdc_->Polipoligono(XY(points), counts, polygons);
    return 1;
}

void IDC::Pinta_Region(const TRegionIG& region)
{
    if (Retorna_HDC()) hdc_->Pinta_Region(region.Handle());
}

void IDC::Set_Clip_Region(const TRegionIG& region)
{
    if (Retorna_HDC()) hdc_->Recorte(&region.Handle());
}

void IDC::Quita_Clip()
{
    // The rasterizer and the context are each told, as shapes may go to either.
    if (rasterizador_) rasterizador_->Quita_Clip();
    if (Retorna_HDC()) hdc_->Recorte(nullptr);
}

// --- Helpers ---

namespace {
// The shared buffer grown to hold at least n items (with room for ten more).
template <class T> T* Buffer_De(std::unique_ptr<T[]>& buffer, int& capacidad, int n)
{
    // Growing discards the old contents and invalidates pointers given out before. A first request
    // for 20 allocates 30, so 30 fits later and 31 allocates 41. A reused buffer still holds its
    // earlier data.
    if (!buffer || capacidad < n) {
        capacidad = n + 10;
        buffer = std::make_unique<T[]>(size_t(capacidad));
    }
    return buffer.get();
}
} // namespace

TPointIG* IDC::Buffer_Puntos(int n)
{
    return Buffer_De(puntos_, capacidad_puntos_, n);
}

uint8_t* IDC::Buffer_Bytes(int n)
{
    return Buffer_De(bytes_, capacidad_bytes_, n);
}

double IDC::Pixels_por_mm()
{
    // The two resolutions are averaged in whole numbers, and 96 is used without a context: 96 /
    // 25.4 is about 3.78 pixels per mm.
    int dpi = Retorna_HDC() ? (hdc_->Puntos_Por_Pulgada_X() + hdc_->Puntos_Por_Pulgada_Y()) / 2 : 96;
    return dpi * (1 / 25.4);
}

void IDCdir::GetSize(int32_t& width, int32_t& height)
{
    // The size comes from the stored ancho and alto, without asking a context.
    width = int32_t(ancho);
    height = int32_t(alto);
}
