#pragma once
// What the document reaches of the real-time navigation: the fleet of moving objects
// with their live tracks and current positions. The real-time library installs its
// maker at start; until then the fleet has no mobile and real time is off.

#include "app/view/Simulador_moving_map.h"
#include "data/Elemento_gps.h"

#include <memory>

class TValCampo;
class TPuntoCoord;
class TPointIG;
class IDC_ZarvoGPS;
class TBaliza;
class TDatos_ZarvoGPS;
class TEventoDatos;
class TVolGPS;
class TDatosGPSActual;

// The real-time port slots: the first GPS, the second GPS, and the tracking services
// over the Internet.
enum : int { Puerto_Primero = 0, Puerto_Segundo = 1, Puerto_Seguimiento = 2 };

// One moving object (element type 12).
class TInterfazMovil : public TElementoGPS {
public:
    explicit TInterfazMovil(TElementoGPS* padre) : TElementoGPS(Tipo_Movil, padre) {}
    // Its live track, or null.
    virtual TVolGPS* Track() = 0;
    // The waypoint that holds its current position, or null when it has none.
    virtual TBaliza* Baliza_Posicion() = 0;

    // --- What the viewer asks of a mobile ---
    // Forgets the track it shows in the view.
    virtual void Olvida_Track() {}

    // --- What the main window's fleet box asks of a mobile ---
    // The serial port it is read from (0: none).
    virtual int Puerto() { return 0; }
    // Its current position; false when it has none.
    virtual bool Retorna_Posicion(TPuntoCoord& /*posicion*/) { return false; }

    // --- What the moving map asks of a mobile ---
    // Course (radians from north) and speed (m/s) of its last position.
    virtual double Rumbo_Actual() { return 0; }
    // Its position moved ahead along its course by the metres; false without one.
    virtual bool Posicion_Adelantada(double /*metros*/, TPuntoCoord& /*posicion*/) { return false; }
    // Hands its new position to the tracking upload when that is on.
    virtual void Envia_Puntos_MLP() {}
    // Starts a terrain forecast ahead when one is due (the moving-map repaint).
    virtual void Comprueba_Prevision() {}
    // Asks for the terrain forecast from now on: the glide ratio, the warning and
    // the reach distances (metres ahead) of a usable one; false without.
    virtual bool Consulta_Prevision(double& /*fineza*/, double& /*aviso*/, double& /*alcance*/) { return false; }
    // A position handed in by the interface thread (the simulator, the automation
    // input); true when it was taken.
    virtual bool Anyade_Registro(const TDatosGPSActual& /*registro*/) { return false; }
};

// The fleet (element type 30): the moving objects and the real-time reading threads.
class TInterfazFlota : public TElementoGPS {
public:
    // The fleet belongs to the document but is no child element of it.
    explicit TInterfazFlota(TDatos_ZarvoGPS* documento) : TElementoGPS(Tipo_Flota, nullptr), documento_(documento) {}
    using TElementoGPS::Pinta;

    // True while at least one real-time reading thread runs.
    virtual bool Tiempo_Real_Activo() = 0;
    virtual int Num_Moviles() = 0;
    virtual TInterfazMovil* Movil(int indice) = 0;
    // Draws the mobiles on the view.
    virtual void Pinta(IDC_ZarvoGPS& dc) = 0;
    // Field values come through the element's Retorna_Val_Campo_Global: false for a
    // field the fleet does not answer.

