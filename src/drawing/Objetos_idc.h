#pragma once
// Colours and the descriptions of pens, brushes and fonts that own the painter
// object made from them, so that often drawn elements make it once and select it by
// handle into a drawing context.

#include "base/Log_font.h"

#include <cstdint>
#include <memory>

class DString;
template <class T> class Vector;
namespace gdi {
class Pluma;
class Brocha;
class Fuente;
} // namespace gdi

// A colour as 0x00BBGGRR (red in the low byte), the stored form everywhere.
class TColorIG {
public:
    uint32_t color = 0;

    TColorIG() = default;
    TColorIG(uint32_t c) : color(c) {}
    operator uint32_t() const { return color; }

    uint8_t Rojo() const { return uint8_t(color); }
    uint8_t Verde() const { return uint8_t(color >> 8); }
    uint8_t Azul() const { return uint8_t(color >> 16); }
    // |dred| + |dgreen| + |dblue|.
    int Distancia(TColorIG o) const;
    // 16-bit 5-6-5 pixel, red in the top five bits.
    uint16_t A_565() const;
};

inline TColorIG Color_RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return TColorIG(uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16);
}

// Brush styles (index = style), shared by brush descriptions, the drawing context
// and the layer styles of vector maps.
enum Estilo_Brocha : int32_t {
    Brocha_Solida = 0,
    Brocha_Hueca = 1,
    Brocha_Horizontal = 2,
    Brocha_Vertical = 3,
    Brocha_Diagonal_Adelante = 4,
    Brocha_Diagonal_Atras = 5,
    Brocha_Cruz = 6,
    Brocha_Cruz_Diagonal = 7,
};

// The hatch code of a brush style: 0 horizontal, 1 vertical, 2 forward diagonal,
// 3 backward diagonal, 4 cross, 5 diagonal cross (any other style gives 0).
int Estilo_Brocha_a_Hatch(int style);
// Empties the list and appends the eight style names in order.
void Lista_Estilos_Brocha(Vector<DString>& list);

// The character set given to every font the drawing layer makes.
extern uint8_t Charset_Dibujo;

// A pen description owning the painter pen made from it.
class TPenIG {
public:
    TColorIG color;
    int32_t ancho = 0;
    int32_t estilo = 0;
    bool creada = false;

    TPenIG();
    TPenIG(TColorIG c, int width, int style);
    ~TPenIG();
    TPenIG(const TPenIG&) = delete;
    TPenIG& operator=(const TPenIG&) = delete;

    void Define(TColorIG c, int width, int style);
    void Libera();
    gdi::Pluma* Handle() const { return pluma_.get(); }

private:
    std::unique_ptr<gdi::Pluma> pluma_;
};

// A brush description owning the painter brush made from it.
class TBrushIG {
public:
    TColorIG color;
    int32_t estilo = 0;
    bool creada = false;

    TBrushIG();
    ~TBrushIG();
    TBrushIG(const TBrushIG&) = delete;
    TBrushIG& operator=(const TBrushIG&) = delete;

    // A negative style is taken as solid.
    void Define(TColorIG c, int style);
    void Libera();
    gdi::Brocha* Handle() const { return brocha_.get(); }

private:
    std::unique_ptr<gdi::Brocha> brocha_;
};

// The painter font of a stored description at the given height.
std::unique_ptr<gdi::Fuente> Crea_Fuente(const TLogFont& lf, int height);

// A font description owning the painter font made from it at a font scale.
class TFontIG {
public:
    TLogFont lf;
    int32_t escala = 1;
    bool creada = false;
    // How much of the scale the height follows: 0 never grows, 1 fully.
    double factor_escala = 1.0;

    TFontIG();
    ~TFontIG();
    TFontIG(const TFontIG&) = delete;
    TFontIG& operator=(const TFontIG&) = delete;

    // Describes the font; a positive scale makes it at once.
    void Define(const char* face, int height, int scale, bool bold, double factor);
    void Define_LogFont(const TLogFont& desc, int scale);
    // Makes the font at the scale (again when it was made at another one); nothing
    // for an empty face name.
    void Crea(double scale);
    // Makes the font again after its description changed.
    void Recrea();
    void Libera();
    gdi::Fuente* Handle() const { return fuente_.get(); }
    // The height the font was made with, 0 when none is made.
    int32_t Alto_Creado() const { return creada ? alto_creado_ : 0; }

private:
    std::unique_ptr<gdi::Fuente> fuente_;
    int32_t alto_creado_ = 0;
};
