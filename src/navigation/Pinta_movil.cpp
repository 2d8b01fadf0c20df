// Drawing of a moving object on the 2-D view: drawn at each paint over the view's
// base picture, so nothing needs erasing between paints.

#include "navigation/Datos_movil_moving_map.h"

#include "app/settings/Config.h"
#include "base/Registra.h"
#include "coords/Angulos.h"
#include "data/Baliza.h"
#include "data/Thread_block_elem.h"
#include "data/Track_ruta_base.h"
#include "drawing/Cache_bmp.h"
#include "drawing/Colores_idc.h"
#include "drawing/Estilos_linea.h"
#include "drawing/Idc_coord.h"
#include "drawing/Tdibigymask.h"
#include "platform/media/Salida_audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Edad_Movil_Obsoleto = 600; // seconds without a point: a fleet mobile is stale
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Rojo = 0x0000FF, Cian = 0xFFFF00, Amarillo = 0x00FFFF,
                   Gris_Oscuro = 0x404040;
constexpr double Largo_Flecha_Tramo = 20; // pixels of the arrow towards the next leg

// The screen offset of a length along an azimuth (radians from north, clockwise)
// in a view turned by the rotation; y grows downwards.
TPointIG Desplaza(const TPointIG& p, double azimut, double rotacion, double longitud)
{
    // Turns the compass azimuth into an angle counter-clockwise from the right: azimuth 0 without
    // rotation gives pi/2 and a point straight up, azimuth pi/2 gives a point to the right. A
    // negative length goes the opposite way, which some callers use for signed values.
    const double t = (std::numbers::pi / 2 - azimut) - rotacion;
    return TPointIG(p.x + int32_t(longitud * std::cos(t)), p.y + int32_t(-longitud * std::sin(t)));
}

void Flecha(IDCcoord& dc, const TPointIG& desde, const TPointIG& hasta, uint32_t color, int ancho, int cabeza)
{
    dc.SetPen(TColorIG(color), ancho, Linea_Solida);
    dc.SetBrush(TColorIG(color));
    dc.Pinta_Flecha(desde, hasta, cabeza, 0, true, false, -1, 0.5);
}

// A thick cross with a thin white cross inside, the mark of a missing symbol.
void Cruz_Doble(IDCcoord& dc, const TPointIG& p, uint32_t color)
{
    // The white strokes go second and are shorter, so the coloured ones show as an outline around
    // them.
    for (const auto& [media, ancho, c] : {std::tuple{25, 7, color}, std::tuple{20, 3, Blanco}}) {
        dc.SetPen(TColorIG(c), ancho, Linea_Solida);
        dc.Linea(p.x - media, p.y, p.x + media, p.y);
        dc.Linea(p.x, p.y - media, p.x, p.y + media);
    }
}

} // namespace

