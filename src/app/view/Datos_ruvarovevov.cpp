// The viewer's window binding: hooks posted to the main window or handed to the 2-D
// frame's callback table, and the drawing context that the frame sizes.
#include "app/view/Datos_ruvarovevov.h"

#include "drawing/Repintado_lupa.h"

#include "app/settings/Config.h"
#include "app/view/Servicio_libro_vuelos.h"
#include "app/view/Servicio_rutas_carretera.h"
#include "app/view/Dialogos_visor.h"
#include "data/Ruta.h"
#include "drawing/Colores_idc.h"
#include "drawing/Imagen_ig.h"

#include <cmath>
#include <cstring>

namespace {

// Msg_Tiempo_Real serves twice: Envia_Evento receives it as an event code and sends it on as the
// window message. The window's handler and the callers of Envia_Evento must therefore agree on
// this one number.
constexpr unsigned Msg_Tiempo_Real = 5202, Msg_Datos_Cambiados = 17715, Msg_Aviso_Fichero = 17716,
                   Msg_Lupa = 17746;
// Event codes that Envia_Evento carries out itself; they are not passed on to the window.
constexpr int Evento_Repinta = 5598, Evento_Tiempo_Animacion = 5599;

// One table for the whole program, shared by every viewer. Its entries are empty functions until
// Instala_Ventanas_Visor runs, so each hook tests an entry before calling it.
TVentanasVisor ventanas;

// Calls the entry when it is set.
template <class F, class... A> void Llama(const F& f, A... a)
{
    // The entry's result is dropped, so a hook that needs an answer, such as Permite_Accion or
    // Video_Actual, tests and calls its entry directly.
    if (f) f(a...);
}

} // namespace

// Turns fractions of the whole into scroll bar units. With posicion 0.5, pagina 0.25 and maximo
// 1000, the page is 250, the small step 25 and the position 0.5 * (1000 - 250) = 375.
TEstadoBarra Calcula_Barra(double posicion, double pagina, int maximo)
{
    TEstadoBarra e;
    // A page outside 0 to 1 is no valid fraction: the state goes back with its defaults and the
    // bar is not marked visible here.
    if (pagina < 0 || pagina > 1) return e;
    e.visible = true;
    // Never below 1, even for a page of 0 or a tiny fraction, so that a large step still moves the
    // bar.
    e.pagina = std::max(1, int(std::lround(pagina * maximo)));
    e.cambio_grande = e.pagina;
    e.cambio_pequeno = std::max(1, e.pagina / 10);
    // Scaled by the range left after the page: at posicion 1 the thumb ends exactly at maximo (750
    // + 250 = 1000 in the example).
    e.posicion = int(std::lround(posicion * (maximo - e.pagina)));
    return e;
}

// Replaces the whole table. To add entries and keep the others, copy Ventanas_Visor(), fill in the
// copy and install that.
void Instala_Ventanas_Visor(const TVentanasVisor& v)
{
    ventanas = v;
}

const TVentanasVisor& Ventanas_Visor()
{
    return ventanas;
}

// --- TInterfaceGraficoGPSwin ---

TInterfaceGraficoGPSwin::TInterfaceGraficoGPSwin(void* control) : Control(control) {}

TInterfaceGraficoGPSwin::~TInterfaceGraficoGPSwin() = default;

void TInterfaceGraficoGPSwin::GetSize(int32_t& ancho, int32_t& alto)
{
    // The base class's own size holds while a viewport was set explicitly or no frame is bound;
    // otherwise the frame's painted area decides.
    if (viewport_explicito || !Marco_2D) {
        IDC_ZarvoGPS::GetSize(ancho, alto);
        return;
    }
    Marco_2D->Tamano_Pintado(ancho, alto);
}

void TInterfaceGraficoGPSwin::Repinta(TModoRepintado* modo)
{
    if (Marco_2D) Marco_2D->Pide_Repintado(modo);
}

