// Painting of the 2-D view in two levels: the base (background, elevation models,
// charts and the data layers) kept in Imagen_Base and repainted only when dirty, and
// the overlays (pointer, selection, replay, editing tools) drawn over the copied base
// on every paint. Every step writes its number to Etapa_Pintado first, so that the
// frame's error report names the last stage reached.

#include "app/view/Visor_zarvogps.h"

#include "app/view/Servicio_rutas_carretera.h"

#include "app/settings/Config.h"
#include "app/view/Etapa_pintado.h"
#include "app/view/Servicio_fotos.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Servicio_relieves.h"
#include "app/view/Servicio_tiempo_real.h"
#include "base/Config_base.h"
#include "base/Idioma_zarvogps.h"
#include "base/Modo_prototipo.h"
#include "base/Monitor_proc.h"
#include "base/Reloj_tierra.h"
#include "drawing/Brujula.h"
#include "drawing/Cursor_flechas.h"
#include "drawing/Idc_zarvogps.h"
#include "drawing/Marcos_paginas_print.h"
#include "drawing/Region_ig.h"
#include "drawing/Rejillas.h"
#include "drawing/Repintado_lupa.h"

#include <chrono>

// Draws the view from back to front, with Pinta as the entry point. Pinta_Fondo brings the base to
// the screen, either painted directly or through Imagen_Base, and Pinta then adds the overlays.
// Pinta_Base draws the layers for the direct paint, the off-screen image and the small overview,
// told apart by its flags. Drawing is redirected with Push_Imagen, and each push needs its Pop_HDC
// even when a layer throws. Durations measured in one base paint decide on the wait cursor of the
// next.
int32_t Etapa_Pintado = 0;
// Counts base paints ended by an exception. A failed overview is counted too, although
// Pinta_Vista_Total goes on after it.
int32_t Errores_Pintado_Base = 0;

namespace {

// The byte order is blue, green, red, as in a Windows COLORREF, so 0x0000FF is red.
constexpr uint32_t Negro = 0x000000, Blanco = 0xFFFFFF, Rojo = 0x0000FF;
constexpr int Profundidad_Imagen = 32;

// Turned over once per paint while a video is current, so the blinking follows the rhythm of the
// paints and not a clock.
bool Parpadeo_Grabacion = false;

double Ticks_Segundos()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so differences stay usable. 1234
    // ms gives 1.234.
    return double(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) * 0.001;
}

void Texto_Opaco(IDC& dc, int x, int y, const char* texto, TColorIG color)
{
    // The opaque mode stays set on the device afterwards, so code that wants a transparent
    // background has to set it itself, as the frames in this file do.
    dc.SetBkMode(Fondo_Opaco);
    dc.SetBkColor(TColorIG(Blanco));
    dc.SetTextColor(color);
    dc.TextOut(x, y, texto);
}

} // namespace

TColorIG Color_Fondo_Vista()
{
    // Night vision overrides the configured background colour.
    if (Config_Base().Vision_Nocturna) return TColorIG(Negro);
    return TColorIG(uint32_t(ConfigGPS->Color_Fondo_Mapa.Valor()));
}

// --- The overlays ---

