/*
 * Parses satellite sentences out of a text into a list and paints that list as a status box,
 * signal bars and a sky plot. Lee_Sentencias resets the state, then takes either the program's own
 * sentence or the GSV and GSA ones; GSV builds the list and GSA then marks its entries as used, so
 * that order matters. Readings pass through a range check, and refused ones are counted in
 * Rechazados. Painting works from the public members left by the last read and changes just the
 * cached background picture.
 */
#include "navigation/Mapa_satelites.h"

#include "base/Idioma_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Avisos_lectura.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The talkers whose satellite sentences are read: GPS, GLONASS, Galileo, BeiDou and
// the combined one.
constexpr const char* Talkers[] = {"GP", "GL", "GA", "GB", "GN"};

// The sentence at p: cut at the first line break and at the next "$".
std::string_view Sentencia(const char* p)
{
    // The search starts after the "$" at p, which would otherwise end the sentence at once. The
    // view points into the caller's text and lives no longer than it.
    size_t n = std::strcspn(p + 1, "\r\n$") + 1;
    return std::string_view(p, n);
}

// Empty fields are kept, since the readers find values by position: "a,,b" gives three fields and
// an empty text gives one.
std::vector<std::string_view> Campos(std::string_view s)
{
    std::vector<std::string_view> r;
    for (size_t i = 0;;) {
        const size_t j = s.find(',', i);
        r.push_back(s.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
        if (j == std::string_view::npos) break;
        i = j + 1;
    }
    return r;
}

// A number read up to the checksum's "*"; 0 when there is none.
double Numero(std::string_view campo)
{
    // The copy ends in the null that atof needs, which a view into the sentence does not have. A
    // last field "42*5C" reads as 42.
    std::string t(campo.substr(0, campo.find('*')));
    return std::atof(t.c_str());
}

// The whole part of a number; -1 for one no int holds.
int Entero(std::string_view campo)
{
    const double v = Numero(campo);
    // Converting a double outside the range of int is undefined, so the size is tested first; a
    // NaN fails the comparison too and gives -1.
    return std::fabs(v) < 2147483647.0 ? int(v) : -1;
}

// A satellite's record read from its fields (PRN, elevation, azimuth, signal): false,
// and the record refused, when one of them lies beyond what it can be. An empty
// signal is a satellite not tracked.
bool Lee_Satelite(std::string_view prn, std::string_view elevacion, std::string_view azimut,
                  std::string_view senyal, double senyal_maxima, TInfoSatelite& sat)
{
    // Every value is checked before sat is touched. A missing PRN reads as 0 and refuses the
    // record, while a missing elevation or azimuth also reads as 0 but lies in range.
    const double v[] = {Numero(prn), Numero(elevacion), Numero(azimut), Numero(senyal)};
    if (!Valor_En_Rango(v[0], 1, 999) || !Valor_En_Rango(v[1], -90, 90) || !Valor_En_Rango(v[2], 0, 360) ||
        !Valor_En_Rango(v[3], 0, senyal_maxima))
        return false;
    sat.PRN = int(v[0]);
    sat.Elevacion = v[1];
    sat.Azimut = v[2];
    sat.SNR = v[3];
    return true;
}

// Every sentence "$<talker><tipo>" of the text, in order.
template <class F> void Cada_Sentencia(const char* texto, const char* tipo, F&& f)
{
    for (const char* p = std::strchr(texto, '$'); p; p = std::strchr(p + 1, '$')) {
        // The talker first: its two letters make the type's place part of the text,
        // even at a "$" that ends it.
        const bool talker = std::any_of(std::begin(Talkers), std::end(Talkers),
                                        [&](const char* t) { return std::strncmp(p + 1, t, 2) == 0; });
        if (talker && std::strncmp(p + 3, tipo, 3) == 0 && !f(Sentencia(p))) return;
    }
}

DString PRN_Texto(int prn)
{
    DString t;
    if (prn >= 0 && prn < 10) t << '0';
    t << prn;
    return t;
}

const TColorIG Azul_Oscuro = Color_RGB(0, 0, 160);

void Panel_Blanco(IDC& dc, const TRect& r)
{
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    dc.SetBrush(ColorIG_White());
    dc.Rectangle(r);
}

} // namespace

void TMapaSatelites::Lee_Sentencias(const char* texto, bool fijo, bool recibiendo)
{
    Fijo = fijo;
    Fijo_3D = false;
    Recibiendo = recibiendo;
    Satelites.clear();
    Con_Sentencias = false;
    Rechazados = 0;
    if (!texto) return;
    // The program's own sentence takes precedence: when the text holds one, GSV and GSA sentences
    // beside it are not read.
    if (const char* sirf = std::strstr(texto, "$ULXSIRFGSV")) {
        Lee_SiRF(sirf);
        return;
    }
    Lee_GSV(texto);
    Lee_GSA(texto);
}

