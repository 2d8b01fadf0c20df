#pragma once
// TGestorFormsPpal: where the main window's side frames go. It creates the three
// docking containers (bottom, left, right) on demand and the floating windows,
// moves frames between them, answers where a frame is, and keeps every frame
// class's placement in section "FramePos" of "gps.ini".
#include "app/mainwindow/Unit_form_flotante.h"
#include "base/Dstring.h"

#include <QSize>
#include <Qt>

#include <memory>
#include <string>
#include <vector>

class QObject;
class QPoint;
class QWidget;
class TConfiguracion;
class TFrameAlojado;
class TFrame_Cjto_Frames;

// Sides of placements, messages and calls.
enum TLadoFrame : int { Lado_Inferior = 0, Lado_Izquierda = 1, Lado_Derecha = 2, Lado_Flotante = 3 };

// A placement value: side, left, top, width, height and translucent joined by ",".
DString Texto_Posicion(const TDatosFrame& datos);
// Reads a stored value: false when it has fewer than five fields; a sixth field sets
// translucent when not 0.
bool Lee_Texto_Posicion(const char* texto, TDatosFrame& datos);

// Sets the size of a side panel: its width (ancho >= 0) or height (alto >= 0).
// Inside a splitter the map beside it gives or takes the difference; a hidden panel
// keeps the size for when it shows again.
void Pon_Tamano_Panel(QWidget* panel, int ancho, int alto);
// The panel's size, or for a hidden one the size it will show with (0 x 0 when it
// never had one).
QSize Tamano_Panel(const QWidget* panel);
// Hide and show a side panel keeping its size.
void Oculta_Panel(QWidget* panel);
void Muestra_Panel(QWidget* panel);

class TGestorFormsPpal {
public:
    // The panels are the main form's (not owned); the containers and floating
    // windows are made with the owner as parent. Docking messages go to destino
    // (the owner when null); placements to the settings store (Config_Base() when
    // null).
    TGestorFormsPpal(QWidget* owner, QWidget* panel_inferior, QWidget* panel_izquierda, QWidget* panel_derecha,
                     QObject* destino = nullptr, TConfiguracion* config = nullptr);
    ~TGestorFormsPpal();
    TGestorFormsPpal(const TGestorFormsPpal&) = delete;
    TGestorFormsPpal& operator=(const TGestorFormsPpal&) = delete;

    // Docks the frame at side 0-2, or floats it; with restaura the stored placement
    // may float it or move it to its stored side and size.
    void Anyade_Frame(TFrameAlojado* frame, const DString& titulo, int lado, bool restaura);
    // Floats the frame with the placement; the new window.
    TFormFlotante* Flota_Frame(TFrameAlojado* frame, const TDatosFrame& datos);
    // Takes the frame out of its container or window; the record (when given) gets
    // its title, side and, for a docked frame, the container's position and size.
    bool Quita_Frame(TFrameAlojado* frame, TDatosFrame* datos);

    bool Contiene_Frame(const QWidget* frame) const;
    bool Esta_Acoplado(const QWidget* frame) const;
    TFrame_Cjto_Frames* Container_De(const QWidget* frame) const;
    void Activa_Frame(TFrameAlojado* frame);
    bool Es_Frame_Visible(const QWidget* frame) const;
    int Num_Frames() const;
    void Lados_Ocupados(bool& izquierda, bool& derecha, bool& inferior) const;
    // The panel of the first container (bottom, left, right) that is maximised and
    // holds a frame; null when none.
    QWidget* Panel_Maximizado() const;
    // Routes a wheel event to a floating frame under the point, then to the
    // containers; manejado says whether one took it.
    void Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla, bool& manejado);
    void Actualiza_Colores();
    void Pantalla_Completa(TFrameAlojado* frame, int ancho, int alto, bool ventana);
    void Pon_Titulo_Flotante(TFrameAlojado* frame, const char* texto);
    void Restaura_Tamanyos();

    bool Lee_Posicion(TDatosFrame& datos, const TFrameAlojado* frame);
    void Graba_Posicion(const TDatosFrame& datos, const TFrameAlojado* frame);
    bool Lee_Posicion(TDatosFrame& datos, const std::string& clase);
    void Graba_Posicion(const TDatosFrame& datos, const std::string& clase);

    // The container of a side (0-2), null until the first frame docked there.
    TFrame_Cjto_Frames* Container(int lado) const;
    QWidget* Panel(int lado) const;
    int Num_Flotantes() const { return int(flotantes_.size()); }
    TFormFlotante* Flotante(int i) const { return flotantes_[size_t(i)].get(); }
    TFormFlotante* Flotante_De(const QWidget* frame) const;

private:
    TFrame_Cjto_Frames* Crea_Container(int lado);
    TConfiguracion& Config() const;

    QWidget* owner_;
    QWidget* paneles_[3];
    TFrame_Cjto_Frames* containers_[3] = {};
    std::vector<std::unique_ptr<TFormFlotante>> flotantes_;
    QObject* destino_;
    TConfiguracion* config_;
};