void TVisor_ZarvoGPS::Pinta()
{
    // A suspended paint leaves everything as it was, including the time of the last paint.
    if (Pintura_Suspendida) return;
    IDC_ZarvoGPS& dc = *IDC_Vista;
    Etapa_Pintado = 11;
    dc.Cancela_Metafile();
    Pinta_Fondo();

    Etapa_Pintado = 12;
    if (Modo_Raton == 1 && Cjto_Charts->Hay_Charts()) Cjto_Charts->Retorna_Ultimo_Chart()->Pinta_Puntos_Calibracion(dc);

    Etapa_Pintado = 13;
    const TRect vista = dc.GetRect();
    if (dc.modo_grados) {
        // Raw latitude/longitude: the overlays hold the edited polyline set alone,
        // which the vector maps draw.
        Etapa_Pintado = 22;
        if (Edita_Polilineas()) Servicio_Edicion_Vectorial().Pinta(*this, dc);
    } else {
        Etapa_Pintado = 14;
        // Under Forzar_Repintado the fleet is already drawn at the end of Pinta_Base; drawing it
        // here as well would paint it twice.
        if (!Sin_Referencia() && !Forzar_Repintado) Flota->Pinta(dc);
        if (Recalculo_Ruta && Recalculo_Ruta->Ocupado()) Pinta_Recalculo(dc);
        Pinta_Alternativas(dc);

        Etapa_Pintado = 15;
        Pinta_Seleccion_Track(dc);

        Etapa_Pintado = 16;
        // A running replay takes the place of the highlight and the selection. The replay itself
        // is painted whenever it exists, running or not.
        if (!(Animador && Animador->Activo())) {
            Resalta_Senyalado();
            Pinta_Seleccion(dc);
        }

        Etapa_Pintado = 17;
        if (Animador) Animador->Pinta(dc);

        Etapa_Pintado = 18;
        if (Edita_Polilineas()) Servicio_Edicion_Vectorial().Pinta(*this, dc);
        Linea_Medicion.Pinta(dc, 0, -1, -1, nullptr);
        if (Selector_Rect) Selector_Rect->Pinta(dc);
        Etapa_Pintado = 19;
        TPointIG marca;
        // A position that cannot be turned into a pixel of this view gets no cross.
        if (Marca_Popup.Visible && dc.Coord_a_Pixel(Marca_Popup.Posicion, marca)) {
            dc.SetPen(TColorIG(Negro), 1, 0);
            dc.Pinta_Cruz(marca, 10);
        }

        Etapa_Pintado = 20;
        TRect r;
        if (Rect_Seleccion.Es_Valido() && dc.Coords_a_Rect(Rect_Seleccion, r)) {
            dc.SetPen(TColorIG(Negro), 1, 2);
            dc.SetBkMode(Fondo_Transparente);
            dc.Marco_Rect(r);
        }
        if (Cursor_Teclas && Cursor_Teclas->activo) Cursor_Teclas->Pinta(dc);

        Etapa_Pintado = 21;
        try {
            TPuntoCoord c;
            if (dc.Pixel_a_Coord(Punto_Cursor, c)) Flota->Cursor_Movil_Seleccionado(Punto_Cursor, c);
        } catch (...) {
            // A pointer outside the projection is no position.
        }
    }

    if (Pinta_Zona_3D) Pinta_Zona_3D(dc);
    if (Pinta_Extra) Pinta_Extra(dc);
    Etapa_Pintado = 23;
    if (Video_Actual()) {
        const bool antes = Parpadeo_Grabacion;
        Parpadeo_Grabacion = !Parpadeo_Grabacion;
        // The frame appears on every second paint: with the state at false the first paint draws
        // it, the second does not, the third does again.
        if (!antes) {
            dc.SetPen(TColorIG(Rojo), 2, 0);
            dc.SetBkMode(Fondo_Transparente);
            // One pixel inwards on each side leaves room for the pen of width 2, which is centred
            // on the line.
            dc.Marco_Rect(TRect(vista.left + 1, vista.top + 1, vista.right - 1, vista.bottom - 1));
        }
    }
    // The paint timing is a developer aid of the screen alone: it never reaches a
    // picture, a print, the overview or the magnifier.
    if (Modo_Prototipo() && !Pintando_Imagen && dc.escala_fuentes <= 1) Pinta_Tiempos(dc);
    Ultimo_Pintado.Ahora();
    Tiempos[2] = Ticks_Segundos();
}

void TVisor_ZarvoGPS::Pinta_Tiempos(IDC_ZarvoGPS& dc)
{
    dc.SetPen(TColorIG(Rojo), 1, 0);
    dc.SetBkMode(Fondo_Transparente);
    dc.Marco_Rect(dc.viewport);
    DString texto;
    // Both values are seconds shown as milliseconds, 0.042 as 42. The first is the duration of the
    // last base paint, which may belong to an earlier paint when the base was reused.
    texto << Tiempos[0] * 1000 << ",   " << Tiempos[1] * 1000;
    Texto_Opaco(dc, 30, 30, texto.c_str(), TColorIG(Negro));
}

// --- The base through the off-screen image ---