void TInterfaceGraficoGPSwin::Repinta_Texto(const char*)
{
    if (!Marco_2D) return;
    // The text is not used: the callback gets 0, 0, the same values that Repinta_Todo sends for a
    // null mode.
    if (Marco_2D->Callbacks.Repintado) Marco_2D->Callbacks.Repintado(0, 0);
    else Marco_2D->Pide_Repintado(nullptr);
}

void TInterfaceGraficoGPSwin::Notifica_Valores(int tipo, int valor)
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Carga_Charts, tipo, valor);
}

void TInterfaceGraficoGPSwin::Set_Escala(double escala)
{
    if (!Marco_2D) return;
    int32_t mitades[2];
    // The callback takes two 32-bit integers, so the double travels as its raw bytes in two
    // halves; a plain conversion to int would lose the fraction. The receiver must join them in
    // the same order. On a little-endian machine 1.0 goes as 0 and 0x3FF00000.
    static_assert(sizeof mitades == sizeof escala);
    std::memcpy(mitades, &escala, sizeof escala);
    Llama(Marco_2D->Callbacks.Escala_Cambiada, mitades[0], mitades[1]);
}

void TInterfaceGraficoGPSwin::Barra_Vertical_Pon(double posicion, double pagina)
{
    if (!Marco_2D) return;
    const TEstadoBarra e = Calcula_Barra(posicion, pagina, Marco_2D->Maximo_Barra(true));
    Marco_2D->Pon_Barra(true, e);
    // Sent after the bar has its new state, so that a listener reading it finds the new position.
    // Only the vertical bar reports this; Barra_Horizontal_Pon sends no notice.
    Llama(Marco_2D->Callbacks.Scroll_Cambiado);
}

void TInterfaceGraficoGPSwin::Barra_Horizontal_Pon(double posicion, double pagina)
{
    if (!Marco_2D) return;
    Marco_2D->Pon_Barra(false, Calcula_Barra(posicion, pagina, Marco_2D->Maximo_Barra(false)));
}

void TInterfaceGraficoGPSwin::Seleccion_Cambiada()
{
    if (Visor) Visor->Selecciona_En_Rect(rect_seleccion);
}

void TInterfaceGraficoGPSwin::Seleccion_Acabada(const TRect& rect, const TPointIG& punto)
{
    if (Marco_2D) Marco_2D->Fin_Seleccion_Rectangulo(rect, punto);
}

void TInterfaceGraficoGPSwin::Caja_Zoom_Cambiada(const TRect&, bool)
{
    if (Visor) Visor->Repinta_Con_Rectangulo();
}

void TInterfaceGraficoGPSwin::Antes_de_Zoom()
{
    if (Visor) Visor->Guarda_Zoom_Previo();
}

void TInterfaceGraficoGPSwin::Caja_Zoom_Elegida(const TRect& caja)
{
    // Visor is typed as the base viewer, while the animated zoom belongs to TDatos_Ruvarovevov. A
    // null pointer or another kind of viewer fails the cast and nothing happens.
    if (auto* v = dynamic_cast<TDatos_Ruvarovevov*>(Visor)) v->Anima_Zoom_Rect(caja);
}

// --- TDatos_Ruvarovevov ---

TDatos_Ruvarovevov::TDatos_Ruvarovevov(void* control_ventana)
    : TVistaVentana(control_ventana), TVisor_ZarvoGPS(&Interfaz_Grafico), Control_Ventana(control_ventana),
      ventana_(control_ventana)
{
    // The context was built before the viewer, so it can learn its owner only now; until this line
    // its selection and zoom hooks do nothing.
    Interfaz_Grafico.Visor = this;
    // The receiver is a member of this class while the chart set is inherited and outlives it,
    // which is why the destructor must withdraw it.
    Cjto_Charts->Pon_Eventos(&eventos_charts_);
}

TDatos_Ruvarovevov::~TDatos_Ruvarovevov()
{
    // The charts' threads stop before the receiver of their events goes.
    Cjto_Charts->Pon_Eventos(nullptr);
    // The magnifier's thread ends while the hooks it calls still exist.
    if (Hilo_Lupa) Hilo_Lupa->Para();
    // Follows the withdrawal of the event receiver, because Notifica reaches the frame through
    // Marco_2D from the charts' threads.
    if (Marco_2D) Marco_2D->Desenlaza();
    // The window's callbacks capture this viewer, so it is destroyed while the viewer's members
    // are still whole.
    Form_Alternativas.reset();
}