// Draws the object with its aids and leaves its pixel in Pixel_X and Pixel_Y, which the helpers
// below read. False means nothing was drawn: inactive, hidden, without data or without a pixel on
// this view. A failure while drawing is logged and still returns true.
bool TDatosMovilMovingMap::Pinta(IDCcoord& dc, bool seleccionado, bool etiqueta_propia)
{
    Pintados_ = Publicados_;
    Pintado = false;
    if (!Activo || !Tiene_Datos_ || !Tiene_Flag(Flag_Visible)) return false;
    const TEstadoMovil e = Estado_Retardado();
    TPointIG pixel;
    if (!e.Posicion.Es_Valido() || !dc.Coord_a_Pixel(e.Posicion, pixel)) return false;
    Pixel_X = pixel.x;
    Pixel_Y = pixel.y;
    Pintado = true;
    int paso = 5;
    try {
        const double rotacion = dc.Retorna_Rotacion();
        const double f = dc.Pixels_Metro_Fila(pixel.y);
        paso = 6;
        Pinta_Cola(dc);
        if (Baliza_Home_) Baliza_Home_->Pinta(dc, 4, -1, -1, nullptr);
        paso = 7;
        Pinta_Icono(pixel, dc, e.Rumbo_Proa_Actual(), rotacion, seleccionado, etiqueta_propia);
        paso = 9;
        TConfig& c = *ConfigGPS;
        const uint32_t color = Config_Base().Vision_Nocturna.Valor() ? Blanco : uint32_t(c.Color_Lineas_Aux_MovingMap.Valor());
        const int ancho = std::max(1, int(c.Grosor_Lineas_Aux_MovingMap.Valor()));
        dc.SetPen(TColorIG(color), ancho, Linea_Solida);
        // Hollow, so the rings and the turning circle leave the map visible inside.
        dc.SetBrushStyle(TColorIG(Negro), Brocha_Hueca);
        // A ring on the ground is not a circle on the screen in a projective view.
        if (!dc.proyectivo) Pinta_Anillos(dc, f);
        paso = 10;
        Pinta_Lineas_Proa(dc, e, f);
        // Pinta_Lineas_Proa may leave a black dotted pen behind, so the configured one is set
        // again for the turning circle.
        dc.SetPen(TColorIG(color), ancho, Linea_Solida);
        Pinta_Giro(dc, e, f);
        Pinta_Objetivo(dc);
        Pinta_Vectores(dc, e);
        paso = 12;
        Pinta_Colision(dc);
        Pinta_Viento(dc, e);
    } catch (...) {
        DString texto("catch(...) en  TDatosMovilMovingMap::Pinta ");
        texto << int32_t(paso);
        Registra_Linea(texto.c_str());
        media::Pitido_Mensaje();
    }
    return true;
}

void TDatosMovilMovingMap::Pinta_Cola(IDCcoord& dc)
{
    TVolGPS* t = Track_Grabado;
    if (!Es_GPS_Propio() || !t) return;
    // In multi-colour mode the whole newest section is drawn again in a new colour,
    // which becomes the track's (and that section's).
    const bool multicolor = ConfigGPS->Usar_MultiColor_MovingMap.Valor();
    int n = 0, c = Ultimo_Pintado_Cola, s = 0;
    {
        // The hold's second argument is true just when the track's colours are to be written.
        TThreadBlockElem hold(t, multicolor);
        n = t->Num();
        if (n == 0) return;
        const uint32_t color = multicolor ? Color_Aleatorio().color : t->Color;
        if (multicolor) {
            t->Color = color;
            c = t->Busca_Inicio_Tramo(n - 1);
            if (c < n - 2) c++;
        }
        // The remembered index may no longer fit: it is -1 after a track of one point, and too
        // large after the track has been shortened.
        c = std::clamp(c, 0, n - 1);
        s = t->Busca_Inicio_Tramo(c);
        if (TDatosTramoTrack* tramo = t->Punto(s).Datos_Tramo; multicolor && tramo) tramo->Color = color;
    }
    t->Pinta_Segmento(s, c > 0 ? c - 1 : 0, t->Ancho_Linea, dc, nullptr, false);
    // The second to last point is kept as the next start: 98 for a track of 100 points.
    Ultimo_Pintado_Cola = n - 2;
}

