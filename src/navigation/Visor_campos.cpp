/*
 * Turns live values from the viewer into painted tiles and works out where they lie in the panel.
 * Building the panel reads the configured field list, makes and binds a tile for each listed field
 * but one, then runs the first-free-block packing. Refreshing and painting are separate steps: a
 * refresh stores value, text and alarm colours in the tile and says whether a repaint is due, and
 * painting uses that stored state and stamps the time that the next refresh compares with. Some
 * contents are shared by all tiles through static storage, namely the panel frames, the waypoint
 * symbol and the boat picture. A tile must be bound to its field before it is refreshed or
 * painted.
 */
#include "navigation/Visor_campos.h"

#include "app/settings/Config.h"
#include "app/view/Datos_zarvogps.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Nom_fitx.h"
#include "base/Temps.h"
#include "coords/Unidades.h"
#include "data/Campos.h"
#include "data/Catalogo_campos.h"
#include "drawing/Brujula.h"
#include "drawing/Colores_idc.h"
#include "drawing/Dibig_format.h"
#include "drawing/Idc.h"
#include "drawing/Imagen_ig.h"
#include "drawing/Tdibigymask.h"
#include "navigation/Datos_movil_moving_map.h"
#include "navigation/Frame_poliv.h"
#include "navigation/Mapa_satelites.h"
#include "navigation/Thread_pitidos.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

namespace {

constexpr int Campo_Sin_Casilla = 42;
constexpr int Altura_Titulo = 20;
constexpr int Lado_Icono = 16;
constexpr double Pi = std::numbers::pi;

double Ahora_UTC()
{
    TTempsUTC t;
    t.Ahora();
    return t.A_Segundos_1970();
}

// The sine is subtracted because y grows downwards, which keeps angles counter-clockwise on the
// screen. With c at (100, 100), r 50 and t Pi/2 the result is (100, 50), straight above the
// centre.
TPointIG Punto_Angulo(const TPointIG& c, double r, double t)
{
    return TPointIG(int(c.x + r * std::cos(t)), int(c.y - r * std::sin(t)));
}

// The text is measured with the font in force in the context, so the caller has to select the font
// first.
void Texto_Centrado(IDC& dc, const TPointIG& p, const char* texto)
{
    const TSizeIG s = dc.GetTextExtent(texto);
    dc.TextOut(p.x - s.cx / 2, p.y - s.cy / 2, texto);
}

// Kept inside a function so that the map is built at the first call and exists even for a
// registration made during static initialisation.
std::map<int, TCreaFramePoliv>& Creadores_Frames()
{
    static std::map<int, TCreaFramePoliv> creadores;
    return creadores;
}

// Fields whose tile is three times the designed height.
bool Campo_Alto(int id)
{
    static const int altos[] = {47, 66, 67, 87, 313, 314, 2606};
    return std::find(std::begin(altos), std::end(altos), id) != std::end(altos);
}

DString Clave(int id)
{
    DString k;
    k << id;
    return k;
}

} // namespace

// Replaces an earlier creator of the same id, but a frame that Frame_Campo has already built stays
// in its cache and is not made again.
void Instala_Frame_Campo(int id, TCreaFramePoliv crea)
{
    Creadores_Frames()[id] = std::move(crea);
}

// Builds a frame at the first request for its id and keeps it, so tiles of the same field share
// one frame, owned by the static map. The viewer is handed over only at that moment. With no
// creator installed the slot stays null, and a later call tries again.
TFramePoliv* Frame_Campo(int id, TDatos_ZarvoGPS* visor)
{
    static std::map<int, std::unique_ptr<TFramePoliv>> frames;
    std::unique_ptr<TFramePoliv>& f = frames[id];
    if (!f) {
        const auto c = Creadores_Frames().find(id);
        if (c == Creadores_Frames().end() || !c->second) return nullptr;
        f = c->second();
        if (f) f->Pon_Datos(visor);
    }
    return f.get();
}

// --- Dials ---