void TDatos_Ruvarovevov::TEventosCharts::Notifica(int codigo, const void* argumento)
{
    TMarco_2D* marco = visor_.Marco_2D;
    // Without a frame the event is dropped, not kept for later.
    if (!marco) return;
    // Only an error's text travels: the hook copies it as it posts.
    const intptr_t valor = codigo == 2 ? reinterpret_cast<intptr_t>(argumento) : 0;
    Llama(marco->Callbacks.Carga_Charts, codigo, valor);
}

// The viewer and its drawing context each test their own copy of the pointer, so both must change
// together.
void TDatos_Ruvarovevov::Enlaza_Marco(TMarco_2D* marco)
{
    Marco_2D = marco;
    Interfaz_Grafico.Marco_2D = marco;
}

void TDatos_Ruvarovevov::Menu_Contextual()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Menu_Contextual);
}

void TDatos_Ruvarovevov::Anima_Zoom_Rect(const TRect& zoom)
{
    Anima_Zoom(zoom, Interfaz_Grafico, Interfaz_Grafico.GetRect());
}

void TDatos_Ruvarovevov::Muestra_Marco_Animacion()
{
    if (Marco_2D) Marco_2D->Muestra_Buffer();
}

int TDatos_Ruvarovevov::Mensaje(const char* texto, const char* titulo, int estilo, int flags)
{
    // The frame's callback has no parameter for flags; they reach only the base class's message
    // box.
    if (Marco_2D && Marco_2D->Callbacks.Caja_Mensaje) return Marco_2D->Callbacks.Caja_Mensaje(texto, titulo, estilo);
    return TVisor_ZarvoGPS::Mensaje(texto, titulo, estilo, flags);
}

void TDatos_Ruvarovevov::Repinta_Todo(TModoRepintado* modo)
{
    if (!Marco_2D) return;
    // Only two fields of the mode go to the callback, as values, so it need not keep the object; a
    // null mode counts as 0, 0.
    if (Marco_2D->Callbacks.Repintado) Marco_2D->Callbacks.Repintado(modo ? modo->total : 0, modo ? modo->modo1 : 0);
    else Marco_2D->Pide_Repintado(modo);
}

// Handles three codes and ignores any other.
void TDatos_Ruvarovevov::Envia_Evento(int codigo, intptr_t wparam, intptr_t lparam)
{
    if (codigo == Msg_Tiempo_Real) {
        ventana_.Envia_Mensaje(Msg_Tiempo_Real, wparam, lparam);
    } else if (codigo == Evento_Repinta) {
        Repinta_Todo(&Modo_Repintado_Total);
    } else if (codigo == Evento_Tiempo_Animacion) {
        // Here wparam is the address of a time, read at once, so it has to live only during the
        // call. Zero leaves the time as it is, but the play timer still starts.
        if (wparam) Pon_Tiempo_Animacion(*reinterpret_cast<const TTempsUTC*>(wparam), 0);
        if (Marco_2D) Marco_2D->Arranca_Timer_Play();
    }
}

void TDatos_Ruvarovevov::Texto_Status(TColorIG, const char* texto)
{
    if (Marco_2D && Marco_2D->Tiene_Status()) Marco_2D->Texto_Status(0, texto);
}

void TDatos_Ruvarovevov::Texto_Status2(const char* texto)
{
    if (Marco_2D && Marco_2D->Tiene_Status()) Marco_2D->Texto_Status(1, texto);
}

void TDatos_Ruvarovevov::Actualiza_Paneles()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Paneles, 0);
}

void TDatos_Ruvarovevov::Actualiza_Titulo()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Titulo);
}

// Time change, stop and advance all end in the same Estado_Comandas callback, which cannot tell
// them apart.
void TDatos_Ruvarovevov::Animacion_Cambia_Tiempo()
{
    Actualiza_Estado_Comandas();
}

