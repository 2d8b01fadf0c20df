/*
 * Supplies fixed and desktop colours, arithmetic on colour values with red in the lowest byte and
 * blue in the third, and a rotating list of basic colours. The list lives in file-level state
 * shared by the functions of the last section: it is filled from a comma-joined text or from
 * dialog lines, written back in either form, and handed out one colour per call through a cursor
 * that wraps at the end.
 */
#include "drawing/Colores_idc.h"

#include "base/Dstring.h"
#include "base/Vectores_dg.h"
#include "platform/gdi/Gdi_objetos.h"

#include <cstdlib>
#include <random>
#include <string_view>

TColorIG ColorIG_White()
{
    return 0xFFFFFF;
}
TColorIG ColorIG_DarkGray()
{
    return 0x777777;
}
TColorIG ColorIG_LightGray()
{
    return 0x999999;
}
TColorIG ColorIG_Red()
{
    return 0x0000FF;
}
TColorIG ColorIG_Blue()
{
    return 0xFF0000;
}
TColorIG ColorIG_Green()
{
    return 0x00FF00;
}
TColorIG ColorIG_DarkGreen()
{
    return 0x007700;
}
TColorIG ColorIG_DarkRed()
{
    return 0x000077;
}
TColorIG ColorIG_DarkBlue()
{
    return 0x770000;
}
TColorIG ColorIG_Cyan()
{
    return 0xFFFF00;
}
TColorIG ColorIG_DarkCyan()
{
    return 0x777700;
}
TColorIG ColorIG_Black()
{
    return 0x000000;
}
TColorIG ColorIG_Brown()
{
    return 0x004080;
}
TColorIG ColorIG_Yellow()
{
    return 0x00FFFF;
}
TColorIG ColorIG_DarkYellow()
{
    return 0x007777;
}
TColorIG Color_Magenta()
{
    return 0xFF00FF;
}
TColorIG ColorIG_BtnFace()
{
    return gdi::Color_Sistema(gdi::Cara_Boton);
}
TColorIG ColorIG_Highlight()
{
    return gdi::Color_Sistema(gdi::Resaltado);
}
TColorIG ColorIG_HighlightText()
{
    return gdi::Color_Sistema(gdi::Texto_Resaltado);
}

// The generator is seeded once, on the first call, and later calls continue its sequence.
TColorIG Color_Aleatorio()
{
    static std::mt19937 azar{std::random_device{}()};
    return Color_RGB(uint8_t(azar() % 255), uint8_t(azar() % 255), uint8_t(azar() % 255));
}

void Intercambia_Rojo_Azul(TColorIG& c)
{
    // Green and the top byte stay in place while the outer two bytes trade positions: 0x112233
    // becomes 0x332211.
    c = (c.color & 0xFF00FF00u) | (c.color & 0xFF) << 16 | ((c.color >> 16) & 0xFF);
}

void Escala_Color(TColorIG& c, double factor)
{
    uint32_t out = c.color & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // The product is truncated, then capped so that it cannot spill into the next component:
        // with factor 1.5, 0x80 gives 192, while 0xC0 gives 288 and is stored as 255.
        int v = int(((c.color >> shift) & 0xFF) * factor);
        out |= uint32_t(v > 255 ? 255 : v) << shift;
    }
    c = out;
}

// A plain average without brightness weights, rounded down: pure red, green and blue each give 85.
int Nivel_Gris(TColorIG c)
{
    return (c.Rojo() + c.Verde() + c.Azul()) / 3;
}

bool Colores_Parecidos(TColorIG a, TColorIG b, uint8_t tolerance)
{
    // An exact match compares the top byte too, which the tolerant comparison below ignores.
    if (tolerance == 0) return a.color == b.color;
    return std::abs(a.Rojo() - b.Rojo()) <= tolerance && std::abs(a.Verde() - b.Verde()) <= tolerance &&
           std::abs(a.Azul() - b.Azul()) <= tolerance;
}

TColorIG Color_Contraste(TColorIG c)
{
    // Inverting black or white would only give the other extreme, so both get dark gray instead.
    if (c.color == 0 || c.color == 0xFFFFFF) return ColorIG_DarkGray();
    return c.color ^ 0xFFFFFF;
}