double TRelojAnalogico::Angulo(double valor) const
{
    // Interpolates linearly, starting from the angle of the maximum. On the first speed scale (0
    // to 50, 250 degrees down to 0, sense -1) the value 25 gives 0 + (-25) * 250 * -1 / 50 = 125
    // degrees. Values beyond the scale are not clamped, so the needle runs on past its end. Maximo
    // must differ from Minimo, since their difference is the divisor.
    return Angulo_Maximo + (valor - Maximo) * (Angulo_A - Angulo_Maximo) * Sentido / (Maximo - Minimo);
}

void TRelojAnalogico::Pinta(IDC& dc, const TRect& r, double valor) const
{
    const int lado = std::min(r.Width(), r.Height());
    const TPointIG c(r.left + r.Width() / 2, r.top + r.Height() / 2);
    const int radio = lado / 2;
    dc.SetBkMode(Fondo_Transparente);
    dc.SetFont(Fuente, Tamanyo, 0, 0, 0, 400);
    DString etiqueta;
    // The test for a positive step keeps a dial without ticks from looping forever.
    for (double v = Minimo; Paso_Mayor > 0 && v <= Maximo; v += Paso_Mayor) {
        const TPointIG interior = Punto_Angulo(c, radio - 20, Angulo(v));
        dc.Linea(Punto_Angulo(c, radio, Angulo(v)), interior);
        etiqueta.Formatea("%.*f", Decimales, v);
        Texto_Centrado(dc, interior, etiqueta.c_str());
    }
    for (double v = Minimo; Paso_Menor > 0 && v <= Maximo; v += Paso_Menor)
        dc.Linea(Punto_Angulo(c, radio, Angulo(v)), Punto_Angulo(c, radio - 6, Angulo(v)));
    // Set after the ticks, which are therefore drawn with the caller's pen (black, 1 pixel wide,
    // when a tile paints the dial).
    dc.SetPen(ColorIG_Black(), 2, 0);
    dc.Circunferencia(c, radio);
    const TColorIG aguja = !Color_Signo ? ColorIG_Black() : valor >= 0 ? ColorIG_Blue() : ColorIG_Red();
    dc.SetPen(aguja, 3, 0);
    dc.SetBrush(aguja);
    const double a = Angulo(valor);
    dc.Pinta_Flecha(Punto_Angulo(c, radio / 4.0, a), Punto_Angulo(c, radio, a), 15, 0, true, false, 0, 0.25);
    // The value at the centre of the rectangle, not of the square.
    dc.SetFont("Arial", 28, 0, 0, 0, 700);
    dc.SetTextColor(ColorIG_Black());
    etiqueta.Formatea("%.1f", valor);
    Texto_Centrado(dc, TPointIG(r.left + r.Width() / 2, r.top + r.Height() / 2), etiqueta.c_str());
}

bool Tiene_Reloj(int id)
{
    return id == 21 || id == 22 || id == 62;
}

// The dial is reset first, so for an unknown field it comes back with equal limits. Such a dial
// must not be painted, because Angulo would divide by zero; callers have to check the result.
bool Reloj_Campo(int id, double valor, TRelojAnalogico& r)
{
    r = TRelojAnalogico();
    switch (id) {
    case 21: {
        // Three scales by the speed; one that is not a number takes the first.
        const int fila = !(valor >= 50) ? 0 : valor < 140 ? 1 : 2;
        // Columns are the maximum, the labelled step and the small step. A speed of 50 already
        // takes the second row (0 to 140, a label every 14) and 140 takes the third.
        static const double escalas[3][3] = {{50, 5, 1}, {140, 14, 3.5}, {220, 27.5, 6.875}};
        const double* e = escalas[fila];
        r = {0, e[0], e[1], e[2], 250 * Pi / 180, 0, -1, false, 0, "Arial", 20};
        return true;
    }
    // The course runs clockwise with 0 at the top: 90 gives 90 + (-270) * (-360) / 360 = 360
    // degrees, which points right.
    case 22: r = {0, 360, 45, 3, -270 * Pi / 180, Pi / 2, 1, true, 1, "Arial", 12}; return true;
    case 62: r = {-5, 5, 1, 0.2, 345 * Pi / 180, 15 * Pi / 180, -1, true, 0, "Arial", 20}; return true;
    default: return false;
    }
}