void TVisor_ZarvoGPS::Pinta_Fondo()
{
    IDC_ZarvoGPS& dc = *IDC_Vista;
    Etapa_Pintado = 31;
    // With the setting off or with enlarged fonts the base is drawn straight into the device on
    // each paint, and Imagen_Base is neither used nor changed.
    if (!ConfigGPS->Pintar_en_BitmapBase || dc.escala_fuentes > 1) {
        Etapa_Pintado = 32;
        TMonitorProc monitor;
        Pinta_Base(&monitor, dc, true, false, true);
        Etapa_Pintado = 33;
        return;
    }
    const TRect ventana = dc.GetRect();
    // A base never painted at this size cannot be reused: the picture would be empty.
    const bool hay_base = Imagen_Base && Imagen_Base->Creada() && Imagen_Base->Ancho() == ventana.Width() &&
                          Imagen_Base->Alto() == ventana.Height();
    // Reuse needs an image of exactly the window's size. A pending repaint mark rules it out,
    // except while the device is redirected to a pushed image.
    if (hay_base && (!dc.repintado_total || dc.Num_HDC_Apilados() > 0)) {
        Reusos_Base++;
    } else {
        Etapa_Pintado = 34;
        // The overview goes first: it also runs through Pinta_Base, and the main base paint then
        // replaces the timing it left behind.
        if (Vista_Total_Pendiente && ConfigGPS->Ver_Mapa_Miniatura && Rect_Vista_Total.Width() > 0)
            Pinta_Vista_Total(dc);
        Etapa_Pintado = 36;
        if (!Imagen_Base) Imagen_Base = std::make_unique<TImagenIG>();
        Pinta_Imagen_Base(*Imagen_Base, ventana, dc, true);
        if (ConfigGPS->Ver_Vista_Lupa && Repintar_Lupa) {
            // During a movement the magnifier's rendering is stopped and its picture freed, as it
            // would show the view before the move.
            if (dc.moviendo) {
                Etapa_Pintado = 39;
                Para_Render_Lupa();
                Imagen_Lupa.bitmap.Libera();
            } else {
                Etapa_Pintado = 38;
                // The magnifier's own thread repaints it in the background.
                if (auto* repintable = dynamic_cast<TVisorRepintable*>(this); repintable && Hilo_Lupa)
                    Hilo_Lupa->Pide_Repintado(repintable, 1);
            }
        }
        // A selection change skips the magnifier of this base paint only.
        Repintar_Lupa = true;
    }
    Etapa_Pintado = 40;
    // A drag shows the stored base shifted instead of painting it again. With a window from 0 to
    // 800 and a movement of 50, the image covers 50 to 850.
    TRect desplazado = Imagen_Base->rect;
    Mueve_Rect(desplazado, dc.delta_movimiento);
    Etapa_Pintado = 41;
    dc.Pinta_Imagen(*Imagen_Base, desplazado);
    // Cleared only once the base is on the screen; an exception before this point leaves the mark
    // set and the next paint tries again.
    dc.repintado_total = 0;
    if (dc.delta_movimiento.x != 0 || dc.delta_movimiento.y != 0) {
        Etapa_Pintado = 42;
        TRegionIG fuera(ventana);
        // The window minus the shifted image is the strip the image no longer covers, 0 to 50 in
        // the case of a movement of 50. Without the fill it would keep old pixels.
        fuera.Combina(fuera, TRegionIG(desplazado), TRegionIG::Diferencia);
        dc.SetBrush(Color_Fondo_Vista());
        dc.Pinta_Region(fuera);
    }
    Etapa_Pintado = 43;
}

void TVisor_ZarvoGPS::Pinta_Vista_Total(IDC_ZarvoGPS& dc)
{
    Etapa_Pintado = 35;
    // The overview borrows the main device, so the view, the viewport and the grid switch are kept
    // aside here and put back after the paint.
    TVistaIDZadu guardada;
    dc.Retorna_Vista(guardada);
    Imagen_Vista_Total.Crea(Rect_Vista_Total.Width(), Rect_Vista_Total.Height(), Profundidad_Imagen);
    Imagen_Vista_Total.rect = Rect_Vista_Total;
    dc.Push_Imagen(Imagen_Vista_Total);
    const uint8_t explicito = dc.viewport_explicito;
    const TRect viewport = dc.rect_viewport;
    dc.viewport_explicito = 1;
    // The viewport starts at 0,0 because drawing goes into the overview's own image;
    // Rect_Vista_Total gives its place in the window and only its size counts here.
    dc.rect_viewport = TRect(0, 0, Rect_Vista_Total.Width(), Rect_Vista_Total.Height());
    dc.flechas_visibles = false;
    const bool rejillas = Pintar_Rejillas;
    Pintar_Rejillas = false;
    try {
        dc.Calcula_Matrices();
        TRectCoord datos;
        // Fits all the data into the small image. If there is no extension, the view stays at the
        // one in force.
        if (Extension_Datos(datos, false)) dc.Zoom_a_Rect(datos, false);
        TMonitorProc monitor;
        Pinta_Base(&monitor, dc, false, true, true);
    } catch (...) {
        // An overview that fails leaves the main view as it was.
    }
    // The restoring steps stand after the catch that swallows the exception, so they run after a
    // failed paint too.
    Pintar_Rejillas = rejillas;
    dc.viewport_explicito = explicito;
    dc.rect_viewport = viewport;
    dc.Pop_HDC();
    dc.flechas_visibles = true;
    dc.Asigna_Vista(guardada);
    // The matrices still belong to the overview's zoom and have to be computed again from the
    // restored view before the main base is painted.
    dc.Calcula_Matrices();
    Actualiza_Vista_Total();
    // Cleared after a failure as well, so a failing overview is not tried again on each base
    // paint.
    Vista_Total_Pendiente = false;
}

