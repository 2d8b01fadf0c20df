/*
 * Provides an OpenGL context without a window, on EGL's surfaceless platform. As there is no
 * window surface to draw into, the context owns a framebuffer object with a colour and a depth
 * renderbuffer. Abre sets up display, API, context and function pointers in that order and ends in
 * Redimensiona, which builds the framebuffer and is also the way to change its size later.
 * Haz_Actual comes before any OpenGL call, since those act on the thread's current context.
 */
#include "platform/gl/Contexto_gl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

namespace gl {

namespace {

// The framebuffer calls are fetched at run time through Funcion_GL. Carga must succeed before any
// of them is used, because the callers do not test the pointers.
struct TFuncionesFbo {
    PFNGLGENFRAMEBUFFERSPROC gen_fb = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind_fb = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC del_fb = nullptr;
    PFNGLGENRENDERBUFFERSPROC gen_rb = nullptr;
    PFNGLBINDRENDERBUFFERPROC bind_rb = nullptr;
    PFNGLDELETERENDERBUFFERSPROC del_rb = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC storage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC attach = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC status = nullptr;

    bool Carga()
    {
        gen_fb = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(Funcion_GL("glGenFramebuffers"));
        bind_fb = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(Funcion_GL("glBindFramebuffer"));
        del_fb = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(Funcion_GL("glDeleteFramebuffers"));
        gen_rb = reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(Funcion_GL("glGenRenderbuffers"));
        bind_rb = reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(Funcion_GL("glBindRenderbuffer"));
        del_rb = reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(Funcion_GL("glDeleteRenderbuffers"));
        storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(Funcion_GL("glRenderbufferStorage"));
        attach = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(Funcion_GL("glFramebufferRenderbuffer"));
        status = reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(Funcion_GL("glCheckFramebufferStatus"));
        return gen_fb && bind_fb && del_fb && gen_rb && bind_rb && del_rb && storage && attach && status;
    }
};

class TContextoEGL : public TContextoGL {
public:
    // Also runs after an Abre that failed half way, so each step depends on what exists: without a
    // context nothing is done, and without a framebuffer Libera_Fbo returns before using a pointer
    // that may not be loaded.
    ~TContextoEGL() override
    {
        if (contexto_ != EGL_NO_CONTEXT) {
            // The framebuffer and its renderbuffers belong to this context and can be deleted only
            // while it is current.
            if (Haz_Actual()) Libera_Fbo();
            // EGL puts off destroying a context that is still current, so it is released first.
            eglMakeCurrent(pantalla_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(pantalla_, contexto_);
        }
    }

    bool Abre(int ancho, int alto, std::string& error)
    {
        auto obtener = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!obtener) return Falla("EGL has no platform displays", error);
        pantalla_ = obtener(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint mayor = 0, menor = 0;
        if (pantalla_ == EGL_NO_DISPLAY || !eglInitialize(pantalla_, &mayor, &menor))
            return Falla("EGL surfaceless display not available", error);
        // The API is chosen per thread and starts as OpenGL ES, so this must come before the
        // context is created.
        if (!eglBindAPI(EGL_OPENGL_API)) return Falla("EGL has no desktop OpenGL", error);
        const EGLint atributos[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                    EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
        // No config is given because there is no surface whose format it would have to match; the
        // pixel formats are set by the renderbuffers.
        contexto_ = eglCreateContext(pantalla_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, atributos);
        if (contexto_ == EGL_NO_CONTEXT) return Falla("EGL context not created", error);
        if (!Haz_Actual()) return Falla("EGL context cannot be made current", error);
        if (!fbo_.Carga()) return Falla("OpenGL has no framebuffer objects", error);
        return Redimensiona(ancho, alto, error);
    }

    // Replaces the framebuffer instead of resizing it, so the previous picture is lost and the
    // number from Framebuffer() must be asked again. A size below 1 is refused before anything is
    // released.
    bool Redimensiona(int ancho, int alto, std::string& error)
    {
        if (ancho < 1 || alto < 1) return Falla("empty size", error);
        if (!Haz_Actual()) return Falla("EGL context cannot be made current", error);
        Libera_Fbo();
        ancho_ = ancho;
        alto_ = alto;
        fbo_.gen_fb(1, &marco_);
        fbo_.bind_fb(GL_FRAMEBUFFER, marco_);
        fbo_.gen_rb(2, buffers_);
        fbo_.bind_rb(GL_RENDERBUFFER, buffers_[0]);
        fbo_.storage(GL_RENDERBUFFER, GL_RGBA8, ancho, alto);
        fbo_.attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        fbo_.bind_rb(GL_RENDERBUFFER, buffers_[1]);
        fbo_.storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, ancho, alto);
        fbo_.attach(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        // Can be checked only after both renderbuffers have storage of the same size and are
        // attached.
        if (fbo_.status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return Falla("framebuffer incomplete", error);
        // Drawing and reading both go to the colour renderbuffer. The framebuffer object stores
        // this choice, so binding it again brings it back.
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        return true;
    }

    // Cheap when the context is already current, and then the framebuffer binding is left as it
    // is. Only a real switch binds the own framebuffer again.
    bool Haz_Actual() override
    {
        if (eglGetCurrentContext() == contexto_) return true;
        if (!eglMakeCurrent(pantalla_, EGL_NO_SURFACE, EGL_NO_SURFACE, contexto_)) return false;
        // marco_ is 0 during the first call from Abre, when bind_fb has not been loaded yet.
        if (marco_) fbo_.bind_fb(GL_FRAMEBUFFER, marco_);
        return true;
    }
    int Ancho() const override { return ancho_; }
    int Alto() const override { return alto_; }
    unsigned Framebuffer() const override { return marco_; }
    // There are no buffers to swap; glFinish waits until the frame is fully drawn, so its pixels
    // can then be read.
    void Presenta() override { glFinish(); }

private:
    static bool Falla(const char* texto, std::string& error)
    {
        error = texto;
        return false;
    }
    void Libera_Fbo()
    {
        if (!marco_) return;
        fbo_.bind_fb(GL_FRAMEBUFFER, 0);
        fbo_.del_fb(1, &marco_);
        fbo_.del_rb(2, buffers_);
        // Marks the framebuffer as gone, so a second call does nothing.
        marco_ = 0;
    }

    EGLDisplay pantalla_ = EGL_NO_DISPLAY;
    EGLContext contexto_ = EGL_NO_CONTEXT;
    TFuncionesFbo fbo_;
    GLuint marco_ = 0;
    GLuint buffers_[2] = {0, 0};
    int ancho_ = 0, alto_ = 0;
};

} // namespace

// When Abre fails, c is destroyed on return and gives back whatever had been created.
std::unique_ptr<TContextoGL> Crea_Contexto_EGL(int ancho, int alto, std::string& error)
{
    auto c = std::make_unique<TContextoEGL>();
    if (!c->Abre(ancho, alto, error)) return nullptr;
    return c;
}

// Returns false for a context of another back end, where the cast gives null, and when the resize
// fails; the error text is dropped.
bool Redimensiona_EGL(TContextoGL& contexto, int ancho, int alto)
{
    auto* c = dynamic_cast<TContextoEGL*>(&contexto);
    std::string error;
    return c && c->Redimensiona(ancho, alto, error);
}

void* Funcion_GL(const char* nombre)
{
    return reinterpret_cast<void*>(eglGetProcAddress(nombre));
}

} // namespace gl