void TMapaSatelites::Lee_SiRF(const char* texto)
{
    std::string_view s(texto, std::strcspn(texto, "\r\n"));
    const auto c = Campos(s);
    if (c.size() < 3) return;
    const long n = std::atol(std::string(c[2]).c_str());
    // Five fields per satellite follow the count in field 2: PRN, elevation, azimuth, signal and
    // used. A count of 2 needs 3 + 10 = 13 fields; a shorter sentence is dropped whole, before
    // Con_Sentencias is set.
    if (n < 0 || 3 + 5 * size_t(n) > c.size()) return;
    Con_Sentencias = true;
    for (long i = 0; i < n; i++) {
        const size_t k = 3 + 5 * size_t(i);
        TInfoSatelite sat;
        if (!Lee_Satelite(c[k], c[k + 1], c[k + 2], c[k + 3], 100, sat)) {
            Rechazados++;
            continue;
        }
        sat.Senyal = sat.SNR;
        sat.Usado = Entero(c[k + 4]) != 0;
        Satelites.push_back(sat);
    }
}

void TMapaSatelites::Lee_GSV(const char* texto)
{
    Cada_Sentencia(texto, "GSV", [this](std::string_view s) {
        const auto c = Campos(s);
        Con_Sentencias = true;
        // Field 0 is the name and 1 to 3 are sentence counters and the number in view; groups of
        // four follow. An incomplete group at the end is left out: with 17 fields the groups start
        // at 4, 8 and 12.
        for (size_t k = 4; k + 4 <= c.size(); k += 4) {
            TInfoSatelite sat;
            if (!Lee_Satelite(c[k], c[k + 1], c[k + 2], c[k + 3], 99, sat)) {
                Rechazados++;
                continue;
            }
            // Twice the SNR fills the bar's 0 to 100 scale: 35 dB gives 70, and from 50 dB the bar
            // is full.
            sat.Senyal = std::min(100.0, 2 * sat.SNR);
            Satelites.push_back(sat);
        }
        return true;
    });
}

// The first active-satellites sentence gives the fix and the precision; every one of
// them (a combined receiver sends one per system) marks its satellites used.
void TMapaSatelites::Lee_GSA(const char* texto)
{
    bool primera = true;
    Cada_Sentencia(texto, "GSA", [&](std::string_view s) {
        const auto c = Campos(s);
        // Fields used here run up to 16, and the full sentence has 18. A shorter one is skipped
        // without clearing primera, so the next complete one supplies the fix.
        if (c.size() < 18) return true;
        Con_Sentencias = true;
        if (primera) {
            const int f = Entero(c[2]);
            Fijo = f > 1;
            Fijo_3D = f == 3;
            // Dilutions beyond what a receiver reports read as none.
            const double pdop = Numero(c[15]), hdop = Numero(c[16]);
            const bool bien = Valor_En_Rango(pdop, 0, 100) && Valor_En_Rango(hdop, 0, 100);
            if (!bien) Rechazados++;
            PDOP = bien ? pdop : 0;
            HDOP = bien ? hdop : 0;
            primera = false;
        }
        for (size_t k = 3; k <= 14; k++) {
            if (c[k].empty()) continue;
            // An unreadable number gives 0 or -1, which matches no satellite, as stored PRNs start
            // at 1.
            const int prn = Entero(c[k]);
            for (TInfoSatelite& sat : Satelites)
                if (sat.PRN == prn) sat.Usado = true;
        }
        return true;
    });
}

void TMapaSatelites::Pinta(IDC& dc, const TRect& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    auto panel = [&r](int izquierda, int arriba, int derecha, int abajo) {
        return TRect(r.left + izquierda, r.top + arriba, r.left + derecha, r.top + abajo);
    };
    // A wide area puts status and bars in a left column. For 400 x 200 the column is 180 wide and
    // the sky gets the other 220.
    if (h < w) {
        Pinta_Estado(dc, panel(0, 0, w / 2 - 20, 30));
        Pinta_Barras(dc, panel(0, 30, w / 2 - 20, h));
        Pinta_Cielo(dc, panel(w / 2 - 20, 0, w, h));
    } else {
        Pinta_Cielo(dc, panel(0, 0, w, h / 2));
        Pinta_Estado(dc, panel(0, h / 2, w, h / 2 + 30));
        Pinta_Barras(dc, panel(0, h / 2 + 30, w, h));
    }
}

void TMapaSatelites::Pinta_Estado(IDC& dc, const TRect& r)
{
    Panel_Blanco(dc, r);
    DString texto;
    if (!Recibiendo)
        texto = IdiomaMovingmap.Texto(60);
    else if (Fijo)
        texto << IdiomaMovingmap.Texto(62) << (Fijo_3D ? " 3D" : " 2D");
    else
        texto = IdiomaMovingmap.Texto(61);
    texto << "\nPDOP=" << PDOP;
    dc.SetFont("Arial", 13, 0, 0, 0, 400);
    dc.SetTextColor(ColorIG_Black());
    dc.SetBkMode(Fondo_Transparente);
    TRect caja(r.left + 2, r.top + 1, r.right - 2, r.bottom - 1);
    dc.DrawText(texto.c_str(), caja, Texto_Parte_Palabras);
}