void TVisor_ZarvoGPS::Pinta_Imagen_Base(TImagenIG& imagen, const TRect& rect, IDC_ZarvoGPS& dc, bool con_tracks)
{
    imagen.Crea(rect.Width(), rect.Height(), Profundidad_Imagen);
    // The place is kept with the image, as Pinta_Fondo later shifts this rectangle by the movement
    // of the view.
    imagen.rect = rect;
    dc.Push_Imagen(imagen);
    try {
        TMonitorProc monitor;
        Pinta_Base(&monitor, dc, con_tracks, false, true);
    } catch (...) {
        // Without this the device would go on drawing into the image after the exception has left.
        dc.Pop_HDC();
        throw;
    }
    dc.Pop_HDC();
}

// --- The base layers ---

void TVisor_ZarvoGPS::Pinta_Base(TMonitorProc* monitor, IDC_ZarvoGPS& dc, bool con_tracks, bool vista_general,
                                 bool con_brujula)
{
    try {
        Etapa_Pintado = 50;
        const auto inicio = std::chrono::steady_clock::now();
        // The wait cursor of a slow base paint, removed at the end or when it throws.
        TRelojTierra espera(Pintado_Lento && !dc.moviendo);

        Etapa_Pintado = 51;
        Pinta_Relieves_Fondo(dc);
        Etapa_Pintado = 52;
        Pinta_Charts(dc, monitor, vista_general);
        // The layers from here on are placed by coordinates, which a view without reference does
        // not have. This return and the one for raw degrees also skip the timing.
        if (Sin_Referencia()) return;

        Etapa_Pintado = 53;
        Pinta_Relieves(dc);
        if (dc.modo_grados) return;

        Etapa_Pintado = 54;
        Pinta_Tracks(dc, con_tracks);
        Etapa_Pintado = 55;

        Etapa_Pintado = 56;
        // The order sets what covers what: the waypoints of Balizas are drawn over those of
        // Balizas_POI.
        for (TVecBalizas* ficheros : {&Balizas_POI, &Balizas})
            for (int i = ficheros->Primero(); i < ficheros->Num(); i++)
                if (ficheros->Existe(i)) ficheros->Balizas(i).Pinta_Balizas(dc, vista_general);

        Etapa_Pintado = 57;
        Pinta_Rutas(dc);
        if (!vista_general) Pinta_Marcos_Indice(dc);

        Etapa_Pintado = 59;
        Libro_Vuelos().Pinta(dc);
        Cjto_Fotos->Pinta(dc);

        Etapa_Pintado = 60;
        Textos_Modo(dc);

        Etapa_Pintado = 62;
        if (Pintar_Rejillas) Pinta_Rejillas(dc);

        Etapa_Pintado = 61;
        if (con_brujula && !vista_general) Brujula_Escala.Pinta(dc, false);

        Etapa_Pintado = 63;
        const double duracion = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        Tiempos[0] = duracion;
        // Paints during a movement do not change the slowness flags. A still paint of 0.6 s sets
        // the device's flag, over 0.5, but not Pintado_Lento, which needs more than 0.8 and rules
        // the wait cursor.
        if (!dc.moviendo) {
            Pintado_Lento = duracion > 0.8;
            dc.pintado_lento = duracion > 0.5;
        }

        Etapa_Pintado = 64;
        if (Paginas_Impresion) Paginas_Impresion->Pinta(dc);
        Etapa_Pintado = 65;
        // The counterpart of the test in Pinta: a forced repaint puts the fleet into the base, and
        // the overlay step leaves it out.
        if (Forzar_Repintado) Flota->Pinta(dc);
        Etapa_Pintado = 66;
        espera.Acaba();
    } catch (...) {
        Errores_Pintado_Base++;
        throw;
    }
}