// --- Grid layout ---

void Coloca_Campos(int ancho, int alto, std::vector<TRect>& campos)
{
    // The cell starts as the whole panel and shrinks to the smallest tile width and height, taken
    // separately, so they may come from different tiles.
    int d = ancho, c = alto;
    for (const TRect& r : campos) {
        d = std::min(d, r.Width());
        c = std::min(c, r.Height());
    }
    // An empty panel or a tile without size would make the divisions below fail; the rectangles
    // are then left as they came.
    if (d <= 0 || c <= 0) return;
    int cols = ancho / d, filas = alto / c;
    long necesarias = 0;
    for (const TRect& r : campos) necesarias += long(r.Width()) * r.Height() / (long(c) * d);
    // When the cells are too few, one column or one row is added, on the side with more pixels
    // left over. A 500 by 300 panel with 160 by 57 tiles has 3 by 5 cells and leftovers of 20 and
    // 15, so a sixteenth tile brings a fourth column, which reaches beyond the panel's edge. The
    // grid grows by just this one step.
    if (long(cols) * filas < necesarias) {
        if (alto % c < ancho % d) ++cols;
        else ++filas;
    }
    std::vector<bool> ocupada(size_t(cols) * size_t(filas), false);
    // Takes row, column, height and width in cells. The bounds are tested first, as the occupancy
    // vector is indexed without a check.
    auto libre = [&](int j, int k, int f, int e) {
        if (j + f > filas || k + e > cols) return false;
        for (int y = j; y < j + f; ++y)
            for (int x = k; x < k + e; ++x)
                if (ocupada[size_t(y) * size_t(cols) + size_t(x)]) return false;
        return true;
    };
    // The search restarts at the top left for each tile, so a small tile can fill a gap left by an
    // earlier wide one. In 3 columns, tiles of 2, 2 and 1 cells land in row 0, row 1 and the last
    // cell of row 0.
    for (TRect& r : campos) {
        const int e = r.Width() / d, f = r.Height() / c;
        bool colocado = false;
        for (int j = 0; j < filas && !colocado; ++j)
            for (int k = 0; k < cols && !colocado; ++k) {
                if (!libre(j, k, f, e)) continue;
                for (int y = j; y < j + f; ++y)
                    for (int x = k; x < k + e; ++x) ocupada[size_t(y) * size_t(cols) + size_t(x)] = true;
                const int w = r.Width(), h = r.Height();
                // Only the position snaps to the grid; the tile keeps its size in pixels.
                r = TRect(d * k, c * j, d * k + w, c * j + h);
                colocado = true;
            }
    }
}

// --- A tile ---

TVisorCampo::TVisorCampo(const TRelojCampos& reloj) : reloj_(reloj ? reloj : TRelojCampos(Ahora_UTC))
{
    Colores_Normales();
    // The lambda holds this tile's address, so the tile must stay where it was made; the panel
    // keeps tiles behind unique_ptr for its vector to grow freely. Visor is read at the time of
    // the call, and without a viewer the value is left untouched.
    Consulta = [this](int id, TValCampo& v) {
        if (Visor) Visor->Retorna_Val_Campo_Global(id, &v, false, true);
    };
    Suena = [](const DString& fichero) { Sonidos().Reproduce_Sonido(fichero, false); };
}

TVisorCampo::~TVisorCampo() = default;

void TVisorCampo::Colores_Normales()
{
    const bool noche = Config_Base().Vision_Nocturna.Valor();
    Color_Fondo = noche ? ColorIG_Black() : ColorIG_White();
    Color_Texto = noche ? ColorIG_White() : ColorIG_Black();
}