void TMapaSatelites::Pinta_Barras(IDC& dc, const TRect& r)
{
    Panel_Blanco(dc, r);
    const int cw = (r.right - r.left) / 6, ch = (r.bottom - r.top) / 2;
    dc.SetFont("Arial", 11, 0, 0, 0, 400);
    dc.SetTextColor(ColorIG_Black());
    dc.SetBkMode(Fondo_Transparente);
    for (int k = 0; k < 12; k++) {
        const int x = r.left + (k % 6) * cw, y = r.top + (k / 6) * ch;
        // The 14 pixels under the bar hold the satellite's number. Frames of unused slots are
        // drawn as well, so the grid keeps its shape.
        const TRect barra(x + 2, y + 2, x + cw - 2, y + ch - 14);
        dc.SetPen(ColorIG_White(), 1, Linea_Solida);
        dc.SetBrush(Color_RGB(199, 158, 243));
        dc.Rectangle(barra);
        if (size_t(k) >= Satelites.size()) continue;
        const TInfoSatelite& sat = Satelites[size_t(k)];
        dc.TextOut(x + 2, y + ch - 12, PRN_Texto(sat.PRN).c_str());
        // Senyal is a percentage of the bar's height: 70 on 80 pixels fills 56, measured up from
        // the bottom.
        const int alto = int(sat.Senyal * (barra.bottom - barra.top) * 0.01);
        if (alto == 0) continue;
        dc.SetPen(Azul_Oscuro, 1, Linea_Solida);
        dc.SetBrush(sat.Usado ? Color_RGB(0, 200, 0) : Azul_Oscuro);
        dc.Rectangle(TRect(barra.left + 1, barra.bottom - alto, barra.right - 1, barra.bottom));
    }
}

void TMapaSatelites::Pinta_Cielo(IDC& dc, const TRect& pane)
{
    Panel_Blanco(dc, pane);
    const TRect r(pane.left + 5, pane.top + 5, pane.right - 5, pane.bottom - 5);
    const TPointIG c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Room for the compass letters is kept outside the circle; a pane too small for it gives R <=
    // 0 and stays blank.
    const int R = std::min(r.right - r.left, r.bottom - r.top) / 2 - 7;
    if (R <= 0) return;
    if (!fondo_leido_) {
        fondo_leido_ = true;
        TStringNomFitx programa("x");
        programa.Pon_Dir_Programa();
        DString nombre(programa.Directorio());
        nombre << "/symbols/internal/satelites.bmp";
        DString error;
        fondo_fallido_ = !fondo_.Abre(nombre.c_str(), error);
    }
    if (!fondo_fallido_)
        dc.Pinta_Dib(TRect(c.x - R, c.y - R, c.x + R, c.y + R),
                     TRect(0, 0, fondo_.Retorna_Ancho(), fondo_.Retorna_Alto()), fondo_, Blit_Copia);
    dc.SetPen(ColorIG_Black(), 1, Linea_Rayas);
    dc.Circunferencia(c, R / 2);
    dc.Circunferencia(c, R);
    dc.Linea(c.x - R, c.y, c.x + R, c.y);
    dc.Linea(c.x, c.y - R, c.x, c.y + R);
    dc.SetFont("Arial", 12, 0, 0, 0, 400);
    dc.SetTextColor(ColorIG_Black());
    dc.SetBkColor(ColorIG_White());
    dc.SetBkMode(Fondo_Opaco);
    const TSizeIG s = dc.GetTextExtent("N");
    dc.TextOut(c.x - s.cx / 2, c.y - R - s.cy, "N");
    dc.TextOut(c.x - s.cx / 2 + 2, c.y + R, "S");
    dc.TextOut(c.x - R - s.cx - 3, c.y - s.cy / 2, "W");
    dc.TextOut(c.x + R + 1, c.y - s.cy / 2, "E");
    dc.SetFont("Arial", 11, 0, 0, 0, 400);
    for (const TInfoSatelite& sat : Satelites) {
        // Azimuth runs clockwise from north, the angle counter-clockwise from east: azimuth 90
        // gives angle 0, to the right. With R = 100, elevation 45 lies 50 pixels from the centre,
        // and a negative elevation falls outside the outer circle.
        const double a = M_PI / 2 - sat.Azimut * M_PI / 180;
        const double d = (90 - sat.Elevacion) * R / 90;
        const TPointIG p(int(c.x + std::cos(a) * d), int(c.y - std::sin(a) * d));
        const DString t = PRN_Texto(sat.PRN);
        const TSizeIG e = dc.GetTextExtent(t.c_str());
        if (sat.Senyal > 0) {
            dc.SetTextColor(ColorIG_White());
            dc.SetBkColor(Azul_Oscuro);
            dc.SetBkMode(Fondo_Opaco);
        } else {
            dc.SetTextColor(ColorIG_Black());
            dc.SetBkMode(Fondo_Transparente);
        }
        dc.TextOut(p.x - e.cx / 2 + 3, p.y - e.cy / 2 + 3, t.c_str());
    }
}