bool TDatosMovilMovingMap::Pinta_Icono(const TPointIG& p, IDCcoord& dc, double rumbo, double rotacion,
                                       bool seleccionado, bool etiqueta_propia)
{
    const TDatosGPSActual d = Datos_Copia();
    bool obsoleto = d.Estado == TDatosGPSActual::Estado_Error || !d.Posicion_Valida;
    if (!Es_GPS_Propio()) {
        const TTempsUTC hora = Estado_Copia().Hora;
        // Age counts for objects other than the own GPS, and a null time is left out of it.
        obsoleto = obsoleto || (!hora.Es_Nulo() && TTemps::Diferencia_Hasta_Ahora(hora).Segundos > Edad_Movil_Obsoleto);
    }
    const DString deseado = !Nombre_Icono.Es_Vacia() && !Nombre_.Es_Vacia()
                                ? Nombre_Icono
                                : ConfigGPS->Nom_Bitmap_MovingMap.Valor();
    // Icono_Cargado is set even when loading fails, so a missing file is tried again when the name
    // changes and not at every paint.
    if (!Icono_Intentado || deseado != Icono_Cargado) Carga_Icono();
    const int k = std::max(1, dc.escala_fuentes);
    int alto_icono = 50;
    if (Icono) {
        Calcula_Bitmap_Girado(rumbo, rotacion);
        const double tam = ConfigGPS->Cursor_Size.Valor();
        // The size is truncated before the font scale: 33 pixels at 0.5 give 16, and a scale of 2
        // then gives 32.
        const int w = int(Icono->Retorna_Ancho() * tam) * k, h = int(Icono->Retorna_Alto() * tam) * k;
        // The right edge is left plus w, not centre plus w / 2, so an odd width is kept: 33 runs
        // from -16 to +17.
        dc.Pinta_DibYMask(TRect(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h),
                          TRect(0, 0, Icono->Retorna_Ancho(), Icono->Retorna_Alto()), *Icono);
        alto_icono = std::max(w, h);
        if (obsoleto) {
            TStringNomFitx error;
            error.Pon_Dir_Nombre((TCacheBMP::Carpeta_Simbolos() + "/internal").c_str(), "error.bmp");
            if (TDibIGyMask* x = CacheBMP().Busca_o_Carga(error)) {
                const int ew = x->Retorna_Ancho() * k, eh = x->Retorna_Alto() * k;
                dc.Pinta_DibYMask(TRect(p.x - ew / 2, p.y - eh / 2, p.x - ew / 2 + ew, p.y - eh / 2 + eh),
                                  TRect(0, 0, x->Retorna_Ancho(), x->Retorna_Alto()), *x);
            }
        }
    } else {
        const uint32_t c = obsoleto ? Rojo : Negro;
        Cruz_Doble(dc, p, c);
        dc.SetPen(TColorIG(c), 1, Linea_Solida);
        dc.Circunferencia(p, 25);
    }
    Pinta_Etiqueta(dc, seleccionado, etiqueta_propia, alto_icono);
    return true;
}

// Own GPS: its name, or "MyGPS" with the nick when asked for. Others: Etiqueta, or the name
// without one. An empty text draws no label, nor the second line.
void TDatosMovilMovingMap::Pinta_Etiqueta(IDCcoord& dc, bool seleccionado, bool etiqueta_propia, int alto_icono)
{
    DString texto = Nombre_;
    if (Es_GPS_Propio()) {
        if (etiqueta_propia) {
            texto = "MyGPS";
            const DString nick = ConfigGPS->GPRS_Sending_Nick.Valor();
            if (!nick.Es_Vacia()) texto << ":" << nick.c_str();
        }
    } else if (!Etiqueta.Es_Vacia()) {
        texto = Etiqueta;
    }
    if (texto.Es_Vacia()) return;
    // Below the icon: a height of 50 puts the label 32 pixels under the object's pixel.
    const int x = Pixel_X, y = Pixel_Y + int(0.6 * alto_icono + 2);
    if (seleccionado) {
        dc.SetFont("Arial", 14 * std::max(1, dc.escala_fuentes), 0, 0, 0, 400);
        dc.SetBkColor(TColorIG(Amarillo));
    } else {
        dc.Set_Fuente_Estandar(2);
        dc.SetBkColor(TColorIG(Blanco));
    }
    dc.SetBkMode(Fondo_Opaco);
    dc.SetTextColor(TColorIG(Negro));
    dc.TextOut(x, y, texto.c_str());
    if (seleccionado) {
        const DString linea2 = Texto_Linea2_Copia();
        if (!linea2.Es_Vacia()) dc.TextOut(x, y + 12, linea2.c_str());
    }
}

