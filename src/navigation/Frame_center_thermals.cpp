/*
 * Shows how the climb varies around the circle flown in a thermal, as a ring of 22.5 degree
 * sectors. Each update turns the mobile's course and turn direction into a place on the ring,
 * stores the climb there and then picks the best and worst sectors. Painting only reads these
 * stored values, so an update has to come first for the picture to be current. Leaving the turn or
 * reversing it empties the ring.
 */
#include "navigation/Frame_center_thermals.h"

#include "base/Vector_comandas.h"
#include "app/view/Datos_zarvogps.h"
#include "base/Nom_fitx.h"
#include "data/Campos.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc.h"
#include "drawing/Idc_coord.h"
#include "navigation/Control_flota.h"
#include "navigation/Datos_movil_moving_map.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Dos_Pi = 2 * M_PI;
constexpr double Sector = 22.5 * M_PI / 180;

// Folds an angle into 0 to 2 pi with both ends included: exactly 2 pi stays as it is, which the
// sector index has to allow for.
double En_Circulo(double a)
{
    while (a > Dos_Pi) a -= Dos_Pi;
    while (a < 0) a += Dos_Pi;
    return a;
}

// Folds a difference of angles to the shorter way round: from 6.2 to 0.1 the raw -6.1 becomes
// about +0.18.
double En_Semicirculo(double a)
{
    while (a > M_PI) a -= Dos_Pi;
    while (a < -M_PI) a += Dos_Pi;
    return a;
}

// Null without a document, or when its fleet object is not a TControlFlota.
TControlFlota::TMovilPtr Movil_Actual(TDatos_ZarvoGPS* documento)
{
    auto* flota = documento ? dynamic_cast<TControlFlota*>(documento->Flota.get()) : nullptr;
    return flota ? flota->Movil_Navegacion() : nullptr;
}

// Angles run anticlockwise from east. Screen y grows downwards, so the sine is subtracted: pi/2
// gives the point r pixels above the centre.
TPointIG P(const TPointIG& c, double t, double r)
{
    return TPointIG(int(c.x + r * std::cos(t)), int(c.y - r * std::sin(t)));
}

DString Decimal_1(double v, bool signo)
{
    // Zero and negative values get no plus sign; the test precedes the rounding, so 0.04 shows as
    // "+0.0".
    DString t;
    t.Formatea(signo && v > 0 ? "+%.1f" : "%.1f", v);
    return t;
}

} // namespace

TFrameCenterThermals::TFrameCenterThermals()
{
    escala_.Inicia_Termicas();
    escala_.Pon_Rango(-3, 3);
}

TFrameCenterThermals::~TFrameCenterThermals() = default;

void TFrameCenterThermals::Actualiza()
{
    const auto movil = Movil_Actual(documento_);
    hay_movil_ = movil != nullptr;
    // Past this point documento_ cannot be null, because a mobile is found only through a
    // document.
    if (!movil) return;
    TMuestra m;
    m.hay_movil = true;
    const TEstadoMovil e = movil->Estado_Copia();
    m.rumbo = e.Rumbo;
    m.sentido = e.Sentido_Giro;
    TValCampo v;
    // One field supplies both the number stored in the sector and the text shown; if it has no
    // value, the sample keeps its defaults.
    if (documento_->Retorna_Val_Campo_Global(62, &v, 0, 1)) {
        m.subida = v.valor;
        m.texto_vario = v.texto;
    }
    TValCampo a;
    if (documento_->Retorna_Val_Campo_Global(41, &a, 0, 1)) m.texto_altura = a.texto;
    Actualiza(m);
}