void TDatos_Ruvarovevov::Animacion_Parada()
{
    Actualiza_Estado_Comandas();
}

void TDatos_Ruvarovevov::Animacion_Avanza()
{
    Actualiza_Estado_Comandas();
}

void TDatos_Ruvarovevov::Aviso_Datos_Cambiados()
{
    ventana_.Envia_Mensaje(Msg_Datos_Cambiados, 0, 0);
}

// Takes ownership of the text: the caller must not use it after the call. Null is accepted, since
// delete ignores it.
void TDatos_Ruvarovevov::Aviso_Fichero(DString* texto)
{
    // The window has nothing to do with the text: freed here instead of travelling
    // as a heap address that a dropped message would leak.
    delete texto;
    ventana_.Envia_Mensaje(Msg_Aviso_Fichero, 0, 0);
}

bool TDatos_Ruvarovevov::Permite_Accion()
{
    // Permission is the default: only a callback that is set and answers false forbids the action.
    return !Marco_2D || !Marco_2D->Callbacks.Permiso || Marco_2D->Callbacks.Permiso();
}

void TDatos_Ruvarovevov::Cancela_Modo()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Fin_Modo_Especial);
}

void TDatos_Ruvarovevov::Muestra_Leyenda_Colorv(bool mostrar)
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Leyenda_Visible, mostrar);
}

// Goes to the Datos_Cambiados callback with the element; the notice without an element is
// Aviso_Seleccion_Cambiada.
void TDatos_Ruvarovevov::Cambio_Seleccion(TElementoGPS* elemento)
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Datos_Cambiados, elemento);
}

void TDatos_Ruvarovevov::Aviso_Seleccionado()
{
    Repinta(nullptr);
    Aviso_Seleccion_Cambiada();
}

void TDatos_Ruvarovevov::Aviso_Seleccion_Cambiada()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Seleccion_Cambiada);
}

void TDatos_Ruvarovevov::Aviso_Senyalado()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Senyalado_Cambiado);
}

bool TDatos_Ruvarovevov::Edita_Baliza(TBaliza* baliza, int modo)
{
    // A missing dialog and a cancelled one both give false and leave the view alone; only an OK
    // refreshes it, with flag 0, which keeps the view where it is.
    if (!ventanas.Edita_Baliza || !ventanas.Edita_Baliza(baliza, modo, *this)) return false;
    Actualiza_Vista(0, nullptr);
    return true;
}

bool TDatos_Ruvarovevov::Edita_Anillo(bool variable)
{
    return ventanas.Edita_Anillo && ventanas.Edita_Anillo(variable);
}

bool TDatos_Ruvarovevov::Elige_Baliza(TBalizasBase& balizas, int& indice)
{
    return ventanas.Elige_Baliza && ventanas.Elige_Baliza(balizas, indice);
}

TElementoGPS* TDatos_Ruvarovevov::Elige_Ruta_o_Track()
{
    return ventanas.Elige_Ruta_o_Track ? ventanas.Elige_Ruta_o_Track(*this) : nullptr;
}

void TDatos_Ruvarovevov::Actualiza_Vista_Total()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Scroll_Cambiado);
}

void TDatos_Ruvarovevov::Fin_Medicion()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Resultado_Medicion);
}

void TDatos_Ruvarovevov::Aviso_Comandas_Vista()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Listas);
}

void TDatos_Ruvarovevov::Aviso_Track_Modificado()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Track_Cambiado);
}

void TDatos_Ruvarovevov::Repinta_Lupa()
{
    // The magnifier's thread calls hooks of this viewer, so the work is handed to the window as a
    // message.
    ventana_.Envia_Mensaje(Msg_Lupa, 0, 0);
}

