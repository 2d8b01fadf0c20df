#pragma once
// The painter objects that a drawing surface selects: pens, brushes, fonts and
// regions, made from the program's own descriptions (colours as 0x00BBGGRR).

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRegion>

#include <cstdint>
#include <string>

namespace gdi {

// Makes sure that the painting system is ready for fonts (creates a windowless
// application object when the program has none).
void Asegura_Aplicacion();
// Every font face resolves to this family (tests fix one installed font so that
// pictures match everywhere); null or empty lets the font configuration choose.
void Pon_Familia_Fija(const char* family);

QColor Color_Qt(uint32_t colorref);

// The desktop's font for menus and forms: its family and its character height in
// pixels. False when the desktop offers none.
bool Fuente_Escritorio(std::string& cara, int& alto);

// Colours of the desktop palette as 0x00BBGGRR.
enum Color_Escritorio { Cara_Boton, Resaltado, Texto_Resaltado };
uint32_t Color_Sistema(Color_Escritorio which);

// Pen styles 0 solid, 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot, 5 invisible;
// wider pens than 1 are drawn solid whatever the dash style.
class Pluma {
public:
    Pluma(uint32_t colorref, int width, int style);
    ~Pluma();
    const QPen& Pen() const { return pen_; }
    // Pens made so far, for tests of the callers' caches.
    static int Creadas();

private:
    QPen pen_;
};

// Solid, hatched (codes 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward
// diagonal, 4 cross, 5 diagonal cross) or hollow brushes.
class Brocha {
public:
    static Brocha* Nueva_Solida(uint32_t colorref);
    static Brocha* Nueva_Trama(uint32_t colorref, int hatch);
    static Brocha* Nueva_Hueca();
    ~Brocha();
    const QBrush& Brush() const { return brush_; }
    bool Trama() const { return trama_; }
    static int Creadas();

private:
    Brocha(const QBrush& b, bool hatch);
    QBrush brush_;
    bool trama_;
};

// A font from a stored description: a positive height is the cell height, a
// negative one the character height, in pixels; weight 0 is normal; the
// escapement turns the text, in tenths of a degree counter-clockwise.
struct Desc_Fuente {
    const char* cara = "";
    int32_t alto = 0;
    int32_t peso = 0;
    int32_t escapamiento = 0;
    bool cursiva = false, subrayada = false, tachada = false;
};

class Fuente {
public:
    explicit Fuente(const Desc_Fuente& d);
    const QFont& Font() const { return font_; }
    double Giro() const { return giro_; }

private:
    QFont font_;
    double giro_;
};

// A region of device pixels.
class Region {
public:
    QRegion region;
};

} // namespace gdi