// Expects a newly made tile, because the tall fields multiply the current height. The alarm is
// loaded before the refresh, which already checks it, and a replacement for Consulta has to be in
// place before this call.
void TVisorCampo::Inicializa(TDatos_ZarvoGPS* visor, int id)
{
    Visor = visor;
    Id = id;
    Retorna_Nombre_Campo(id, Nombre_Campo);
    Alarma.Carga(id);
    Actualiza();
    Ancho = id == 603 || id == 604 || id == 49 ? 320 : 160;
    if (id == 49 || Campo_Alto(id)) Alto *= 3;
    DString modo;
    if (Tiene_Reloj(id) && Config_Base().Lee_Valor(modo, "ViewMode", Clave(id).c_str()) && modo.A_Entero() == 1) {
        Alto = 3 * Altura_Base;
        Modo = 1;
    }
}

// Changes the tile's own height but not its rectangle in the panel, so TVisorCampos::Coloca has to
// run afterwards to make room. Any mode other than 1 is stored as 0.
bool TVisorCampo::Pon_Modo(int modo)
{
    if (modo == 1 && !Tiene_Reloj(Id)) return false;
    Modo = modo;
    // The menu's dial is four times the designed height; the stored one three times.
    Alto = modo == 1 ? 4 * Altura_Base : Altura_Base;
    Config_Base().Escribe_Valor("ViewMode", Clave(Id).c_str(), modo == 1 ? "1" : "0");
    return true;
}

// The result is that of the refresh, so false can also mean that the value was reset but the tile
// was painted less than a second ago. Without a fleet nothing is reset, yet the refresh still
// runs.
bool TVisorCampo::Reinicia_Valor()
{
    if (!Tiene_Reinicio(Id)) return false;
    if (TInterfazFlota* flota = Visor ? Visor->Flota.get() : nullptr) {
        if (Id == 64) flota->Reinicia_Odometro();
        else flota->Reinicia_Distancia();
    }
    return Actualiza();
}

// The value and the alarm are renewed even when the result is false; only the repaint is held
// back. A tile painted at 100.0 returns false at 100.6 and true at 101.1. Fields 66 and 67 refresh
// their shared frame instead and have no alarm check here.
bool TVisorCampo::Actualiza()
{
    if (Id == 66 || Id == 67) {
        if (TFramePoliv* f = Frame_Campo(Id, Visor)) f->Actualiza();
    } else {
        TValCampo v;
        Texto_Valor = "";
        Consulta(Id, v);
        Texto_Valor = v.texto;
        Valor = v.valor;
        // The alarm is compared in the base unit, so its limit does not depend on the unit the
        // user has chosen for display.
        Valor_Base = TUnidades::Convierte_de_Usuario(Valor, Retorna_Tipo_Unidad_Campo(Id));
        Comprueba_Alarma();
    }
    return Id == 0 || Id == 18 || reloj_() - Ultimo_Pintado > 1.0;
}

void TVisorCampo::Comprueba_Alarma()
{
    en_alarma_ = Alarma.Salta(Valor_Base);
    if (!en_alarma_) {
        // Set again at each refresh without an alarm, which ends the red state and also picks up a
        // change of the night vision setting.
        Colores_Normales();
        return;
    }
    Color_Fondo = ColorIG_Red();
    Color_Texto = ColorIG_White();
    // Handed over at every refresh while the value stays beyond the limit.
    if (Alarma.Sonido_Activo && Suena) Suena(Alarma.Fichero_Sonido);
}

// Null without a viewer or fleet, when the followed index is out of range, or when the mobile is
// of another type; callers have to test for it.
TDatosMovilMovingMap* TVisorCampo::Movil_Actual() const
{
    if (!Visor || !Visor->Flota) return nullptr;
    TInterfazFlota& flota = *Visor->Flota;
    const int i = flota.Movil_Seguido();
    return i >= 0 && i < flota.Num_Moviles() ? dynamic_cast<TDatosMovilMovingMap*>(flota.Movil(i)) : nullptr;
}