void TDatosMovilMovingMap::Carga_Icono()
{
    Angulo_Icono = 0;
    // Dropped first, so a failed load leaves no icon and Pinta_Icono draws the cross.
    Icono.reset();
    Icono_Intentado = true;
    if (Nombre_Icono.Es_Vacia() || Nombre_.Es_Vacia()) Nombre_Icono = ConfigGPS->Nom_Bitmap_MovingMap.Valor();
    Icono_Cargado = Nombre_Icono;
    TStringNomFitx nombre(Nombre_Icono.Es_Vacia() ? "arrow.bmp" : Nombre_Icono.c_str());
    if (nombre.Retorna_Extension().Es_Vacia()) nombre.Anyade_Extension("bmp");
    // A bare name is a member of the moving-map icon archive; the picture is loaded
    // for this object alone, since it is turned to its own heading.
    if (!nombre.Es_Ruta_Completa())
        nombre.Pon_Dir_Nombre((TCacheBMP::Carpeta_Simbolos() + "/movingmap").c_str(), nombre.Nombre().c_str());
    auto icono = std::make_unique<TDibIGyMask>();
    DString error;
    if (icono->Lee_Fichero(nombre.c_str(), error) && !icono->Vacio()) Icono = std::move(icono);
}

void TDatosMovilMovingMap::Calcula_Bitmap_Girado(double rumbo, double rotacion)
{
    // The view's rotation is added to the heading so that the icon keeps its direction on a turned
    // map; Angulo_Icono records the angle when the turn succeeded.
    const double a = Girar_Icono ? Dif_Angulos(rumbo + rotacion, 0) : 0;
    try {
        if (Icono && Icono->Gira(-a)) Angulo_Icono = a;
    } catch (...) {
        Registra_Linea("Error girando icono, en TDatosMovilMovingMap::Calcula_Bitmap_Girado");
    }
}

void TDatosMovilMovingMap::Pinta_Anillos(IDCcoord& dc, double f)
{
    TConfig& c = *ConfigGPS;
    const double fijo = c.Radio_Anillo_Fijo.Valor();
    const TPointIG p(Pixel_X, Pixel_Y);
    bool fijo_permitido = true;
    if (c.Usar_Anillo_Variable.Valor()) {
        const double paso = c.Radio_Anillo_Variable.Valor();
        for (int i = 1; i <= c.Numero_Anillos_Variable.Valor(); i++) {
            dc.Circunferencia(p, i * paso * f);
            // A variable ring within 1 m of the fixed one replaces it: with rings every 500 m, a
            // fixed radius of 1000 m is already drawn by i = 2.
            if (std::fabs(i * paso - fijo) <= 1) fijo_permitido = false;
        }
    }
    if (fijo_permitido && c.Usar_Anillo_Fijo.Valor() && fijo >= 1) dc.Circunferencia(p, fijo * f);
}

