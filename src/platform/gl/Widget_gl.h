#pragma once
// The window back end of the OpenGL context: a widget with its own compatibility
// profile context (depth 24) that draws into the framebuffer the widget gives.
// It has no back buffer of its own: the finished frame is shown by the widget's
// composition. The owner learns of a new context (initializeGL, also after the
// widget moved to another window), of resizes and of paints.

#include "platform/gl/Contexto_gl.h"

#include <QOpenGLWidget>

#include <functional>

namespace gl {

class TWidgetGL : public QOpenGLWidget, public TContextoGL {
public:
    explicit TWidgetGL(QWidget* padre = nullptr);
    ~TWidgetGL() override;

    bool Haz_Actual() override;
    int Ancho() const override;
    int Alto() const override;
    unsigned Framebuffer() const override;
    void Presenta() override;

    // Called with the context current.
    std::function<void()> Al_Crear_Contexto;
    std::function<void()> Al_Perder_Contexto;
    std::function<void(int, int)> Al_Redimensionar;
    std::function<void()> Al_Pintar;
    bool Pintando() const { return pintando_; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    bool pintando_ = false;
    QMetaObject::Connection perdida_;
};

} // namespace gl