void TVisorCampo::Pinta(IDC& dc)
{
    const int w = Ancho, h = Alto;
    dc.SetPen(ColorIG_Black(), 1, 0);
    dc.SetBrush(Color_RGB(230, 230, 230));
    dc.Rectangle(TRect(0, 0, w - 1, Altura_Titulo));
    dc.SetFont("Arial", 18, 0, 0, 0, 700);
    dc.SetBkMode(Fondo_Opaco);
    dc.SetBkColor(Color_RGB(230, 230, 230));
    dc.SetTextColor(ColorIG_Black());
    // Leaves room for the icon (2 + 16 + 2 = 20 pixels); the icon itself is not drawn here.
    dc.TextOut(Con_Icono ? 2 + Lado_Icono + 2 : 2, 2, Nombre_Campo.c_str());
    // Starts one pixel above the end of the title, so that both rectangles share a border line.
    const TRect v(0, Altura_Titulo - 1, w - 1, h - 1);
    dc.SetBrush(Color_Fondo);
    dc.Rectangle(v);
    dc.SetBkColor(Color_Fondo);
    dc.SetTextColor(Color_Texto);
    Pinta_Contenido(dc, v);
    Ultimo_Pintado = reloj_();
}

// Relies on the colours and pen that Pinta has just set. Fields with a case of their own that
// returns never reach the dial or the digital text below.
void TVisorCampo::Pinta_Contenido(IDC& dc, const TRect& v)
{
    switch (Id) {
    case 0:
    case 19: {
        // The two halves of the position on two lines.
        DString texto = Texto_Valor;
        if (const char* tab = std::strchr(texto.c_str(), '\t')) texto[int(tab - texto.c_str())] = '\n';
        TRect r(v.left + 2, v.top + 1, v.right + 2, v.bottom + 1);
        dc.DrawText(texto.c_str(), r, Texto_Izquierda);
        return;
    }
    case 47:
        if (TDatosMovilMovingMap* m = Movil_Actual()) {
            if (!brujula_) brujula_ = std::make_unique<TBrujula>();
            brujula_->Dibuja(dc, m->Rumbo_Actual(), TRect(v.left + 2, v.top + 2, v.right - 2, v.bottom - 2));
        }
        return;
    case 66:
    case 67:
        if (TFramePoliv* f = Frame_Campo(Id, Visor)) f->Pinta(dc, v);
        return;
    case 87: Pinta_Foto(dc, v); return;
    case 313: Pinta_Flecha_Objetivo(dc, v); return;
    case 2606: Pinta_Viento_Barco(dc, v); return;
    case 49:
        // The satellite sentences of the value, read as a receiving GPS with a fix.
        if (!satelites_) satelites_ = std::make_unique<TMapaSatelites>();
        satelites_->Lee_Sentencias(Texto_Valor.c_str(), true, true);
        satelites_->Pinta(dc, TRect(v.left + 1, v.top + 1, v.right - 1, v.bottom - 1));
        return;
    case 314: Pinta_Simbolo_Objetivo(dc, v); return;
    case 48: return;
    default: break;
    }
    TRelojAnalogico reloj;
    // In dial mode a field without a dial leaves its value area blank instead of falling back to
    // text.
    if (Modo == 1) {
        if (Reloj_Campo(Id, Valor, reloj)) reloj.Pinta(dc, v, Valor);
        return;
    }
    dc.SetFont("Arial", 28, 0, 0, 0, 700);
    dc.TextOut(v.left + 2, v.top + 2, Texto_Valor.c_str());
}

void TVisorCampo::Pinta_Flecha_Objetivo(IDC& dc, const TRect& v)
{
    TDatosMovilMovingMap* m = Movil_Actual();
    if (!m || !m->Objetivo_Actual()) return;
    const TPointIG c(v.left + v.Width() / 2, v.top + v.Height() / 2);
    // Half the arrow's length, 5/12 of the shorter side, so the whole arrow spans 5/6 of it. For
    // the value 90 the angle is 180 degrees, dx is negative and dy 0, which puts the second point
    // to the right of the centre.
    const double l = std::min(v.Width(), v.Height()) * 0.4166666666666667;
    const double a = (Valor + 90) * Pi / 180;
    const int dx = int(l * std::cos(a)), dy = int(l * std::sin(a));
    dc.SetPen(Color_Texto, 2, 0);
    dc.SetBrush(Color_Texto);
    // 0 points up, 90 to the right.
    dc.Pinta_Flecha(TPointIG(c.x + dx, c.y + dy), TPointIG(c.x - dx, c.y - dy), 20, 0, true, false, 0, 0.25);
}

