// zarvo-3d glinfo: the OpenGL of the headless context: vendor, renderer, version and
// the largest texture side.

#include "Entorno_3d.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

int Glinfo(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    auto contexto = gl::Crea_Contexto_EGL(o.ancho, o.alto, error);
    if (!contexto) return runner::Fail(error);
    auto texto = [](GLenum e) {
        const GLubyte* t = glGetString(e);
        return t ? reinterpret_cast<const char*>(t) : "";
    };
    GLint maximo = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximo);
    std::printf("vendor %s\nrenderer %s\nversion %s\nmax-texture %d\n", texto(GL_VENDOR), texto(GL_RENDERER),
                texto(GL_VERSION), int(maximo));
    return 0;
}

runner::Runner_Command glinfo("glinfo", "", Glinfo);

} // namespace