void TFrameCenterThermals::Actualiza(const TMuestra& m)
{
    hay_movil_ = m.hay_movil;
    if (!m.hay_movil) return;
    const double anterior = Angulo;
    rumbo_ = m.rumbo;
    // Turns a compass course, clockwise from north, into the ring's angle: north (0) becomes pi/2,
    // the top, and east (pi/2) becomes 0, the right.
    const double d = M_PI / 2 - m.rumbo;
    bool borrar = false;
    if (m.sentido != 0) {
        Rectas = 0;
        // Also true on the first turning sample after straight flight, so a new thermal starts
        // with an empty ring.
        borrar = m.sentido != Signo_Giro;
        Signo_Giro = m.sentido;
    } else if (++Rectas >= 6) {
        // Short straight moments inside a thermal do not end it.
        Signo_Giro = 0;
        borrar = true;
    }
    // The object sits a quarter turn to the side of its course, with the thermal's centre on the
    // other side. Flying north with a positive sign gives pi/2 - pi/2 = 0, the right edge of the
    // ring, as in a left-hand circle.
    Angulo = En_Circulo(d + (Signo_Giro < 0 ? M_PI / 2 : Signo_Giro > 0 ? -M_PI / 2 : 0));
    Texto_Vario = m.texto_vario;
    Texto_Altura = m.texto_altura;
    // The folded difference makes a step across angle 0 count as a small turn instead of almost a
    // full one.
    Giro_Acumulado += En_Semicirculo(Angulo - anterior);
    if (borrar) Sectores.fill(TDatoSectorCirculo{});
    if (Signo_Giro == 0) return;
    // The constant is 1 / (2 pi), so the angle becomes a fraction of the circle: with sixteen
    // sectors, pi/2 falls in sector 4. An angle of exactly 2 pi gives an index one past the end,
    // which the next line rejects.
    const int k = int(Angulo * Num_Sectores * 0.15915494309189535);
    if (k < 0 || k >= Num_Sectores) return;
    Sectores[size_t(k)] = {m.subida, Angulo, Giro_Acumulado};
    // Sectors not sampled during the last full turn take the current climb.
    for (int h = 0, i = (k + Num_Sectores - 1) % Num_Sectores; i != k; h--, i = (i + Num_Sectores - 1) % Num_Sectores) {
        TDatoSectorCirculo& s = Sectores[size_t(i)];
        if (Giro_Acumulado - Dos_Pi > s.Marca) {
            s.Subida = m.subida;
            s.Marca = Giro_Acumulado - h * Sector;
        }
    }
    // The first sector seeds both extremes, so nothing remains from the previous sample; on a tie
    // the lower index wins.
    for (int i = 0; i < Num_Sectores; i++) {
        const TDatoSectorCirculo& s = Sectores[size_t(i)];
        if (i == 0 || s.Subida > Mejor_Subida) Mejor_Subida = s.Subida, Mejor_Angulo = s.Angulo;
        if (i == 0 || s.Subida < Peor_Subida) Peor_Subida = s.Subida, Peor_Angulo = s.Angulo;
    }
}

// Both pictures load into locals and reach the members only together, so a failure never leaves a
// single one behind and the next paint can try again.
bool TFrameCenterThermals::Carga_Dibujos()
{
    if (izquierda_ && derecha_) return true;
    auto izquierda = std::make_unique<TDibIGyMask>(), derecha = std::make_unique<TDibIGyMask>();
    TStringNomFitx programa("x");
    programa.Pon_Dir_Programa();
    const DString carpeta(programa.Directorio());
    DString error;
    if (!izquierda->Lee_Fichero((carpeta + "/left.bmp").c_str(), error) ||
        !derecha->Lee_Fichero((carpeta + "/right.bmp").c_str(), error))
        return false;
    // The top left pixel of the left picture gives the transparent colour for both, so the right
    // one must have the same background.
    const TColorIG clave = izquierda->Imagen_Sin_Girar().Retorna_Pixel(0, 0);
    for (TDibIGyMask* d : {izquierda.get(), derecha.get()}) {
        d->color_transparente = clave;
        d->Calcula_Mascara();
    }
    izquierda_ = std::move(izquierda);
    derecha_ = std::move(derecha);
    return true;
}

void TFrameCenterThermals::Pinta(IDC& dc, const TRect& r)
{
    const int W = r.right - r.left, H = r.bottom - r.top;
    TRect circulo = r, texto = r;
    // A wide area gives its left 40 percent to the texts: 500 by 300 leaves a circle area of 300
    // by 300. Otherwise the texts take a strip 30 pixels high at the top.
    if (W > H) {
        circulo.left = texto.right = r.left + int(0.4 * W);
    } else {
        circulo.top = texto.bottom = r.top + 30;
    }
    Pinta_Circulo(dc, circulo);
    const TColorIG gris = Color_RGB(200, 200, 200);
    dc.SetPen(gris, 1, Linea_Solida);
    dc.SetBrush(gris);
    dc.Rectangle(texto);
    dc.SetFont("Arial", 20, 0, 0, 0, 700);
    dc.SetTextColor(ColorIG_Black());
    dc.SetBkMode(Fondo_Transparente);
    const int x = texto.left + 5, y = texto.top + 10;
    dc.TextOut(x, y, Texto_Vario.c_str());
    if (W > H)
        dc.TextOut(x, y + 30, Texto_Altura.c_str());
    else
        dc.TextOut(x + 200, y, Texto_Altura.c_str());
}

