#pragma once
// The viewer bound to the main window. TInterfaceGraficoGPSwin: the map view's
// drawing context, sized by the 2-D frame, turning repaint requests into the frame's
// coalesced paint and reporting scale, chart loading and scroll positions to it.
// TDatos_Ruvarovevov: the viewer the main form owns; its hooks post numbered
// messages to the main window, call the frame's callback table or open the few
// windows it owns. Inert until the frame binds itself.

#include "app/view/Marco_2d.h"
#include "app/view/Servicio_mapas_raster.h"
#include "app/view/Visor_zarvogps.h"
#include "base/Window_ulx.h"
#include "drawing/Idc_zarvogps.h"

#include <functional>
#include <memory>
#include <vector>

class TBaliza;
class TBalizasBase;
class TDialogosVisor;
class TImagenIG;

class TInterfaceGraficoGPSwin : public IDC_ZarvoGPS {
public:
    explicit TInterfaceGraficoGPSwin(void* control);
    ~TInterfaceGraficoGPSwin() override;

    void GetSize(int32_t& ancho, int32_t& alto) override;
    void Repinta(TModoRepintado* modo) override;
    // The text repaint request: the frame's repaint callback, else its request.
    void Repinta_Texto(const char* texto);
    void Notifica_Valores(int tipo, int valor) override;
    double Retorna_Escala() override { return zoom * factor_escala; }
    void Set_Escala(double escala) override;
    void Barra_Vertical_Pon(double posicion, double pagina) override;
    void Barra_Horizontal_Pon(double posicion, double pagina) override;
    void Caja_Zoom_Elegida(const TRect& caja) override;
    void Seleccion_Acabada(const TRect& rect, const TPointIG& punto) override;
    void Seleccion_Cambiada() override;
    void Caja_Zoom_Cambiada(const TRect& caja, bool grande) override;
    void Antes_de_Zoom() override;

    void* Control;
    TMarco_2D* Marco_2D = nullptr;
    // The viewer that owns the context (set by the binding).
    TVisor_ZarvoGPS* Visor = nullptr;
};

// Holds the drawing context so that it is built before the viewer that keeps its
// address.
struct TVistaVentana {
    explicit TVistaVentana(void* control) : Interfaz_Grafico(control) {}
    TInterfaceGraficoGPSwin Interfaz_Grafico;
};

// The windows of the binding that need widgets: the main window installs their
// makers; without them the hooks do what a cancelled window does.
class TVentanaAlternativasRuta {
public:
    virtual ~TVentanaAlternativasRuta() = default;
    // Fills the list with the alternatives and the mode.
    virtual void Rellena(TInterfazAlternativasRuta& alternativas, int modo) = 0;
};
struct TVentanasVisor {
    // Owner window, "chosen" and "accepted" callbacks with the alternative's index.
    std::function<TVentanaAlternativasRuta*(void* dueno, std::function<void(int)> elegida,
                                            std::function<void(int)> aceptada)>
        Crea_Alternativas;
    // The waypoint properties dialog: true on OK.
    std::function<bool(TBaliza*, int modo, TVisor_ZarvoGPS&)> Edita_Baliza;
    // The ring dialog of the moving map (variable or fixed rings): true on OK.
    std::function<bool(bool variable)> Edita_Anillo;
    // The waypoint picker over a set: true on OK with the chosen slot.
    std::function<bool(TBalizasBase&, int& indice)> Elige_Baliza;
    // The chooser of one open route or track: null when cancelled.
    std::function<TElementoGPS*(TVisor_ZarvoGPS&)> Elige_Ruta_o_Track;
    // The attached-files viewer (one window for the program).
    std::function<void(TElementoGPS*, const char* fichero)> Visor_Asociados;
    // The window that edits an element's attached files: true when files were
    // added or removed.
    std::function<bool(TElementoGPS*)> Edita_Adjuntos;
    // The import of a delimited text file into a new track (or waypoints) of the view.
    std::function<void(TVisor_ZarvoGPS&, bool track)> Importa_Texto;
};
void Instala_Ventanas_Visor(const TVentanasVisor& ventanas);
// The windows installed so far (each library adds its own to them).
const TVentanasVisor& Ventanas_Visor();

