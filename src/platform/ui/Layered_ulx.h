#pragma once
// TLayeredULXWin: the per-pixel-alpha look of a window. The window's background
// picture, with the window's controls painted into it, becomes the whole window:
// frameless and translucent where the picture is. It needs a compositing manager;
// without one it reports failure and the window stays as it was.
#include <QImage>
#include <QPoint>

#include <Qt>

class QWidget;

namespace ui {
// True when the display runs a compositing manager, so translucent windows show.
bool Hay_Composicion();
} // namespace ui

class TLayeredULXWin {
public:
    using TPostProceso = void (*)(QImage& imagen, void* datos);

    // The form and the background (32-bit) are not owned. With control keying a
    // control's pixel is copied only where the control changed it and it is not
    // pure white, and children of controls are painted the same way.
    TLayeredULXWin(QWidget* form, const QImage* fondo, bool control_keying);
    ~TLayeredULXWin();
    TLayeredULXWin(const TLayeredULXWin&) = delete;
    TLayeredULXWin& operator=(const TLayeredULXWin&) = delete;

    void Pon_Post_Proceso(TPostProceso funcion, void* datos);
    void Pon_Fondo(const QImage* fondo) { fondo_ = fondo; }
    // Renders the picture and shows the window with it; true on success.
    bool Activa();
    // Ends the look: the window's own frame and painting return.
    void Desactiva();
    bool Activo() const { return activo_; }
    // The picture the window paints while active (premultiplied ARGB).
    const QImage& Imagen() const { return imagen_; }
    // The picture with the controls painted in, without showing it.
    QImage Compone() const;

private:
    void Pinta_Control(QWidget* control, QImage& imagen, QPoint origen) const;

    QWidget* form_;
    const QImage* fondo_;
    bool keying_;
    int alto_titulo_ = 0;
    bool activo_ = false;
    TPostProceso post_ = nullptr;
    void* datos_post_ = nullptr;
    QImage imagen_;
    Qt::WindowFlags flags_antes_;
    bool estilo_puesto_ = false;
};
