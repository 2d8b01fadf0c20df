#include "platform/gl/Widget_gl.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

namespace gl {

TWidgetGL::TWidgetGL(QWidget* padre) : QOpenGLWidget(padre)
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setDepthBufferSize(24);
    setFormat(f);
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

TWidgetGL::~TWidgetGL()
{
    if (Al_Perder_Contexto && context()) {
        makeCurrent();
        Al_Perder_Contexto();
        doneCurrent();
    }
}

bool TWidgetGL::Haz_Actual()
{
    if (!context() || !context()->isValid()) return false;
    if (QOpenGLContext::currentContext() != context()) makeCurrent();
    return QOpenGLContext::currentContext() == context();
}

int TWidgetGL::Ancho() const
{
    return int(width() * devicePixelRatioF());
}

int TWidgetGL::Alto() const
{
    return int(height() * devicePixelRatioF());
}

unsigned TWidgetGL::Framebuffer() const
{
    return defaultFramebufferObject();
}

void TWidgetGL::Presenta()
{
    // Inside a paint the widget shows the frame when the paint returns; a frame
    // drawn outside one is shown at the next composition.
    if (!pintando_) QOpenGLWidget::update();
}

void TWidgetGL::initializeGL()
{
    // A new context (first show, or the widget went to another window): the old
    // one's objects are gone with it.
    disconnect(perdida_);
    perdida_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        if (Al_Perder_Contexto) {
            makeCurrent();
            Al_Perder_Contexto();
            doneCurrent();
        }
    });
    if (Al_Crear_Contexto) Al_Crear_Contexto();
}

void TWidgetGL::resizeGL(int w, int h)
{
    if (Al_Redimensionar) Al_Redimensionar(w, h);
}

void TWidgetGL::paintGL()
{
    pintando_ = true;
    if (Al_Pintar) Al_Pintar();
    pintando_ = false;
}

} // namespace gl