namespace {

// The next waypoint's symbol picture, one for every tile of field 314: loaded again
// only when the file changes.
struct TDatosSigSymbolo {
    DString fichero;
    TDibIGformat imagen;
    bool cargada = false;
};

// A picture stretched over the rectangle.
void Estira(IDC& dc, const TDibIGformat& imagen, const TRect& v)
{
    dc.SetStretchMode(true);
    dc.Pinta_Dib(v, TRect(0, 0, imagen.Retorna_Ancho(), imagen.Retorna_Alto()), imagen, Blit_Copia);
}

} // namespace

void TVisorCampo::Pinta_Simbolo_Objetivo(IDC& dc, const TRect& v)
{
    if (Texto_Valor.Es_Vacia()) return;
    static TDatosSigSymbolo simbolo;
    if (simbolo.fichero.Es_Vacia() || Compara_Sin_Mayusculas(simbolo.fichero.c_str(), Texto_Valor.c_str()) != 0) {
        // The name is stored before the file is opened, so a picture that fails to load is not
        // tried again at each paint, only once another name comes.
        simbolo.fichero = Texto_Valor;
        DString error;
        simbolo.cargada = simbolo.imagen.Abre(Texto_Valor.c_str(), error);
    }
    if (simbolo.cargada) Estira(dc, simbolo.imagen, v);
}

void TVisorCampo::Pinta_Viento_Barco(IDC& dc, const TRect& v)
{
    // The boat under the wind lines, read once from the program folder.
    static TDibIGformat barco;
    // A failed load is remembered as well: the wind lines and texts are then drawn without the
    // boat for the rest of the run.
    static const bool hay_barco = [] {
        TStringNomFitx programa("x");
        programa.Pon_Dir_Programa();
        DString nombre(programa.Directorio()), error;
        nombre << "/symbols/internal/boat_wind.bmp";
        return barco.Abre(nombre.c_str(), error);
    }();
    if (hay_barco) Estira(dc, barco, v);
    // These four values are asked for while painting, apart from the tile's own refresh, so no
    // alarm is checked for them here.
    TValCampo real, aparente, dir_real, dir_aparente;
    Consulta(68, real);
    Consulta(2604, aparente);
    Consulta(2611, dir_real);
    Consulta(2610, dir_aparente);
    const int cx = (v.left + v.right) / 2;
    dc.TextOut(cx - 20, v.bottom - 40, real.texto.c_str());
    dc.TextOut(cx - 20, v.bottom - 20, aparente.texto.c_str());
    // Wind directions from the bow (up), clockwise.
    const TPointIG c(cx, (v.top + v.bottom) / 2);
    auto linea = [&](double b, TColorIG color) {
        dc.SetPen(color, 3, 0);
        // Pi/2 - b turns a clockwise angle from the top into the counter-clockwise one from the
        // right that Punto_Angulo takes. A wind at Pi/2 gives 0, a line from 20 to 50 pixels right
        // of the centre.
        dc.Linea(Punto_Angulo(c, 20, Pi / 2 - b), Punto_Angulo(c, 50, Pi / 2 - b));
    };
    // The directions come in the user's unit of angles; the drawing needs radians.
    auto radianes = [](int id, const TValCampo& d) {
        return TUnidades::Convierte_de_Usuario(d.valor, Retorna_Tipo_Unidad_Campo(id));
    };
    linea(radianes(2611, dir_real), ColorIG_Cyan());
    linea(radianes(2610, dir_aparente), ColorIG_Blue());
}

void TVisorCampo::Pinta_Foto(IDC& dc, const TRect& v)
{
    TDatosMovilMovingMap* m = Movil_Actual();
    if (!m || !m->Foto) return;
    TDibIGyMask& foto = *m->Foto;
    const int fw = foto.Retorna_Ancho(), fh = foto.Retorna_Alto();
    if (fw < 10 || fh < 1 || v.Width() < 10) return;
    // Scaled to fit with its proportions kept, centred.
    const double escala = std::min(double(v.Width()) / fw, double(v.Height()) / fh);
    const int w = int(fw * escala), h = int(fh * escala);
    const int x = v.left + (v.Width() - w) / 2, y = v.top + (v.Height() - h) / 2;
    dc.SetStretchMode(true);
    dc.Pinta_DibYMask(TRect(x, y, x + w, y + h), TRect(0, 0, fw, fh), foto);
}

