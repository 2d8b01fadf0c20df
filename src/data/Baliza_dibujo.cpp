// Drawing of one waypoint: its symbol image from the symbol cache, whether it shows
// at the view's zoom, its mark (symbol, device icon or cross), its label, the target
// marks, the radius ring as a true circle on the ground and its row of the printed
// list.

#include "data/Baliza.h"

#include "base/Config_base.h"
#include "coords/Punto_utm.h"
#include "data/Contenedor.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Colores_idc.h"
#include "drawing/Icono_ig.h"
#include "drawing/Idc.h"
#include "drawing/Idc_coord.h"
#include "drawing/Objetos_idc.h"
#include "drawing/Tdibigymask.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// In pixels and, unlike the cross and the label gap, not multiplied by the font scale.
constexpr int Radio_Punto_Rojo = 5;
constexpr int Medio_Cruz = 3;
constexpr int Hueco_Etiqueta = 9;
// Device symbols larger than this are drawn at this size; device icons are drawn
// with their top-left corner this far up and left of the point.
constexpr int Lado_Simbolo_Garmin = 16;
constexpr int Medio_Icono_Garmin = 16;
// The printed list shows each symbol at this many times its size.
constexpr int Aumento_Simbolo_Lista = 4;
constexpr int Min_Segmentos_Anillo = 8;
constexpr int Max_Segmentos_Anillo = 2500;

// The font of the setting "Fuente", made once per drawing thread and again when the
// setting changes.
TFontIG& Fuente_Etiquetas()
{
    // Each thread has its own object, so no lock is needed. The whole description is compared, so
    // a change in one field is enough to renew the font. Libera comes before the new description
    // is stored, so the font made from the old one is let go first.
    thread_local TFontIG fuente;
    const TLogFont lf = Config_Base().Balizas_Fuente.LogFont();
    if (std::memcmp(&lf, &fuente.lf, sizeof lf) != 0) {
        fuente.Libera();
        fuente.lf = lf;
    }
    return fuente;
}

} // namespace

// Keeps icono for as long as simbolo is the text it was found for, which simbolo_icono_ records.
// That record is written only on success, so a symbol that was not found is looked up again at the
// next call.
bool TBaliza::Carga_Icono()
{
    if (icono && simbolo_icono_ == simbolo) return true;
    icono = nullptr;
    if (simbolo.Es_Vacia()) return false;
    icono = CacheBMP().Busca_Simbolo(simbolo.c_str());
    // A symbol beside the parent's file, named by its path relative to that file.
    if (!icono && Retorna_Padre()) {
        TStringNomFitx ruta(simbolo);
        // An extension is added only to a name that has none: "torre" is sought as torre.bmp,
        // "torre.png" as it stands.
        ruta.Hace_Absoluto(Retorna_Padre()->fichero.c_str());
        if (ruta.Retorna_Extension().Es_Vacia()) ruta.Anyade_Extension("bmp");
        icono = CacheBMP().Busca_Simbolo(ruta);
    }
    if (icono) simbolo_icono_ = simbolo;
    return icono != nullptr;
}

// Looks for a name such as iconGarmin18.ico in the folder of the setting, or beside the program
// when the setting is empty. On false garmin has been released and holds nothing to draw.
bool TBaliza::Carga_Icono_Garmin(TIconIG& garmin) const
{
    DString carpeta = Config_Base().IconsPlay.Valor();
    if (carpeta.Es_Vacia()) carpeta = Retorna_Directorio_Exe();
    DString nombre("iconGarmin");
    nombre << icono_garmin << ".ico";
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre(carpeta.c_str(), nombre.c_str());
    if (fichero.Existe() && garmin.Carga(fichero.c_str())) return true;
    garmin.Libera();
    return false;
}

// s is pixels per metre, so 100 / s is the ground length of 100 pixels. With nivel_zoom 500, s =
// 0.5 gives 200 and the waypoint shows, while s = 0.1 gives 1000 and it hides. A level of 0 or
// less sets no limit, and a scale near zero shows the waypoint without dividing.
bool TBaliza::Visible_Escala(double s) const
{
    return !(nivel_zoom > 0 && !Config_Base().Ignorar_Nivel_Zoom_Marcas && s > 1e-7 && 100 / s > nivel_zoom);
}

// Metres, with 0 for no ring. A stored radius up to 0.1 counts as unset; the default of the
// settings then applies if there is a contenedor, so merely having a container can change what is
// drawn.
double TBaliza::Radio_Dibujo() const
{
    if (!(presentacion & Presenta_Radio)) return 0;
    if (radio > 0.1f) return radio;
    if (contenedor) return Config_Base().Radio_Default_Balizas_Ruta;
    return 0;
}