class TDatos_Ruvarovevov : private TVistaVentana, public TVisor_ZarvoGPS {
public:
    explicit TDatos_Ruvarovevov(void* control_ventana);
    ~TDatos_Ruvarovevov() override;

    // Called by the frame's initialisation: both directions.
    void Enlaza_Marco(TMarco_2D* marco);
    TInterfaceGraficoGPSwin& Interfaz() { return Interfaz_Grafico; }

    // The frame's context-menu callback (context menu and double click).
    void Menu_Contextual();
    // The animated zoom onto the zoom rectangle, frames paced by elapsed time.
    void Anima_Zoom_Rect(const TRect& zoom);
    void Muestra_Marco_Animacion() override;

    // --- Hooks ---
    int Mensaje(const char* texto, const char* titulo, int estilo, int flags) override;
    void Repinta_Todo(TModoRepintado* modo) override;
    void Envia_Evento(int codigo, intptr_t wparam, intptr_t lparam) override;
    void Texto_Status(TColorIG color, const char* texto) override;
    void Texto_Status2(const char* texto) override;
    void Actualiza_Paneles() override;
    void Actualiza_Titulo() override;
    void Animacion_Cambia_Tiempo() override;
    void Animacion_Parada() override;
    void Animacion_Avanza() override;
    void Aviso_Datos_Cambiados() override;
    void Aviso_Fichero(DString* texto) override;
    bool Permite_Accion() override;
    void Cancela_Modo() override;
    void Muestra_Leyenda_Colorv(bool mostrar) override;
    void Cambio_Seleccion(TElementoGPS* elemento) override;
    void Aviso_Seleccionado() override;
    void Aviso_Seleccion_Cambiada() override;
    void Aviso_Senyalado() override;
    bool Edita_Baliza(TBaliza* baliza, int modo) override;
    bool Edita_Anillo(bool variable) override;
    bool Elige_Baliza(TBalizasBase& balizas, int& indice) override;
    TElementoGPS* Elige_Ruta_o_Track() override;
    void Actualiza_Vista_Total() override;
    void Fin_Medicion() override;
    void Aviso_Comandas_Vista() override;
    void Aviso_Track_Modificado() override;
    void Repinta_Lupa() override;
    void Muestra_Alternativas_Ruta(bool mostrar) override;
    void Actualiza_Cursor() override;
    TPointIG Pantalla_a_Cliente(const TPointIG& punto) override;
    void Pon_Cursor(int cursor) override;
    void Actualiza_Estado_Comandas() override;
    bool Dialogo_Guardar_Todo(int flag) override;
    void Muestra_Asociado(TElementoGPS* elemento, const char* fichero, int modo) override;
    bool Edita_Propiedades(TElementoGPS* elemento, bool flag, int indice) override;
    TVideoActual* Video_Actual() override;
    void Herramienta_Seleccion() override;
    bool Pregunta_Guardar_Lista(VectorP<TElementoGPS>& lista) override;

    void* Control_Ventana;
    TMarco_2D* Marco_2D = nullptr;
    std::unique_ptr<TVentanaAlternativasRuta> Form_Alternativas;
    // The alternative last chosen in the alternatives window (-1: none).
    int Alternativa_Elegida = -1;
    // The save-changes question (null: modified elements are not saved on a close
    // that asks).
    TDialogosVisor* Dialogos = nullptr;

private:
    // Hands the charts' events, from whichever thread finished the work, to the
    // frame's chart-loading hook, which posts them to the main window.
    class TEventosCharts : public TInterfazEventosChart {
    public:
        explicit TEventosCharts(TDatos_Ruvarovevov& visor) : visor_(visor) {}
        void Notifica(int codigo, const void* argumento) override;

    private:
        TDatos_Ruvarovevov& visor_;
    };

    TWindowULX ventana_;
    TEventosCharts eventos_charts_{*this};
};