void TVisor_ZarvoGPS::Pinta_Rejillas(IDC_ZarvoGPS& dc)
{
    auto& config = Config_Base();
    int datum = config.Datum;
    // The view takes the projection of the last chart, and so its datum.
    const TProyeccion* proyeccion = dc.Retorna_Proyeccion();
    // The configured datum holds unless the option is on, a chart is open and the view has a
    // projection; only then does the projection's datum replace it.
    if (config.Grid_with_Primary_Map_Datum && Cjto_Charts->Hay_Charts() && proyeccion)
        datum = proyeccion->Datum_Preferido();
    if (config.Escala_Rejilla_UTM > 0 && config.Pinta_Rejilla_UTM) Dibuja_Rejilla_UTM(dc, datum, nullptr);
    if (config.Escala_Rejilla_Grados > 0 && config.Pinta_Rejilla_Grados) Dibuja_Rejilla_Grados(dc, datum, nullptr);
}

void TVisor_ZarvoGPS::Pinta_Recalculo(IDC_ZarvoGPS& dc)
{
    // Recalculo_Ruta is not tested here: Pinta calls this only when it exists and is busy.
    const TMonitorProc& progreso = Recalculo_Ruta->Progreso();
    const int alto = int(11 * dc.escala_fuentes);
    DString texto("Recalc... ");
    texto << progreso.Texto_Estado();
    dc.SetFont("Arial", alto, 0, 0, 0, 400);
    dc.SetBkMode(Fondo_Transparente);
    dc.SetTextColor(TColorIG(Negro));
    dc.TextOut(5, 50, texto.c_str());
    // The bar is 100 pixels wide, from 5 to 105, so one pixel stands for one percent. It sits
    // below the text by the font height, which grows with the font scale.
    const TRect barra(5, 50 + alto, 105, 50 + alto + 6);
    dc.SetPen(TColorIG(Rojo), 1, 0);
    dc.Marco_Rect(barra);
    const int lleno = int(progreso.Porcentaje());
    if (lleno <= 0) return;
    dc.SetPen(TColorIG(Negro), 1, 0);
    dc.SetBrush(TColorIG(Negro));
    // 37 percent fills from 5 to 42. The limit of 100 keeps the filling inside the frame should
    // the monitor report more.
    dc.Rectangle(TRect(barra.left, barra.top, barra.left + std::min(lleno, 100), barra.bottom));
}

void TVisor_ZarvoGPS::Textos_Modo(IDC_ZarvoGPS& dc)
{
    DString texto;
    switch (Modo_Raton) {
    case 5:
    case 6: {
        texto << IdiomaMenu.Texto(31) << ": " << IdiomaGPS.Texto(3) << (Modo_Raton == 5 ? " 1." : " 2.   ");
        // In menu texts '&' marks the shortcut letter; drawn as plain text it would show up as a
        // character.
        texto.Borra_Caracter('&');
        break;
    }
    case 7:
        texto = IdiomaVuelos.Texto(30);
        break;
    case 21:
        texto = IdiomaBalizas.Texto(57);
        break;
    default:
        break;
    }
    // This text belongs to the base, so a change of mouse mode shows only when the base is painted
    // again. Modes outside the cases leave the text empty.
    dc.SetFont("Arial", 20, 0, 0, 0, 400);
    Texto_Opaco(dc, 10, 10, texto.c_str(), TColorIG(Negro));

    const TRect vista = dc.GetRect();
    // The status box is 36 pixels wide at the right edge. Its lower edge is fixed at 28 and does
    // not move with the top of the view.
    Flota->Pinta_Estado(dc, TRect(vista.right - 36, vista.top, vista.right, 28));
    if (dc.muestra_tiempo) {
        TTempsUTC ahora;
        ahora.Ahora();
        const double segundos = ahora.A_Segundos_1970() - dc.tiempo_referencia.A_Segundos_1970();
        if (segundos > 0) {
            DString s;
            // Fractions are cut off, so 2.9 seconds show as 2, and a reference time still to come
            // shows nothing.
            s << int(segundos);
            dc.Set_Fuente_Estandar(3);
            Texto_Opaco(dc, 5, 80, s.c_str(), TColorIG(Rojo));
        }
    }
}
