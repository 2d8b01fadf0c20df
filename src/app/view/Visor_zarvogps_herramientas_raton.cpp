// The view's tool switches (measuring, rectangle selection, elevation brush,
// waypoints by click), deletion of a track point, element undo, the rectangle
// selector's start and end, waypoint creation at the pointer, the rotation prompt
// and the two view animations.

#include "app/view/Visor_zarvogps.h"

#include "app/settings/Config.h"
#include "app/view/Mensaje_zarvo.h"
#include "app/view/Pregunta_texto.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_mapas_vectoriales.h"
#include "app/view/Servicio_relieves.h"
#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "drawing/Colores_idc.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Imagen_ig.h"
#include "tracks/Punt_vol.h"
#include "tracks/Vol_gps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Static, so it is shared by all views. Anima_Zoom rewrites it after each animation from the time
// that animation took.
int TVisor_ZarvoGPS::Marcos_Animacion = 10;

namespace {

constexpr uint32_t Rop_Copia = 0x00CC0020;
constexpr double Pi = 3.14159265358979323846;
// The zoom animation aims at this length.
constexpr double Duracion_Zoom = 0.5;
// The smooth pan never paints faster than this, in milliseconds.
constexpr double Marco_Minimo = 15.0;
// Below -32999 the brush height has not been asked.
constexpr double Altura_Sin_Preguntar = -32999.0, Altura_Propuesta = -32000.0;

// The steady clock never runs backwards, so a change of the system time cannot distort the
// measured duration.
double Segundos_Desde(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

}  // namespace

// Moves each edge in a straight line from the window towards the zoom rectangle, taking the
// window's left and top as 0. For a zoom from 100 to 300 in a window 400 wide and n = 4, the left
// edges are 25, 50, 75, 100 and the right ones 375, 350, 325, 300. The last frame is exactly the
// zoom rectangle, and the whole window itself is not among the frames.
std::vector<TRect> Marcos_Anima_Zoom(const TRect& zoom, const TRect& ventana, int n)
{
    std::vector<TRect> marcos;
    const double dl = zoom.left, dt = zoom.top, dr = ventana.right - zoom.right, db = ventana.bottom - zoom.bottom;
    // A rectangle that reaches past the window on all four sides, as when zooming out, gives no
    // frames.
    if (dl < 0 && dt < 0 && dr < 0 && db < 0) return marcos;
    for (int i = 0; i < n; i++) {
        const double f = double(n - i - 1) / n;
        marcos.emplace_back(int(std::lround(zoom.left - dl * f)), int(std::lround(zoom.top - dt * f)),
                            int(std::lround(zoom.right + dr * f)), int(std::lround(zoom.bottom + db * f)));
    }
    return marcos;
}

// Scales the count to the target of half a second: 10 frames in 0.25 s give 20 for the next time,
// 10 frames in 1 s give 5. The lower limit on d avoids a division by zero.
int Marcos_Tras_Animacion(int marcos, double segundos)
{
    const double d = segundos / Duracion_Zoom;
    return d >= 0.00001 ? int(marcos / d) : 0;
}

int Marcos_Desplazamiento(double distancia, int& duracion, double segundos_pintado)
{
    if (duracion <= 0) return 0;
    if (distancia / duracion < 0.5) duracion = int(distancia / 0.5);
    return int(duracion / std::max(Marco_Minimo, segundos_pintado * 1000.0));
}

// --- Tool switches ---

void TVisor_ZarvoGPS::Vuelve_A_Seleccion()
{
    Pon_Herramienta(Herramienta_Selecciona);
    Herramienta_Seleccion();
}

// A line already begun, or a mouse mode that is measuring, means switch off; anything else means
// switch on. The selection tool is restored first in both cases, so no other tool stays active
// alongside the measuring.
void TVisor_ZarvoGPS::Conmuta_Medicion()
{
    Vuelve_A_Seleccion();
    if (Linea_Medicion.Estado > TLineaMedicionDistancia::Armada || Modo_Raton == Modo_Medicion ||
        Modo_Raton == Modo_Midiendo) {
        Linea_Medicion.Borra();
        // The line is a member of the viewer and is erased, not destroyed, but it must not remain
        // selected or highlighted once it has no content.
        if (Seleccionado == &Linea_Medicion) Pon_Objeto_Seleccionado(nullptr);
        if (Senyalado == &Linea_Medicion) Pon_Objeto_Senyalado(nullptr);
        Modo_Raton = Modo_Normal;
        Cancela_Modo();
        Repinta(nullptr);
    } else {
        Modo_Raton = Modo_Medicion;
        Textos_Modo(*IDC_Vista);
        Linea_Medicion.Arma();
    }
    Actualiza_Estado_Comandas();
}

// Calling it again while the rectangle tool is active goes back to the selection tool.
void TVisor_ZarvoGPS::Conmuta_Seleccion_Rect()
{
    if (Herramienta() == Herramienta_Rect) {
        Vuelve_A_Seleccion();
        return;
    }
    Pon_Cursor(9);
    Pon_Herramienta(Herramienta_Rect);
    Actualiza_Estado_Comandas();
}

void TVisor_ZarvoGPS::Conmuta_Pincel()
{
    if (Herramienta() == Herramienta_Pincel) {
        Vuelve_A_Seleccion();
        return;
    }
    // The height is asked only while it is still below the limit; an answer above that is kept for
    // later uses of the brush.
    if (Altura_Pincel < Altura_Sin_Preguntar) {
        Altura_Pincel = Altura_Propuesta;
        DString respuesta;
        char s[32];
        std::snprintf(s, sizeof s, "%g", Altura_Pincel);
        respuesta = s;
        if (!Pregunta_Texto("Altura pincel?", IdiomaGPS.Texto(1), respuesta)) return;
        Altura_Pincel = std::atof(respuesta.c_str());
    }
    Pon_Cursor(15);
    Pon_Herramienta(Herramienta_Pincel);
    Modo_Edicion = 0;
    Actualiza_Estado_Comandas();
}

// Turns the brush, r pixels around the pointer, into a map rectangle. The four side points are
// converted one by one, so the rectangle also encloses them when the view is rotated. A side point
// without coordinates is left out, but without a centre nothing is painted.
void TVisor_ZarvoGPS::Pincel_Dem(const TPointIG& punto, int r)
{
    TPuntoCoord centro;
    if (!IDC_Vista->Pixel_a_Coord(punto, centro)) return;
    TRectCoord rect;
    for (const TPointIG& p : {TPointIG(punto.x - r, punto.y), TPointIG(punto.x, punto.y - r),
                              TPointIG(punto.x + r, punto.y), TPointIG(punto.x, punto.y + r)}) {
        TPuntoCoord c;
        if (IDC_Vista->Pixel_a_Coord(p, c)) rect.Anyadir_Punto(c, 0, false);
    }
    // An unset height paints -32000.
    const double altura = Altura_Pincel > Altura_Sin_Preguntar ? std::trunc(Altura_Pincel) : Altura_Propuesta;
    // The same Grupo_Pincel is passed for every dab of a stroke, so that Fin_Pincel_Dem can
    // register the stroke as one undo step. False means there is nothing to redraw.
    if (!Relieves->Pincel(rect, centro, altura, Propietario_Undo, Grupo_Pincel)) return;
    Cjto_Charts->Actualiza_Relieves();
    Repinta(&Modo_Repintado_Total);
}

void TVisor_ZarvoGPS::Fin_Pincel_Dem()
{
    // A stroke that touched no grid made no group.
    if (Grupo_Pincel) Undo_Elementos.Registra_Grupo_Relieve(std::move(Grupo_Pincel));
    // Leaves the group empty, so the next stroke begins its own undo step.
    Grupo_Pincel.reset();
    Actualiza_Estado_Comandas();
}

void TVisor_ZarvoGPS::Conmuta_Crea_Balizas()
{
    Modo_Raton = Modo_Raton == Modo_Crea_Balizas ? Modo_Normal : Modo_Crea_Balizas;
    Actualiza_Cursor();
    Textos_Modo(*IDC_Vista);
    Repinta(nullptr);
    Actualiza_Estado_Comandas();
}

// --- Editing ---

void TVisor_ZarvoGPS::Borra_Punto_Track()
{
    // Without a selected track point the mouse mode changes to deletion, and the point is to be
    // picked afterwards. The cast also gives null when nothing is selected.
    auto* punto = dynamic_cast<TPuntVol*>(Seleccionado);
    TVolGPS* track = punto ? Busca_Vuelo(punto->Retorna_Padre()) : nullptr;
    if (!track) {
        Modo_Raton = Modo_Borra_Punto_Track;
        Repinta(nullptr);
        return;
    }
    // The index is taken while the point still exists, and the highlight and selection are cleared
    // before the deletion so that they do not point to a removed point.
    const int indice = track->Indice_Punto(punto);
    Pon_Objeto_Senyalado(nullptr);
    Pon_Objeto_Seleccionado(nullptr);
    Borra_Punto_De_Track(track, indice);
}

void TVisor_ZarvoGPS::Deshacer()
{
    // While a set is edited its line edits are undone, else the element edits.
    if (Edita_Polilineas()) {
        Servicio_Edicion_Vectorial().Deshacer(*this);
        return;
    }
    if (Undo_Elementos.Deshaz()) Actualiza_Vista(0, nullptr);
}

// Only line edits of a set being edited can be redone; outside that editing the call does nothing.
void TVisor_ZarvoGPS::Rehacer()
{
    if (Edita_Polilineas()) Servicio_Edicion_Vectorial().Rehacer(*this);
}

// The result tells the caller whether a set is being edited and the repaint has therefore been
// done.
bool TVisor_ZarvoGPS::Repinta_Si_Edicion()
{
    if (!Edita_Polilineas()) return false;
    Repinta(nullptr);
    return true;
}

// --- Rectangle selector ---

bool TVisor_ZarvoGPS::Inicia_Selector_Rect(double x1, double y1, double x2, double y2, const char* proyeccion,
                                          double precio, const char* texto_precio)
{
    if (!Selector_Rect) Selector_Rect = std::make_unique<TRectSelector>();
    TProyeccion p;
    DString error;
    if (!proyeccion || !p.Lee_IMP(proyeccion, error)) return false;
    // The corners may come in any order. In projected coordinates y grows upwards, so top takes
    // the larger y, the opposite of pixel rectangles.
    const TRectDouble limites(std::min(x1, x2), std::max(x1, x2), std::max(y1, y2), std::min(y1, y2));
    TRectDouble inicial;
    bool hay = false;
    // The first pass tries the present view. If it does not overlap the limits, the view is
    // centred on their middle at the same scale and the second pass tries again.
    for (int intento = 0; intento < 2 && !hay; intento++) {
        TRectCoord vista;
        if (Extension_Vista(vista, 0.8)) {
            // The view's central part in the selector's projection, cut to the limits.
            TPuntoCoord so, ne;
            vista.Esquina_SO(so);
            vista.Esquina_NE(ne);
            vector2D a, b;
            if (p.Coord_a_XY(so, a, -1) && p.Coord_a_XY(ne, b, -1)) {
                const TRectDouble r(a, b);
                inicial = TRectDouble(std::max(r.left, limites.left), std::min(r.right, limites.right),
                                      std::min(r.top, limites.top), std::max(r.bottom, limites.bottom));
                // Without overlap the cut rectangle is inverted: limits from 0 to 100 and a view
                // from 150 to 250 give left 150 and right 100, which fails this test.
                hay = inicial.left < inicial.right && inicial.bottom < inicial.top;
            }
        }
        if (!hay && intento == 0) {
            TPuntoCoord centro;
            if (p.XY_a_Coord(vector2D((limites.left + limites.right) / 2, (limites.top + limites.bottom) / 2),
                             centro, -1))
                IDC_Vista->Centra_Coord_Escala(centro, IDC_Vista->Retorna_Escala());
        }
    }
    // If both passes failed, the selector gets a default rectangle in place of an initial
    // selection.
    Selector_Rect->Pon(limites, hay ? inicial : TRectDouble(), p, precio, texto_precio);
    Repinta(nullptr);
    return true;
}

// The text is read before the selector is destroyed. With no selector active it returns false and
// leaves the caller's text untouched.
bool TVisor_ZarvoGPS::Acaba_Selector_Rect(DString& texto)
{
    if (!Selector_Rect) return false;
    texto = "";
    Selector_Rect->Texto_Rect(texto);
    Selector_Rect.reset();
    Repinta(nullptr);
    return true;
}

// --- Navigation ---

void TVisor_ZarvoGPS::Crea_Baliza_Aqui()
{
    TPuntoCoord c;
    TElementoGPS* referencia = nullptr;
    int indice = -1;
    if (!Posicion_Referencia(c, referencia, indice)) {
        Mensaje("Imposible to calculate the coordinates of this point", IdiomaGPS.Texto(1), Estilo_Error, 0);
        return;
    }
    // The terrain for the view is requested before the height is read, so that a model loaded just
    // now already counts.
    bool sin_relieve = false;
    Asegura_Relieve_Vista(sin_relieve);
    const double altura = Altura(c, -1.0);
    TGeoCode direccion;
    DString texto_direccion;
    if (Coords_a_Geocode(c, IDC_Vista->Retorna_Metros_Pixel(), IDC_Vista->Retorna_Proyeccion(), direccion))
        direccion.Retorna_Texto(texto_direccion);
    // The waypoint is allocated only after this check, so leaving here has nothing to free.
    TBalizas* fichero = Balizas_Activas();
    if (!fichero) return;
    auto* baliza = new TBaliza(fichero);
    baliza->coord = c;
    // Only a height above 0 is stored; for 0 or less the waypoint keeps the altitude it was
    // constructed with.
    if (altura > 0) baliza->altitud = altura;
    fichero->Nombre_Baliza_Defecto(*baliza, nullptr);
    if (!texto_direccion.Es_Vacia()) baliza->descripcion = texto_direccion;
    fichero->Anyadir_Baliza(baliza, -1, true);
    Pon_Objeto_Seleccionado(baliza);
    Actualiza_Vista(0, baliza);
    // The addition is registered for undo before the properties open, when the waypoint is already
    // in its set.
    Undo_Elementos.Registra(baliza, TUnUndoEditElementoGPS::Anyadido);
    Edita_Propiedades(baliza, false, 701);
}

// The angle is kept in radians and shown in degrees with one decimal: an answer of 90 is stored as
// about 1.5708. Cancelling the prompt leaves the rotation as it was.
void TVisor_ZarvoGPS::Pide_Rotacion()
{
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", IDC_Vista->rotacion_usuario * 180.0 / Pi);
    DString respuesta(s);
    if (!Pregunta_Texto(IdiomaMapas.Texto(39), IdiomaGPS.Texto(1), respuesta)) return;
    IDC_Vista->rotacion_usuario = std::atof(respuesta.c_str()) * Pi / 180.0;
    IDC_Vista->Zoom(1.0, nullptr);
}

void TVisor_ZarvoGPS::Asegura_Relieve_Tracks()
{
    if (!Vuelos.Hay_Vuelos()) return;
    TRectCoord extension;
    // The extent of the flight at index 0 decides the area for which terrain is requested.
    if (!Vuelos.Vuelo(0).Calcula_Extension(extension)) return;
    bool sin_relieve = false;
    Asegura_Relieve_Rect(extension, sin_relieve);
    // The models loaded before count as much as one just loaded: the tracks that
    // have no ground yet take it from them.
    Recalcula_Altitudes_Tracks();
}

// --- Animations ---

void TVisor_ZarvoGPS::Anima_Zoom(const TRect& destino, IDC_ZarvoGPS& dc, const TRect& vista)
{
    if (!ConfigGPS || !ConfigGPS->Animated_Zooms.Valor()) return;
    // The time starts before the white background is drawn, so that work counts towards the half
    // second as well.
    const auto inicio = std::chrono::steady_clock::now();
    dc.SetPen(ColorIG_White(), 1, 0);
    dc.SetBrush(ColorIG_White());
    dc.Rectangle(vista);
    const std::vector<TRect> marcos = Marcos_Anima_Zoom(destino, vista, Marcos_Animacion);
    // Without frames or without a previous picture there is nothing to enlarge, and the shared
    // frame count stays unchanged because no time was measured for it.
    if (marcos.empty() || !Imagen_Base_Anterior) return;
    // Each frame enlarges a part of the old picture onto the view, from the whole
    // view down to the zoom rectangle. Frames follow each other as fast as they are
    // drawn; the count adapts so that the whole takes about half a second.
    for (const TRect& marco : marcos) {
        dc.StretchBlt_Imagen(vista, marco, *Imagen_Base_Anterior, Rop_Copia);
        Muestra_Marco_Animacion();
    }
    Marcos_Animacion = Marcos_Tras_Animacion(Marcos_Animacion, Segundos_Desde(inicio));
}

// Brings the position to the centre of the window in equal steps. The callback is told first and
// gets the duration as requested, before Marcos_Desplazamiento may shorten it; it is called even
// if the position then has no pixel in this view.
void TVisor_ZarvoGPS::Desplaza_Animado(const TPuntoCoord& posicion, int duracion)
{
    if (Callback_Form.Zoom_A_Coord) Callback_Form.Zoom_A_Coord(Callback_Form.Datos_Zoom, posicion, duracion);
    IDC_ZarvoGPS& dc = *IDC_Vista;
    vector2D p;
    if (!dc.Coord_a_Pixel(posicion, p)) return;
    const TRect ventana = dc.GetRect();
    const vector2D centro((ventana.left + ventana.right) / 2.0, (ventana.top + ventana.bottom) / 2.0);
    const vector2D recorrido = centro - p;
    const int marcos = Marcos_Desplazamiento(recorrido.Modulo(), duracion, Tiempos[0]);
    // With one frame or none an animation makes no sense, so the view jumps straight to the
    // position.
    if (marcos <= 1) {
        dc.Centra_Pixel(TPointIG(int(std::lround(p.x)), int(std::lround(p.y))));
        Repinta(&Modo_Repintado_Total);
        return;
    }
    const vector2D paso = recorrido / marcos;
    for (int i = 0; i < marcos; i++) {
        // The steps add up to the whole way. For a position at x = 500, a centre at 400 and 10
        // frames, the step is -10, so the offset grows by 10 each time.
        dc.desplazamiento = dc.desplazamiento - paso;
        // The matrices depend on the offset and must be recalculated before painting, or the frame
        // would show the former position. The full repaint is requested anew for each frame.
        dc.Calcula_Matrices();
        dc.repintado_total = 1;
        Pinta();
        Muestra_Marco_Animacion();
    }
    // The scroll bars are brought up to date once, after the last frame, and not at every step.
    dc.Actualiza_Barras();
}