// --- The panel ---

TColorIG Color_Fondo_Panel()
{
    return Config_Base().Vision_Nocturna.Valor() ? ColorIG_Black() : ColorIG_BtnFace();
}

// Reloj is declared before Ultimo_Tick and so is ready when it is called here. Starting from the
// current time makes the first timer refresh wait its full 4 seconds. Whoever replaces Reloj
// should set Ultimo_Tick from the new clock too, and do so before Inicializa, because tiles keep
// their own copy.
TVisorCampos::TVisorCampos() : Reloj(Ahora_UTC), Ultimo_Tick(Reloj()) {}

void TVisorCampos::Inicializa(TDatos_ZarvoGPS* visor, int ancho, int alto)
{
    Visor = visor;
    Campos.clear();
    TCampos lista;
    if (ConfigGPS) lista.Lee_Texto(ConfigGPS->Campos_Status_MovingMap2.Valor().c_str());
    for (int i = 0; i < lista.Num(); ++i) {
        const int id = lista[i].id;
        if (id == Campo_Sin_Casilla) continue;
        TCasilla c;
        c.campo = std::make_unique<TVisorCampo>(Reloj);
        // Has to come before the binding, which already asks for the value through Consulta.
        if (Prepara_Campo) Prepara_Campo(*c.campo);
        c.campo->Inicializa(visor, id);
        Campos.push_back(std::move(c));
    }
    Coloca(ancho, alto);
}

void TVisorCampos::Coloca(int ancho, int alto)
{
    std::vector<TRect> r;
    for (TCasilla& c : Campos) {
        const TRect& a = c.rect;
        // The size is taken from the tile, not from the old rectangle, so a changed display mode
        // counts. The old corner is kept for a tile that finds no place.
        r.emplace_back(a.left, a.top, a.left + c.campo->Ancho, a.top + c.campo->Alto);
    }
    Coloca_Campos(ancho, alto, r);
    for (size_t i = 0; i < Campos.size(); ++i) Campos[i].rect = r[i];
}

std::vector<int> TVisorCampos::Actualiza()
{
    std::vector<int> repintar;
    for (size_t i = 0; i < Campos.size(); ++i)
        if (Campos[i].campo->Actualiza()) repintar.push_back(int(i));
    return repintar;
}

bool TVisorCampos::Tick(std::vector<int>& repintar)
{
    if (!Visor) return false;
    const double ahora = Reloj();
    if (ahora - Ultimo_Tick <= 4.0) return false;
    repintar = Actualiza();
    // Uses the time read before the refresh, so a slow refresh does not lengthen the interval.
    Ultimo_Tick = ahora;
    return true;
}

void TVisorCampos::Pinta(IDC& dc, int ancho, int alto)
{
    dc.SetPen(Color_Fondo_Panel(), 1, 0);
    dc.SetBrush(Color_Fondo_Panel());
    dc.Rectangle(TRect(0, 0, ancho, alto));
    for (TCasilla& c : Campos) {
        // Each tile draws from its own origin into an image of its size.
        TImagenIG imagen;
        // A tile whose image cannot be created is left out, and the others are still painted.
        if (!imagen.Crea(c.campo->Ancho, c.campo->Alto, -1)) continue;
        IDCdir casilla;
        casilla.ancho = c.campo->Ancho;
        casilla.alto = c.campo->Alto;
        casilla.SetHDC(imagen.Retorna_HDC());
        // This also stamps the tile's last paint time, so taking a picture of the panel can put
        // off its next due repaint by up to a second.
        c.campo->Pinta(casilla);
        // The context lets go of the image before the image is copied to the panel and destroyed.
        casilla.SetHDC(nullptr);
        dc.Pinta_Imagen(imagen, c.rect);
    }
}