void TBaliza::Pinta_Baliza(IDCcoord& c, bool con_nombre, bool con_descripcion, int flags, bool completo)
{
    const double s = c.Retorna_Escala();
    if (!Visible_Escala(s)) return;
    const double r = Radio_Dibujo() * s;
    TPointIG p;
    if (!c.Coord_a_Pixel(coord, p)) return;
    // The test uses the ring's circle, not the point, so a waypoint outside the view is still
    // painted when its ring reaches into it. Large font scales skip the test.
    if (c.Circulo_Visible(p, r) || c.escala_fuentes >= 2.1)
        Pinta_En_Punto(c, p, Entero_Acotado(r), con_nombre, con_descripcion, flags, completo);
}

// p and r are in pixels. Later steps paint over earlier ones: red dot (flag 2), mark, label,
// target rings (flag 1), radius ring.
void TBaliza::Pinta_En_Punto(IDCcoord& c, const TPointIG& p, int r, bool con_nombre, bool con_descripcion,
                             int flags, bool completo)
{
    const int u = c.escala_fuentes;
    if (flags & 2) {
        c.SetBrush(ColorIG_Red());
        c.SetPen(ColorIG_Red(), 1, 0);
        c.Circulo(p, Radio_Punto_Rojo);
    }
    // The short form ends here with one pixel, on top of the red dot if that was asked for.
    if (!completo) {
        c.SetPixel(p, ColorIG_Black());
        return;
    }
    c.SetPen(TColorIG(color_texto), 1, 0);
    bool marcado = false;
    if (presentacion & Presenta_Simbolo) {
        // The device icon is tried when simbolo is empty or its image was not found; the cross is
        // the last resort.
        if (!simbolo.Es_Vacia()) marcado = Pinta_Simbolo(c, p);
        if (!marcado) {
            TIconIG garmin;
            if (Carga_Icono_Garmin(garmin)) {
                c.Pinta_Icono(TPointIG(p.x - Medio_Icono_Garmin, p.y - Medio_Icono_Garmin), garmin);
                marcado = true;
            }
        }
    }
    // Without a mark the label is centred on the point.
    int modo = modo_etiqueta;
    if (!marcado) {
        if (presentacion & Presenta_Simbolo)
            c.Pinta_Cruz(p, Medio_Cruz * u);
        else
            modo = Etiqueta_Centrada;
    }
    if (con_nombre || con_descripcion) {
        c.SetFontIG(fuente ? *fuente : Fuente_Etiquetas());
        DString t;
        // Each line is measured by itself because the rectangle must fit the widest. lineas starts
        // at 1, and a line break is added only when t already holds text, so a label without a
        // name does not begin with an empty line.
        int lineas = 1, ancho = 0;
        auto mide = [&](const char* texto) { ancho = std::max(ancho, int(c.GetTextExtent(texto).cx)); };
        if ((presentacion & Presenta_Nombre) && con_nombre) t = nombre;
        if ((presentacion & Presenta_Altitud) && Tiene_Altitud()) {
            if (!t.Es_Vacia()) t << "  ";
            t << Texto_Altitud();
        }
        mide(t.c_str());
        const auto anyade_linea = [&](const DString& texto) {
            if (!t.Es_Vacia()) {
                t << "\r\n";
                lineas++;
            }
            t << texto;
            mide(texto.c_str());
        };
        if (!descripcion.Es_Vacia() && con_descripcion && (presentacion & Presenta_Descripcion))
            anyade_linea(descripcion);
        if (!link.Es_Vacia() && (presentacion & Presenta_Link)) anyade_linea(link);
        if (!t.Es_Vacia()) {
            const TSizeIG tamano{ancho, c.GetTextExtent(t.c_str()).cy * lineas};
            TRect rect = Rect_Etiqueta(modo, tamano, p, Hueco_Etiqueta * u);
            c.SetTextColor(TColorIG(color_texto));
            if (texto_transparente) {
                c.SetBkMode(Fondo_Transparente);
            } else {
                c.SetBkMode(Fondo_Opaco);
                c.SetBkColor(TColorIG(color_fondo));
            }
            c.SetTextAlign(Alinea_Izquierda | Alinea_Arriba);
            c.DrawText(t.c_str(), rect, Texto_Izquierda);
        }
    }
    if (flags & 1) {
        // Alternating black and white circles keep part of the mark in contrast with both light
        // and dark maps.
        c.SetPen(ColorIG_Black(), 1, 0);
        c.Circunferencia(p, 10 * u);
        c.Circunferencia(p, 14 * u);
        c.SetPen(ColorIG_White(), 1, 0);
        c.Circunferencia(p, 12 * u);
        c.Circunferencia(p, 16 * u);
    }
    // r serves here as a first filter; Pinta_Radio works out the radius again in metres and
    // applies its own limit.
    if (r > 1 && Config_Base().Draw_Circle && (presentacion & Presenta_Radio)) Pinta_Radio(c);
}

