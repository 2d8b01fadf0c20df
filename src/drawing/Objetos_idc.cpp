/*
 * Wraps the platform's pens, brushes and fonts, and holds the colour arithmetic and brush style
 * tables. Each Define releases the previous object, records the description and builds the new
 * one, with creada telling whether an object exists. Fonts differ: their description outlives
 * Libera, so Crea can build them later or again at another scale.
 */
#include "drawing/Objetos_idc.h"

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "platform/gdi/Gdi_objetos.h"

#include <cstdlib>
#include <cstring>

// Read by TFontIG::Define alone, so a change reaches only fonts defined afterwards.
uint8_t Charset_Dibujo = 1;

int TColorIG::Distancia(TColorIG o) const
{
    return std::abs(Rojo() - o.Rojo()) + std::abs(Verde() - o.Verde()) + std::abs(Azul() - o.Azul());
}

uint16_t TColorIG::A_565() const
{
    // Drops the low bits of each channel: (255, 128, 8) becomes 31, 32 and 1, packed as 64513.
    return uint16_t((Rojo() >> 3) << 11 | (Verde() >> 2) << 5 | (Azul() >> 3));
}

int Estilo_Brocha_a_Hatch(int style)
{
    // Styles outside the range share hatch 0; TBrushIG::Define sorts out solid and hollow before
    // asking.
    return style >= Brocha_Vertical && style <= Brocha_Cruz_Diagonal ? style - 2 : 0;
}

void Lista_Estilos_Brocha(Vector<DString>& list)
{
    static const char* const nombres[] = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                          "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
    list.Vacia();
    for (const char* n : nombres) list.Anyadir(DString(n));
}

// --- Pens ---

TPenIG::TPenIG() = default;

TPenIG::TPenIG(TColorIG c, int width, int style)
{
    Define(c, width, style);
}

TPenIG::~TPenIG() = default;

void TPenIG::Define(TColorIG c, int width, int style)
{
    Libera();
    color = c;
    ancho = width;
    estilo = style;
    pluma_ = std::make_unique<gdi::Pluma>(c.color, width, style);
    creada = true;
}

void TPenIG::Libera()
{
    pluma_.reset();
    creada = false;
}

// --- Brushes ---

TBrushIG::TBrushIG() = default;

TBrushIG::~TBrushIG()
{
    Libera();
}

void TBrushIG::Define(TColorIG c, int style)
{
    Libera();
    // Replaced before it is stored, so estilo does not keep a negative style.
    if (style < 0) style = Brocha_Solida;
    color = c;
    estilo = style;
    if (style == Brocha_Hueca) {
        brocha_.reset(gdi::Brocha::Nueva_Hueca());
    } else if (style != Brocha_Solida) {
        brocha_.reset(gdi::Brocha::Nueva_Trama(c.color, Estilo_Brocha_a_Hatch(style)));
    } else {
        brocha_.reset(gdi::Brocha::Nueva_Solida(c.color));
    }
    creada = true;
}

void TBrushIG::Libera()
{
    brocha_.reset();
    creada = false;
}

// --- Fonts ---

std::unique_ptr<gdi::Fuente> Crea_Fuente(const TLogFont& lf, int height)
{
    // One byte longer than the field and zeroed, so a name that fills lfFaceName completely is
    // still terminated.
    char face[sizeof lf.lfFaceName + 1] = {};
    std::memcpy(face, lf.lfFaceName, sizeof lf.lfFaceName);
    gdi::Desc_Fuente d;
    d.cara = face;
    d.alto = height;
    d.peso = lf.lfWeight;
    d.escapamiento = lf.lfEscapement;
    d.cursiva = lf.lfItalic;
    d.subrayada = lf.lfUnderline;
    d.tachada = lf.lfStrikeOut;
    return std::make_unique<gdi::Fuente>(d);
}

TFontIG::TFontIG() = default;

TFontIG::~TFontIG() = default;

void TFontIG::Define(const char* face, int height, int scale, bool bold, double factor)
{
    Libera();
    escala = scale;
    factor_escala = factor;
    lf = TLogFont();
    std::strncpy(lf.lfFaceName, face ? face : "", sizeof lf.lfFaceName - 1);
    lf.lfHeight = height;
    lf.lfCharSet = Charset_Dibujo;
    lf.lfWeight = bold ? 700 : 0;
    // With a scale of 0 or less only the description is stored, and the font waits for a call to
    // Crea.
    if (scale > 0) Crea(scale);
}

void TFontIG::Define_LogFont(const TLogFont& desc, int scale)
{
    Libera();
    lf = desc;
    factor_escala = 1.0;
    Crea(scale);
}

void TFontIG::Crea(double scale)
{
    if (creada && escala != int32_t(scale)) Libera();
    // Without a face name nothing is built and creada stays false.
    if (creada || !lf.lfFaceName[0]) return;
    escala = int32_t(scale);
    // Only the growth beyond scale 1 is weighted by the factor: height 12 at scale 3 with factor
    // 0.5 gives 12 + 2 * 12 * 0.5 = 24.
    alto_creado_ = int32_t(lf.lfHeight + (scale - 1) * lf.lfHeight * factor_escala);
    fuente_ = Crea_Fuente(lf, alto_creado_);
    creada = true;
}

void TFontIG::Recrea()
{
    if (!creada) return;
    // Libera clears creada, without which Crea would return at once; escala and lf survive it.
    Libera();
    Crea(escala);
}

void TFontIG::Libera()
{
    fuente_.reset();
    creada = false;
}