void TFrameCenterThermals::Pinta_Circulo(IDC& dc, const TRect& area)
{
    const TColorIG claro = Color_RGB(230, 230, 230);
    dc.SetPen(claro, 1, Linea_Solida);
    dc.SetBrush(claro);
    dc.Rectangle(area);
    const int lado = std::min(area.right - area.left, area.bottom - area.top);
    const TPointIG C((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    // An area 100 pixels across gives an outer radius of 48, an inner one of 38 and compass
    // letters 21 from the centre. Tiny areas give no positive radius and show only the background.
    const int R = lado / 2 - 2, R_in = int(0.8 * R), q = int(0.45 * R);
    if (R <= 0) return;
    dc.Set_Fuente_Estandar(2);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetTextColor(ColorIG_Black());
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    const TSizeIG w = dc.GetTextExtent("W");
    const int b = int(0.4 * w.cx), t = w.cy;
    dc.TextOut(C.x - b, C.y - t / 2 - q, "N");
    dc.TextOut(C.x - b, C.y + q - t / 2, "S");
    dc.TextOut(C.x + q - b, C.y - t / 2, "E");
    dc.TextOut(C.x - b - q, C.y - t / 2, "W");
    // The turn picture, while turning; a failed load is tried again next time.
    if (hay_movil_ && Signo_Giro != 0 && Carga_Dibujos()) {
        TDibIGyMask& d = Signo_Giro > 0 ? *izquierda_ : *derecha_;
        // The left picture's size sets the target rectangle for both, so the two turns cover the
        // same space.
        const int aw = izquierda_->Retorna_Ancho(), ah = izquierda_->Retorna_Alto();
        dc.Pinta_DibYMask(TRect(C.x - aw / 2, C.y - ah / 2, C.x - aw / 2 + aw, C.y - ah / 2 + ah),
                          TRect(0, 0, d.Retorna_Ancho(), d.Retorna_Alto()), d);
    }
    for (int i = 0; i < Num_Sectores; i++) {
        const double a0 = i * Sector, a1 = (i + 1) * Sector;
        const TPointIG p[4] = {P(C, a0, R), P(C, a1, R), P(C, a1, R_in), P(C, a0, R_in)};
        TColorIG color = escala_.Retorna_Color(Sectores[size_t(i)].Subida);
        dc.SetPen(color, 1, Linea_Solida);
        dc.SetBrush(color);
        dc.Polygon(p, 4);
    }
    dc.SetFont("Arial", 12, 0, 0, 0, 400);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetTextColor(ColorIG_Black());
    const double rl = int(0.95 * R_in);
    auto etiqueta = [&](double angulo, double subida, bool signo) {
        // A negative angle marks an extreme without a place on the ring, which gets no label.
        if (angulo < 0) return;
        dc.TextOut(int(C.x + rl * std::cos(angulo) - 6), int(C.y - rl * std::sin(angulo) - 6),
                   Decimal_1(subida, signo).c_str());
    };
    etiqueta(Mejor_Angulo, Mejor_Subida, true);
    etiqueta(Peor_Angulo, Peor_Subida, false);
    // While turning, the object is drawn inside the ring at its own angle; in straight flight it
    // stays at the centre and the line has no length.
    const TPointIG Q = Signo_Giro == 0 ? C : P(C, Angulo, int(0.7 * R));
    dc.SetPen(ColorIG_Black(), 1, Linea_Solida);
    dc.Linea(C, Q);
    bool icono = false;
    // The mobile's icon needs a coordinate context. Without one, without a mobile, or when the
    // icon is not drawn, a black dot takes its place.
    if (auto* coord = dynamic_cast<IDCcoord*>(&dc))
        if (const auto movil = Movil_Actual(documento_)) icono = movil->Pinta_Icono(Q, *coord, rumbo_, 0, false, false);
    if (!icono) {
        dc.SetBrush(ColorIG_Black());
        dc.Circulo(Q, 4);
    }
}

void TFrameCenterThermals::Anyade_Comandas(TVectorComandas& comandas) { comandas.Anyadir_Comanda(Comanda_Conmuta); }

bool TFrameCenterThermals::Ejecuta_Comanda(int id)
{
    if (id != Comanda_Conmuta) return false;
    conmutado_ = !conmutado_;
    return true;
}

void Instala_Termicas_Panel()
{
    // Registers a factory for field 67, which makes a separate frame at each call.
    Instala_Frame_Campo(67, [] { return std::make_unique<TFrameCenterThermals>(); });
}
