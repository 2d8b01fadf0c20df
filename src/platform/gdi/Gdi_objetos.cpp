/*
 * Turns the program's own descriptions of pens, brushes, fonts and colours into the Qt objects
 * that painting uses. Colours pass through Color_Qt, which unpacks 0x00BBGGRR words. Code that
 * needs fonts or the palette first calls Asegura_Aplicacion, because Qt wants an application
 * object for them. The shared state is the fixed family, read when a font is built, and two
 * counters of pens and brushes made.
 */
#include "platform/gdi/Gdi_objetos.h"

#include "platform/system/Supresiones_fuga.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gdi {

namespace {
std::string familia_fija;
// The destructors do not lower these, so growth means that new objects were made.
std::atomic<int> plumas_creadas{0}, brochas_creadas{0};
} // namespace

void Asegura_Aplicacion()
{
    if (QCoreApplication::instance()) return;
    // Only drawing into images here: no window system is needed.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt keeps references to argc and argv for the life of the application object, so they must be
    // static.
    static int argc = 1;
    static char name[] = "zarvogps";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

bool Fuente_Escritorio(std::string& cara, int& alto)
{
    Asegura_Aplicacion();
    const QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (f.family().isEmpty()) return false;
    cara = f.family().toStdString();
    // pixelSize is -1 for a font set in points, which is converted at 96 dots per inch and
    // rounded: 10 points give 13.33, so 13.
    alto = f.pixelSize() > 0 ? f.pixelSize() : int(f.pointSizeF() * 96 / 72 + 0.5);
    return true;
}

// Affects fonts built afterwards; an existing one keeps the family it was given.
void Pon_Familia_Fija(const char* family)
{
    familia_fija = family ? family : "";
}

// Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
QColor Color_Qt(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

uint32_t Color_Sistema(Color_Escritorio which)
{
    Asegura_Aplicacion();
    // Indexed by Color_Escritorio, so the order must follow that enum.
    static const QPalette::ColorRole roles[] = {QPalette::Button, QPalette::Highlight,
                                                QPalette::HighlightedText};
    QColor c = QGuiApplication::palette().color(roles[which]);
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

Pluma::Pluma(uint32_t colorref, int width, int style)
{
    plumas_creadas++;
    pen_.setColor(Color_Qt(colorref));
    if (width <= 1) {
        pen_.setWidth(1);
        pen_.setCosmetic(true);
    } else {
        pen_.setWidth(width);
    }
    pen_.setCapStyle(Qt::RoundCap);
    pen_.setJoinStyle(Qt::RoundJoin);
    if (style == 5) {
        pen_.setStyle(Qt::NoPen);
        return;
    }
    if (width > 1 || style < 1 || style > 4) return;
    // Dash lengths of the screen's one-pixel pens.
    static const QList<qreal> rayas[4] = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    // Round caps would stick out into the gaps and close the short ones. The pattern counts in pen
    // widths, here one pixel.
    pen_.setCapStyle(Qt::FlatCap);
    pen_.setDashPattern(rayas[style - 1]);
}

Pluma::~Pluma() = default;

int Pluma::Creadas()
{
    return plumas_creadas;
}

Brocha::Brocha(const QBrush& b, bool hatch) : brush_(b), trama_(hatch)
{
    brochas_creadas++;
}

Brocha::~Brocha() = default;

Brocha* Brocha::Nueva_Solida(uint32_t colorref)
{
    return new Brocha(QBrush(Color_Qt(colorref)), false);
}

Brocha* Brocha::Nueva_Trama(uint32_t colorref, int hatch)
{
    static const Qt::BrushStyle tramas[6] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // A code outside 0 to 5 becomes horizontal lines, which keeps the index inside the table.
    return new Brocha(QBrush(Color_Qt(colorref), tramas[hatch >= 0 && hatch < 6 ? hatch : 0]), true);
}

Brocha* Brocha::Nueva_Hueca()
{
    return new Brocha(QBrush(Qt::NoBrush), false);
}

int Brocha::Creadas()
{
    return brochas_creadas;
}

Fuente::Fuente(const Desc_Fuente& d) : giro_(d.escapamiento / 10.0)
{
    Asegura_Aplicacion();
    font_.setFamily(QString::fromUtf8(familia_fija.empty() ? d.cara : familia_fija.c_str()));
    int peso = d.peso <= 0 ? 400 : (d.peso > 1000 ? 1000 : d.peso);
    font_.setWeight(QFont::Weight(peso));
    font_.setItalic(d.cursiva);
    font_.setUnderline(d.subrayada);
    font_.setStrikeOut(d.tachada);
    if (d.alto < 0) {
        font_.setPixelSize(-d.alto);
    } else {
        // A cell height: the character size that gives it in this family.
        int cell = d.alto ? d.alto : 16;
        font_.setPixelSize(cell);
        int measured = QFontMetrics(font_).height();
        // Height grows roughly in proportion to size, so one correction is enough: a cell of 16
        // that measures 19 gives 16 * 16 / 19 = 13.47, so 13 pixels.
        if (measured > 0) font_.setPixelSize(std::max(1, int(std::lround(double(cell) * cell / measured))));
    }
}

} // namespace gdi

// The leak checker's suppressions for every program that draws.
extern "C" const char* __lsan_default_suppressions()
{
    return Supresiones_Fuga;
}