void TDatosMovilMovingMap::Pinta_Lineas_Proa(IDCcoord& dc, const TEstadoMovil& e, double f)
{
    TConfig& c = *ConfigGPS;
    if (c.XX_OffRoadOnRoadMode.Valor() != 0) return;
    const int pixels = c.Pixels_Linea_Proa.Valor();
    // The setting is in pixels when positive and in metres when negative: -500 at 0.2 pixels per
    // metre gives 100 pixels.
    const double l = pixels >= 0 ? pixels : -pixels * f;
    const double rotacion = dc.Retorna_Rotacion();
    const TPointIG p(Pixel_X, Pixel_Y);
    const TPointIG fin = Desplaza(p, e.Rumbo, rotacion, l);
    const TPointIG ext(fin.x - p.x, fin.y - p.y);
    if (c.Usar_Linea_Proa.Valor()) dc.Linea(p, fin);
    const double fijo = c.Radio_Anillo_Fijo.Valor();
    if (c.Usar_Anillo_Fijo.Valor() && c.Usar_Paralelas_Proa.Valor() && fijo > 0.5) {
        const double d = fijo * f;
        const double t = (std::numbers::pi / 2 - e.Rumbo) - rotacion;
        // Offset at right angles to the course, as sin(t) and cos(t) with y downwards: towards
        // north it is (d, 0). The signs 1 and -1 below put a line on either side, at the fixed
        // ring's radius.
        const TPointIG q(int32_t(d * std::cos(std::numbers::pi / 2 - t) + 0.5),
                         int32_t(d * std::sin(std::numbers::pi / 2 - t) + 0.5));
        for (const int s : {1, -1}) {
            const TPointIG a(p.x + s * q.x, p.y + s * q.y);
            dc.Linea(a, TPointIG(a.x + ext.x, a.y + ext.y));
        }
    }
    if (e.Rumbo_Proa >= 0 && c.Usar_Linea_Proa.Valor()) {
        dc.SetPen(TColorIG(Negro), 1, Linea_Puntos);
        dc.Linea(p, Desplaza(p, e.Rumbo_Proa, rotacion, l));
    }
}

void TDatosMovilMovingMap::Pinta_Giro(IDCcoord& dc, const TEstadoMovil& e, double f)
{
    if (!ConfigGPS->Mostrar_Radio_Giro.Valor() || e.Velocidad <= 1) return;
    Calcular_Vectores = true;
    const double r = std::fabs(e.Radio_Giro);
    // A radius near 0 has no circle, and one of 10000 pixels or more is left out.
    if (r <= 0.0001 || r * f >= 10000) return;
    const TPointIG p(Pixel_X, Pixel_Y);
    // The centre lies to the left of the course for a positive radius; a negative one reverses the
    // length and puts it to the right.
    const TPointIG centro = Desplaza(p, e.Rumbo - std::numbers::pi / 2, dc.Retorna_Rotacion(), e.Radio_Giro * f);
    dc.Circunferencia(centro, r * f);
    // A second circle one pixel smaller thickens the line.
    dc.Circunferencia(centro, r * f - 1);
}

void TDatosMovilMovingMap::Pinta_Objetivo(IDCcoord& dc)
{
    TBaliza* objetivo = Objetivo_Actual();
    TPointIG t;
    if (!objetivo || !dc.Coord_a_Pixel(objetivo->coord, t)) return;
    const TPointIG p(Pixel_X, Pixel_Y);
    const TNavegacion nav = Navegacion_Copia();
    TTrackRutaBase* ruta = Ruta_Seguida();
    // Red while the object keeps away from the line of the route it follows (straight
    // legs have none to measure against: every position counts as away from them).
    bool fuera = false;
    if (ruta && nav.Contador_Fuera > 0) {
        TThreadBlockElem hold(ruta, false);
        fuera = ruta->Tiene_Geometria();
    }
    // Yellow goes first and wider, leaving a border on both sides of the black or red line.
    for (const auto& [color, ancho] : {std::pair{Amarillo, 4}, std::pair{fuera ? Rojo : Negro, 2}}) {
        dc.SetPen(TColorIG(color), ancho, Linea_Solida);
        dc.MoveToD(p);
        dc.LineToD(t);
    }
    // The direction of the leg after the target, from the object's end of the line.
    if (!ruta) return;
    // The target is floor + 1, so the leg after it ends at floor + 2: at 1.4 the target is
    // waypoint 2 and the arrow points to 3.
    const int despues = int(std::floor(nav.Indice_Tramo)) + 2;
    TPointIG s;
    {
        TThreadBlockElem hold(ruta, false);
        if (!ruta->Elemento_Balizas->Existe_Baliza(despues) ||
            !dc.Coord_a_Pixel(ruta->Elemento_Balizas->Retorna_Baliza(despues).coord, s))
            return;
    }
    const double dx = s.x - p.x, dy = s.y - p.y, d = std::hypot(dx, dy);
    // Also keeps the division below from a zero length. With dx = 30 and dy = 40, d is 50 and the
    // arrow's tip is at (12, 16) from the object.
    if (d < 1) return;
    const TPointIG punta(p.x + int(dx / d * Largo_Flecha_Tramo), p.y + int(dy / d * Largo_Flecha_Tramo));
    Flecha(dc, p, punta, Gris_Oscuro, 2, 10);
}