void TDatos_Ruvarovevov::Muestra_Alternativas_Ruta(bool modo)
{
    // Nothing to choose from: a window left from an earlier route is closed.
    if (!Alternativas_Ruta || Alternativas_Ruta->Es_Vacia()) {
        Form_Alternativas.reset();
        return;
    }
    if (!Form_Alternativas && ventanas.Crea_Alternativas) {
        // The window is made once and refilled on later calls. Its maker hands over ownership and
        // may return null, hence the test before Rellena.
        Form_Alternativas.reset(ventanas.Crea_Alternativas(
            Control_Ventana,
            [this](int i) {
                // Choosing only marks the alternative and repaints; the route changes in the
                // second callback, on acceptance.
                Alternativa_Elegida = i;
                Alternativas_Ruta->Selecciona(i);
                Repinta(&Modo_Repintado_Total);
            },
            [this](int i) {
                // A route under construction takes the road, else the line drawn along
                // the roads follows it.
                if (Ruta_Editada) Inserta_Baliza_Ruta(Ruta_Editada, TPointIG(0, 0), Ruta_Editada->Num_Puntos() - 1, i);
                else Adopta_Alternativa(i);
            }));
    }
    if (Form_Alternativas) Form_Alternativas->Rellena(*Alternativas_Ruta, modo);
}

void TDatos_Ruvarovevov::Actualiza_Cursor()
{
    if (Marco_2D) Marco_2D->Cursor_Herramienta(false);
}

TPointIG TDatos_Ruvarovevov::Pantalla_a_Cliente(const TPointIG& punto)
{
    return Marco_2D ? Marco_2D->Pantalla_a_Cliente(punto) : punto;
}

void TDatos_Ruvarovevov::Pon_Cursor(int cursor)
{
    if (Marco_2D) Marco_2D->Pon_Cursor(cursor);
}

void TDatos_Ruvarovevov::Actualiza_Estado_Comandas()
{
    if (Marco_2D) Llama(Marco_2D->Callbacks.Estado_Comandas);
}

bool TDatos_Ruvarovevov::Dialogo_Guardar_Todo(int)
{
    VectorP<TElementoGPS> lista(10, 10, false);
    Elementos_Modificados(&lista);
    if (lista.Num() == 0) return true;
    // The question is skipped only if every modified element carries the flag; a single one
    // without it sends the whole list to the dialog.
    bool todos_sin_preguntar = true;
    for (int i = 0; i < lista.Num(); i++)
        if (!lista.Elem(i).Tiene_Flag(Flag_Guardar_Sin_Preguntar)) todos_sin_preguntar = false;
    // Having no dialog counts as a cancel: the result is false and nothing is saved.
    if (!todos_sin_preguntar && (!Dialogos || !Dialogos->Guardar_Cambios(lista))) return false;
    if (!Guarda_Elementos(&lista)) return false;
    Actualiza_Vista(0, nullptr);
    return true;
}

bool TDatos_Ruvarovevov::Pregunta_Guardar_Lista(VectorP<TElementoGPS>& lista)
{
    return Dialogos && Dialogos->Guardar_Cambios(lista);
}

void TDatos_Ruvarovevov::Muestra_Asociado(TElementoGPS* elemento, const char* fichero, int modo)
{
    if (Marco_2D && Marco_2D->Callbacks.Asociados) {
        // The callback gets the animation's current time in seconds since 1970, or 0 without an
        // animator. The fallback window gets neither time nor mode.
        const double tiempo = Animador ? Animador->Tiempo_Actual().A_Segundos_1970() : 0;
        Marco_2D->Callbacks.Asociados(elemento, fichero, modo, tiempo);
        return;
    }
    if (ventanas.Visor_Asociados) ventanas.Visor_Asociados(elemento, fichero);
}

bool TDatos_Ruvarovevov::Edita_Propiedades(TElementoGPS* elemento, bool flag, int indice)
{
    return Marco_2D && Marco_2D->Callbacks.Edita_Elemento && Marco_2D->Callbacks.Edita_Elemento(elemento, flag, indice);
}

TVideoActual* TDatos_Ruvarovevov::Video_Actual()
{
    // The && binds tighter than the ?:, so a missing frame or a missing callback gives null.
    return Marco_2D && Marco_2D->Callbacks.Video ? Marco_2D->Callbacks.Video() : nullptr;
}

void TDatos_Ruvarovevov::Herramienta_Seleccion()
{
    if (Marco_2D) Marco_2D->Modo_Seleccion();
}