bool Color_Por_Nombre(TColorIG& c, const char* name)
{
    static const struct {
        const char* nombre;
        uint32_t color;
    } tabla[] = {
        {"cyan", 0xFFFF00},         {"Black", 0x000000},       {"Dark Red", 0x000077},
        {"Dark Green", 0x007700},   {"Dark Yellow", 0x007777}, {"Dark Blue", 0x770000},
        {"Dark Magenta", 0x770077}, {"Dark Cyan", 0x777700},   {"Light Gray", 0x999999},
        {"Dark Gray", 0x777777},    {"Red", 0x0000FF},         {"Green", 0x00FF00},
        {"Yellow", 0x00FFFF},       {"Blue", 0xFF0000},        {"Magenta", 0xFF00FF},
        {"White", 0xFFFFFF},
    };
    if (!name) return false;
    DString n(name);
    for (const auto& e : tabla) {
        if (n.Compara_Sin_Mayusculas(e.nombre) == 0) {
            c = e.color;
            return true;
        }
    }
    return false;
}

// --- Basic colours ---

namespace {

constexpr int Max_Basicos = 16;
TColorIG colores_basicos[128];
int num_basicos = 0;
int siguiente_basico = 0;

// A six-digit hexadecimal colour; false for an empty or malformed text.
bool Lee_Hex(std::string_view t, TColorIG& c)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r' || t.back() == '\n'))
        t.remove_suffix(1);
    // Eight digits are the most that 32 bits hold, so the shifts below lose nothing.
    if (t.empty() || t.size() > 8) return false;
    uint32_t v = 0;
    for (char ch : t) {
        int d = (ch >= '0' && ch <= '9')   ? ch - '0'
                : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                           : -1;
        if (d < 0) return false;
        v = v << 4 | uint32_t(d);
    }
    // Written only once the whole text has proved valid; on failure the caller's colour is
    // untouched.
    c = v;
    return true;
}

} // namespace

void Pon_Colores_Basicos(const char* text)
{
    // Empty or malformed parts are skipped rather than read as black.
    num_basicos = 0;
    std::string_view rest(text ? text : "");
    while (num_basicos < Max_Basicos && !rest.empty()) {
        size_t coma = rest.find(',');
        std::string_view part = rest.substr(0, coma);
        // The test for npos matters: npos + 1 wraps to 0, and the last part would be read over and
        // over.
        rest = coma == std::string_view::npos ? std::string_view() : rest.substr(coma + 1);
        TColorIG c;
        if (Lee_Hex(part, c)) colores_basicos[num_basicos++] = c;
    }
    // The turn carries on where it was unless the new list is too short for it.
    if (siguiente_basico >= num_basicos) siguiente_basico = 0;
}

int Retorna_Colores_Basicos(DString& text)
{
    text = "";
    DString part;
    for (int i = 0; i < num_basicos; i++) {
        // Six digits are a minimum width; a value with a nonzero top byte prints longer, and
        // Lee_Hex still accepts it.
        part.Formatea(i ? ",%06X" : "%06X", colores_basicos[i].color);
        text += part;
    }
    return num_basicos;
}

TColorIG Color_Basico_Siguiente()
{
    // With an empty list callers still get a colour, a random one.
    if (num_basicos <= 0) return Color_Aleatorio();
    if (siguiente_basico >= num_basicos) siguiente_basico = 0;
    TColorIG c = colores_basicos[siguiente_basico++];
    if (siguiente_basico >= num_basicos) siguiente_basico = 0;
    return c;
}

TColorIG Color_Basico_Siguiente_No_Blanco()
{
    TColorIG c = Color_Basico_Siguiente();
    // Replacing a white one takes a second colour from the list, so the turn then advances by two.
    return c.color == 0xFFFFFF ? Color_Basico_Siguiente() : c;
}

void Pon_Colores_Dialogo(Vector<DString>& custom_colors)
{
    if (num_basicos > Max_Basicos) num_basicos = Max_Basicos;
    DString line;
    for (int i = 0; i < num_basicos; i++) {
        // The text before the colour is seven characters long, which Lee_Colores_Dialogo relies
        // on; sixteen entries run from A to P.
        line.Formatea("Color%c=%06X", 'A' + i, colores_basicos[i].color);
        custom_colors.Anyadir(line);
    }
}

void Lee_Colores_Dialogo(const Vector<DString>& custom_colors)
{
    int n = custom_colors.Num() < Max_Basicos ? custom_colors.Num() : Max_Basicos;
    for (int i = 0; i < n; i++) {
        const DString& line = custom_colors[i];
        TColorIG c;
        // The line's place in the vector, not its letter, decides the entry. An unreadable line
        // gets a default colour instead of being skipped, so later colours keep their places.
        colores_basicos[i] = line.Longitud() > 7 && Lee_Hex(line.Vista().substr(7), c) ? c : TColorIG();
    }
    num_basicos = n;
    if (siguiente_basico >= num_basicos) siguiente_basico = 0;
}