void TDatosMovilMovingMap::Pinta_Colision(IDCcoord& dc)
{
    TPuntoCoord punto;
    double distancia = 0;
    TPointIG p;
    if (!Colision_Prevista(punto, distancia) || !dc.Coord_a_Pixel(punto, p)) return;
    TStringNomFitx fichero;
    fichero.Pon_Dir_Nombre((TCacheBMP::Carpeta_Simbolos() + "/internal").c_str(), "colision.bmp");
    // Without the picture a cross marks the place of the predicted collision.
    if (TDibIGyMask* x = CacheBMP().Busca_o_Carga(fichero); x && !x->Vacio()) {
        const int w = x->Retorna_Ancho(), h = x->Retorna_Alto();
        dc.Pinta_DibYMask(TRect(p.x - w / 2, p.y - h / 2, p.x - w / 2 + w, p.y - h / 2 + h), TRect(0, 0, w, h), *x);
    } else {
        Cruz_Doble(dc, p, Negro);
    }
}

void TDatosMovilMovingMap::Pinta_Vectores(IDCcoord& dc, const TEstadoMovil& e)
{
    if (!ConfigGPS->Mostrar_Vectores_Vel_Accel.Valor()) return;
    Calcular_Vectores = true;
    const TPointIG p(Pixel_X, Pixel_Y);
    const double rotacion = dc.Retorna_Rotacion();
    // Four pixels per unit of speed: 10 gives an arrow of 40 pixels.
    if (e.Velocidad > 2) Flecha(dc, p, Desplaza(p, e.Rumbo, rotacion, e.Velocidad * 4), Cian, 2, 8);
    const double at = e.Aceleracion_Tangencial;
    // A negative tangential acceleration gives a negative length, so braking points backwards; -1
    // draws 50 pixels behind.
    if (std::fabs(at) > 0.2 && std::fabs(at) < 100000) Flecha(dc, p, Desplaza(p, e.Rumbo, rotacion, at * 50), Rojo, 2, 8);
    const double al = e.Aceleracion_Lateral;
    // A positive lateral acceleration points to the right of the course, a negative one to the
    // left.
    if (std::fabs(al) > 0.2)
        Flecha(dc, p, Desplaza(p, e.Rumbo + std::numbers::pi / 2, rotacion, al * 50), Rojo, 2, 8);
}

void TDatosMovilMovingMap::Pinta_Viento(IDCcoord& dc, const TEstadoMovil& e)
{
    if (!ConfigGPS->View_Wind_Arrow.Valor() || e.Viento_Velocidad <= 1) return;
    const TPointIG p(Pixel_X, Pixel_Y);
    const double rotacion = dc.Retorna_Rotacion();
    // Viento_Direccion leads away from the object and the arrow runs back from b to a, so it
    // points at the object from where the wind comes. It ends 20 pixels short; a speed of 5 makes
    // it 80 long.
    const TPointIG a = Desplaza(p, e.Viento_Direccion, rotacion, 20);
    const TPointIG b = Desplaza(a, e.Viento_Direccion, rotacion, e.Viento_Velocidad * 16);
    // The wider black arrow goes first and outlines the cyan one.
    dc.SetPen(TColorIG(Negro), 6, Linea_Solida);
    dc.Pinta_Flecha(b, a, 16, 0, false, false, -1, 0.5);
    Flecha(dc, b, a, Cian, 3, 16);
}
