#pragma once
// TFormFlotante: the tool window, always on top, that hosts one side frame while it
// floats. Its own menu docks the frame again (1000), makes the window translucent
// (1001) or switches the "Transparent Layered" look (1002). TDatosFrame is the
// placement of a frame that the docking manager stores.
#include "base/Dstring.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolButton;
class TFrameAlojado;
class TLayeredULXWin;

struct TDatosFrame {
    DString titulo;
    // 0 bottom, 1 left, 2 right, 3 floating.
    int lado = 0;
    // Left and top in screen coordinates.
    int left = 0, top = 0, ancho = 0, alto = 0;
    bool translucido = false;
    // The full-screen request of a frame that is floated to go full screen: true
    // asks for the windowed mode.
    bool ventana = true;
};

class TFormFlotante : public QWidget {
public:
    // Items of the window's own menu.
    enum : int { Item_Acoplar = 1000, Item_Translucido = 1001, Item_Layered = 1002 };
    // The alpha of the translucent window, of 255.
    static constexpr int Alfa_Translucido = 178;

    explicit TFormFlotante(QWidget* padre = nullptr);
    ~TFormFlotante() override;

    // Hosts the frame (not owned) over the whole client area.
    void Pon_Frame(TFrameAlojado* frame);
    TFrameAlojado* Frame() const { return frame_; }
    // Gives the frame back without a parent; the window then hosts none.
    void Suelta_Frame();

    DString Titulo;
    // The side the frame returns to when docked again.
    int Lado_Acople = 0;
    bool Maximizable = false;
    bool Translucido = false;

    // Builds the window's menu; the docking manager calls it after showing the
    // window, and the window after leaving full screen.
    void Crea_Menu_Sistema();
    // Applies the translucent flag.
    void Aplica_Translucido();
    // Enters (salir false) or leaves full screen; leaving, a non-zero ancho or alto
    // grows the client area by that much.
    void Pantalla_Completa(int ancho, int alto, bool salir);
    bool En_Pantalla_Completa() const { return pantalla_completa_; }
    // Runs an item of the window's menu; false for an unknown item.
    bool Comando_Sistema(int item);
    // True while the layered look is on.
    bool Layered_Activo() const;
    // The window's menu and its items (null before Crea_Menu_Sistema).
    QMenu* Menu_Sistema() const { return menu_; }
    QAction* Item(int item) const;

    // Where placements go (the docking manager's store): called at every move and
    // resize while not maximised and not full screen.
    std::function<void(const TDatosFrame&, const TFrameAlojado*)> Graba_Posicion;
    // Where dock and close requests go (the main form).
    QObject* Destino_Mensajes = nullptr;

    // The placement of the window as it stands.
    TDatosFrame Datos() const;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    void Guarda_Posicion();
    bool Reenvia_Tecla(QKeyEvent* evento, bool pulsada);
    void Conmuta_Layered();
    void Pide_Refresco_Layered();

    TFrameAlojado* frame_ = nullptr;
    QToolButton* boton_menu_ = nullptr;
    QMenu* menu_ = nullptr;
    bool pantalla_completa_ = false;
    QRect antes_pantalla_completa_;
    std::unique_ptr<TLayeredULXWin> layered_;
    QImage fondo_layered_;
};

// The shadow of the layered look, on premultiplied ARGB pixels: the key colour
// becomes transparent and the button face half-transparent grey; every transparent
// pixel two or more pixels inside the edges takes the mean alpha of the other 24
// pixels of its 5 x 5 neighbourhood, as a grey.
void Sombra_Layered(QImage& imagen, QRgb color_cara_boton);
// The layered background of a window of that size whose client area lies at
// cliente inside it, with the caption text.
QImage Fondo_Layered(QSize ventana, QRect cliente, const QString& titulo);
