#pragma once
// TFrameAlojado: the base of every frame that the docking manager hosts in a side
// panel, a floating window or the modal frame window. The manager and the windows
// ask the frame through these virtual operations; the defaults are the answers of
// a frame that states no preference.
#include <QFrame>

#include <functional>
#include <string>

class DString;
class QPoint;

class TFrameAlojado : public QFrame {
public:
    explicit TFrameAlojado(QWidget* padre = nullptr);

    // Preferred width and height in pixels; 0 or less: no preference.
    virtual int Ancho_Preferido() { return 0; }
    virtual int Alto_Preferido() { return 0; }
    // The frame got a new parent, was shown or recoloured: it lays itself out and
    // repaints. Runs from the posted request of Pide_Recoloca.
    virtual void Recoloca() { update(); }
    // True when the frame wants a sizeable, maximisable floating window.
    virtual bool Quiere_Ventana_Redimensionable() { return false; }
    // Asked by the OK button of the modal frame window: 0 accepts and closes, any
    // other value keeps the window open.
    virtual int Acepta_OK() { return 0; }
    // Plain panel colours for the layered look (true) or the normal ones (false).
    virtual void Recolorea(bool colores_planos) { (void)colores_planos; }
    // A key forwarded by its floating window: the key code plus 0x2000 for Shift,
    // 0x4000 for Ctrl and 0x8000 for Alt. True consumes the key.
    virtual bool Tecla_Flotante(bool pulsada, int codigo)
    {
        (void)pulsada;
        (void)codigo;
        return false;
    }
    // The frame's wheel handler: Tiene_Rueda says whether it has one; the handler
    // returns true when it handled the event.
    virtual bool Tiene_Rueda() const { return false; }
    virtual bool Rueda_Raton(Qt::KeyboardModifiers teclas, int delta, const QPoint& pantalla);
    // Commits a pending edit when the frame leaves the modal frame window.
    virtual void Al_Salir() {}
    // False while the frame refuses to close (a transfer in progress, a 3-D view
    // that is busy).
    virtual bool Puede_Cerrar() { return true; }
    // The main form's hint over a control: true when the frame answers, with the
    // text (empty: the control keeps its own hint); false asks the next frame.
    virtual bool Texto_Ayuda(DString& texto, QWidget* control)
    {
        (void)texto;
        (void)control;
        return false;
    }
    // The map finished a repaint: a frame that draws on the map does it now.
    virtual void Tras_Pintado_Mapa() { update(); }
    // The main form is about to close and destroy the frame: it gives back what it
    // lent the document.
    virtual void Al_Cerrar() {}

    // Posts the lay-out request (at most one pending).
    void Pide_Recoloca();
    // The user worked in the frame: tells the window that hosts it, which redraws
    // its layered picture.
    void Notifica_Uso();
    void Pon_Al_Usar(std::function<void()> al_usar) { al_usar_ = std::move(al_usar); }

    // The frame's class name as the type information gives it: the key of its
    // stored placement.
    std::string Nombre_Clase() const;

protected:
    bool event(QEvent* evento) override;

private:
    std::function<void()> al_usar_;
};

// The message number of the posted lay-out request.
constexpr unsigned Msg_Frame_Recoloca = 21860;