    // --- Used by the shared viewer part ---
    // Stops real time on the view's drawing context, tidying its mobiles; nothing
    // when it does not run.
    virtual void Para_Tiempo_Real(IDC_ZarvoGPS* dc) { (void)dc; }
    // On each real-time message: takes in what the reading threads made since the
    // last one (new mobiles' tracks) and frees the mobiles they took out.
    virtual void Atiende() {}
    // The selected mobile has a live track to record into.
    virtual bool Movil_Graba_Track() { return false; }
    // Switches the recording of the selected mobile's live track (into the track
    // given when it has none).
    virtual void Conmuta_Grabacion(TVolGPS* /*track*/) {}
    // The section operations on the selected mobile's live track (commands 203,
    // 204, 209, 210).
    enum TOperacionTramo { Nuevo_Tramo, Borra_Ultimo_Tramo, Cambia_Color_Tramo, Cambia_Grosor_Tramo };
    virtual void Opera_Tramo(TOperacionTramo /*operacion*/) {}
    // The section that holds the point is deleted by the live mobile that records
    // into the track, so that its recording goes on; false when none does.
    virtual bool Borra_Tramo_Movil(TVolGPS* /*track*/, int /*punto*/) { return false; }
    // The selected mobile's recording of a line for a vector map: when it records
    // none it starts one (null is answered), else the recording ends and its track is
    // handed over. Null without a selected mobile.
    virtual std::unique_ptr<TVolGPS> Conmuta_Grabacion_Vectorial();
    // The selected mobile's recording track while it records (the mobile keeps it;
    // its reading thread writes it under the track's hold), or null.
    virtual TVolGPS* Track_Grabacion_Vectorial() { return nullptr; }

protected:
    TDatos_ZarvoGPS* documento_;

public:
    // --- What the viewer asks of the fleet; without real time nothing runs ---
    // Forgets every reference to an element about to be deleted.
    virtual void Olvida_Elemento(TElementoGPS* /*elemento*/) {}
    virtual bool Tiempo_Real_En_Puerto(int /*puerto*/) { return false; }
    // Stops the port's reading thread and tidies its mobiles.
    virtual void Para_Tiempo_Real_Puerto(IDC_ZarvoGPS& /*dc*/, int /*puerto*/) {}
    // The last error text of a port's reading.
    virtual DString Error_Puerto(int /*puerto*/) const { return DString(); }
    // Starts reading the port, reporting through the event sink.
    virtual bool Arranca_Tiempo_Real_Puerto(int /*puerto*/, TEventoDatos* /*evento*/) { return false; }
    // Removes (and deletes) a mobile.
    virtual void Quita_Movil(TInterfazMovil* /*movil*/) {}

public:
    // --- What the view's paint asks of the fleet ---
    // The real-time status box in the rectangle.
    virtual void Pinta_Estado(IDC_ZarvoGPS& /*dc*/, const TRect& /*rect*/) {}
    // Hands the pointer's pixel and position to the selected mobile.
    virtual void Cursor_Movil_Seleccionado(const TPointIG& /*pixel*/, const TPuntoCoord& /*c*/) {}

    // --- What the viewer's hit test and pointer fields ask ---
    // The index of the mobile within 10 pixels of a view point, or -1.
    virtual int Movil_En_Punto(const TPointIG& /*punto*/, IDC_ZarvoGPS& /*dc*/) { return -1; }
    // The value of a field at a position; false for a field it does not answer there.
    virtual bool Retorna_Val_Campo_Posicion(int /*id*/, const TPuntoCoord& /*c*/, TValCampo& /*valor*/)
    {
        return false;
    }

    // --- What the main window's fleet box asks of the fleet ---
    // The index of the followed mobile (-1: none), and a new one (an index without a
    // mobile clears the choice).
    virtual int Movil_Seguido() { return -1; }
    virtual void Pon_Movil_Seguido(int /*indice*/) {}
    // --- What the grid of mobiles shows ---
    // The fleet reading of the third port: whether it runs, its progress and text.
    virtual void Estado_Lectura_Flota(bool& activo, int& posicion, int& total, DString& texto)
    {
        activo = false;
        posicion = total = 0;
        texto = "";
    }
    // The mobile the moving map follows: the selected one when it has a position
    // newer than the one it last drew, else the first such mobile; -1 for none.
    virtual int Movil_A_Seguir() { return -1; }
    // Resets of the selected mobile's accumulated values: trip distance, odometer
    // (with its setting), maximum altitude and maximum speed.
    virtual void Reinicia_Distancia() {}
    virtual void Reinicia_Odometro() {}
    virtual void Reinicia_Altitud_Maxima() {}
    virtual void Reinicia_Velocidad_Maxima() {}
    // The selected mobile's terrain forecast line made again from its position now
    // (command 236, after an elevation model came under it).
    virtual void Calcula_Prevision() {}
    // The mobile the simulator drives: the first, live and selected; its index.
    virtual int Inicia_Simulacion() { return -1; }
    virtual void Para_Simulacion() {}
    // The track-replay simulator of the document's viewer, made on first use.
    std::unique_ptr<TSimuladorMovingMap> Simulador;
};

struct TFabricaTiempoReal {
    // The fleet of a document (its owner).
    TInterfazFlota* (*Crea_Flota)(TDatos_ZarvoGPS* documento) = nullptr;
};

void Instala_Fabrica_Tiempo_Real(const TFabricaTiempoReal& fabrica);
const TFabricaTiempoReal& Fabrica_Tiempo_Real();