// Places a text of size t around p with a gap of g. For a 40 x 12 text at (100, 100) and g = 9,
// the right-hand place is (109, 94)-(149, 106) and the upper one (80, 79)-(120, 91). A mode
// without a case goes to the right.
TRect TBaliza::Rect_Etiqueta(int modo, const TSizeIG& t, const TPointIG& p, int g)
{
    if (modo == Etiqueta_Defecto) modo = Config_Base().TextPos;
    int dx = g, dy = -t.cy / 2;
    switch (modo) {
    case Etiqueta_Arriba:
        dx = -t.cx / 2;
        dy = -g - t.cy;
        break;
    case Etiqueta_Abajo:
        dx = -t.cx / 2;
        dy = g;
        break;
    case Etiqueta_Izquierda:
        dx = -g - t.cx;
        break;
    case Etiqueta_Centrada:
        dx = -t.cx / 2;
        break;
    default:
        break;
    }
    return TRect(p.x + dx, p.y + dy, p.x + dx + t.cx, p.y + dy + t.cy);
}

bool TBaliza::Pinta_Simbolo(IDC& c, const TPointIG& p)
{
    if (simbolo.Es_Vacia() || !Carga_Icono()) return false;
    const int ancho = icono->Retorna_Ancho(), alto = icono->Retorna_Alto();
    int w = ancho, h = alto;
    // The size limit applies only with a device icon number: a 32 x 32 symbol is then drawn as 16
    // x 16 before scaling, and a factor of 2 brings it back to 32 x 32.
    if ((w > Lado_Simbolo_Garmin || h > Lado_Simbolo_Garmin) && icono_garmin != 0)
        w = h = Lado_Simbolo_Garmin;
    const double k = Config_Base().Wpt_Icon_Scale * c.escala_fuentes;
    w = Entero_Acotado(w * k);
    h = Entero_Acotado(h * k);
    c.Pinta_DibYMask(Crea_Rect(TPointIG(p.x - w / 2, p.y - h / 2), w, h), TRect(0, 0, ancho, alto), *icono);
    return true;
}

// Returns the number of segments drawn, 0 when there is no ring. The points are laid out in UTM
// metres and converted one by one, so the ring follows the view's projection.
int TBaliza::Pinta_Radio(IDCcoord& c)
{
    TPointIG p;
    if (!c.Coord_a_Pixel(coord, p)) return 0;
    const double radio_m = Radio_Dibujo();
    const double rp = c.Retorna_Escala() * radio_m;
    // Written as a negation so that a radius that is not a number also ends here.
    if (!(rp > 4)) return 0;
    TPuntoUTM centro;
    if (!coord.Get_UTM(centro, -1)) return 0;
    TConfigBase& cfg = Config_Base();
    const int ancho = cfg.Circle_Thinkness;
    c.SetPen(TColorIG(uint32_t(cfg.Circle_Color.Valor())), ancho, 0);
    // About one segment for every two pixels of radius, limited before the conversion to int: a
    // radius of 10 gives 8 segments, 100 gives 50 and 6000 gives 2500.
    const int n = rp * 0.5 < Min_Segmentos_Anillo   ? Min_Segmentos_Anillo
                  : rp * 0.5 > Max_Segmentos_Anillo ? Max_Segmentos_Anillo
                                                    : int(rp * 0.5);
    std::vector<TPointIG> puntos(size_t(n) + 1);
    for (int i = 0; i < n; i++) {
        const double angulo = i * 2 * M_PI / n;
        TPuntoUTM u = centro;
        u.x += radio_m * std::cos(angulo);
        u.y += radio_m * std::sin(angulo);
        TPuntoCoord q;
        // One point that cannot be converted cancels the ring; nothing has been painted yet.
        if (!q.Set_UTM(u) || !c.Coord_a_Pixel(q, puntos[size_t(i)])) return 0;
    }
    // The extra last point repeats the first to close the line.
    puntos[size_t(n)] = puntos[0];
    c.Pinta_Polilinea(puntos.data(), n + 1, nullptr, ancho);
    return n;
}

void TBaliza::Pinta_Fila_Lista(IDC& c, const TPointIG& o, int x_posicion, int x_descripcion)
{
    if (Carga_Icono()) {
        // At four times its size a 16-pixel symbol is 64 wide, which leaves 4 units before the
        // name at 68.
        const int w = icono->Retorna_Ancho(), h = icono->Retorna_Alto();
        c.Pinta_DibYMask(Crea_Rect(o, Aumento_Simbolo_Lista * w, Aumento_Simbolo_Lista * h),
                         TRect(0, 0, w, h), *icono);
    }
    c.TextOut(o.x + 68, o.y, nombre.c_str());
    DString posicion;
    coord.Texto(posicion, false);
    c.TextOut(x_posicion + o.x, o.y, posicion.c_str());
    c.TextOut(x_descripcion + o.x, o.y, descripcion.c_str());
}
