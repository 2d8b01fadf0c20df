/*
 * Turns bitmap rows into OpenGL textures and keeps a program-wide list of the live names, so that
 * they can be freed together. The source rectangle and Lado must be set first; then Genera_Id()
 * gets a name and CreateOpenGL() gathers the texels and hands them to Sube() for the upload. The
 * sizes that Sube() records decide whether the next upload may overwrite the stored image, and
 * they scale the results of Coord_Textura() and Memoria(). These calls need a current OpenGL
 * context.
 */
#include "view3d/Textura_ig.h"

#include "app/settings/Config.h"
#include "base/Registra.h"
#include "drawing/Dib_ig.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

int errores_textura = 0;

void Registra_Error(int codigo)
{
    if (++errores_textura < 10) {
        DString t("Error creating texture: ");
        t << codigo;
        RegistroGPS().Escribe(t.c_str(), true);
    }
}

} // namespace

int Errores_Textura()
{
    return errores_textura;
}

TTexturaIG::~TTexturaIG()
{
    Libera();
}

void TTexturaIG::Genera_Id()
{
    // A texture that has a name keeps it, so repeated calls do not leak names. If OpenGL gives
    // none, Id stays 0 and nothing is registered.
    if (Id != 0) return;
    GLuint nombre = 0;
    glGenTextures(1, &nombre);
    Id = nombre;
    if (Id) Gestor_Texturas().Registra(this, int32_t(Id));
}

void TTexturaIG::Libera()
{
    // A negative Lado with a live Id skips the OpenGL deletion and just leaves the registry. After
    // a release Id is 0, so a second call, such as the destructor's, does neither.
    if (Lado >= 0 && Id != 0) {
        const GLuint nombre = Id;
        glDeleteTextures(1, &nombre);
        Gestor_Texturas().Quita(this, int32_t(Id));
    } else if (Id != 0) {
        Gestor_Texturas().Quita(this, int32_t(Id));
    }
    Lado = -1;
    Id = 0;
    // With -1 here the next Sube() cannot take the overwrite path and defines the image anew.
    Lado_Subido = -1;
    Tipo = 0;
}

int TTexturaIG::CreateOpenGL(const TDibIG& dib, int bits, int mipmaps)
{
    // The source rectangle's texels, rows from the bottom of the picture up; a
    // bitmap stored bottom-up has its last picture row first.
    const int alto_dib = dib.Alto_Absoluto();
    const bool desde_abajo = dib.Retorna_Alto() > 0 || !Corregir_Descendente;
    // Holds a whole bitmap row, so X0 + Ancho must not pass the bitmap's width.
    std::vector<uint32_t> fila(size_t(std::max(dib.Retorna_Ancho(), 1)));
    std::vector<uint32_t> texeles(size_t(Ancho) * size_t(Alto));
    const bool con_alfa = dib.Retorna_Bits_Pixel() == 32;
    for (int j = 0; j < Alto; ++j) {
        // With Y0 = 10, Alto = 20 and a bitmap 100 rows high, j = 0 is picture row 29 from the
        // top; stored bottom-up, that is row 100 - 1 - 29 = 70.
        const int desde_arriba = Y0 + Alto - 1 - j;
        const int guardada = desde_abajo ? alto_dib - 1 - desde_arriba : desde_arriba;
        dib.Lee_Fila(guardada, fila.data());
        for (int i = 0; i < Ancho; ++i) {
            const uint32_t w = fila[size_t(X0 + i)];
            // Bitmaps of other depths carry no alpha, so it is forced to opaque: 0x00FF8000
            // becomes 0xFFFF8000.
            texeles[size_t(j) * size_t(Ancho) + size_t(i)] = con_alfa ? w : (w | 0xFF000000u);
        }
    }
    return Sube(texeles.data(), Ancho, Alto, bits, mipmaps);
}

int TTexturaIG::Sube(const uint32_t* texeles, int w, int h, int bits, int mipmaps)
{
    // Negative takes the user's setting, 0 means no mipmaps and a positive value asks for them.
    const bool con_mipmaps = mipmaps < 0 ? ConfigGPS->Usar_Texturas_Mipmap.Valor() : mipmaps != 0;
    Bits = bits == 32 ? 32 : bits == 16 ? 16 : 24;
    const GLint interno = Bits == 32 ? GL_RGBA8 : Bits == 16 ? GL_RGB5 : GL_RGB8;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, Id);
    // Overwriting would replace level 0 alone and leave the smaller levels stale, so a mipmapped
    // texture is rebuilt whole.
    if (con_mipmaps) Lado_Subido = -1;
    // Takes out an error left by earlier calls, which would otherwise be blamed on this upload.
    GLenum error = glGetError();
    bool subido = false;
    if (Lado_Subido >= 0 && Lado_Subido == Lado && !con_mipmaps && Ancho_Subido == w && Alto_Subido == h) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, texeles);
        error = glGetError();
        // This error means that the name has no matching image yet, so the full upload below runs
        // instead. Other errors are returned to the caller.
        subido = error != GL_INVALID_OPERATION;
        if (!subido) error = 0;
    }
    if (!subido) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLint envoltura = Limitada ? GL_CLAMP : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, envoltura);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, envoltura);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without mipmaps the filter must be GL_LINEAR: OpenGL's default expects the smaller
        // levels and would treat the texture as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, con_mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        error = glGetError();
        if (con_mipmaps) {
            const GLint r = gluBuild2DMipmaps(GL_TEXTURE_2D, interno, w, h, GL_BGRA, GL_UNSIGNED_BYTE, texeles);
            const GLenum e = glGetError();
            // GLU reports failure through its return value, which takes precedence over the OpenGL
            // error flag.
            error = r != 0 ? GLenum(r) : e;
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, interno, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, texeles);
            error = glGetError();
            Lado_Subido = Lado;
        }
        Ancho_Subido = w;
        Alto_Subido = h;
    }
    glDisable(GL_TEXTURE_2D);
    Mipmaps = con_mipmaps;
    if (error != 0) Registra_Error(int(error));
    return int(error);
}

bool TTexturaIG::Coord_Textura(const vector2D& punto, double& s, double& t) const
{
    if (!Creada() || Ancho_Subido <= 0 || Alto_Subido <= 0) return false;
    const double a = std::trunc(punto.x - X0);
    double b = std::trunc(punto.y - Y0);
    // Rows were uploaded from the bottom up, so t grows upwards. With X0 = Y0 = 0, Escala 1 and a
    // 256 x 256 upload, pixel (64.7, 64.2) truncates to (64, 64) and gives s = 0.25, t = 192 / 256
    // = 0.75.
    if (Invertir_Y) b = Alto - b;
    s = a * Escala / Ancho_Subido;
    t = b * Escala / Alto_Subido;
    return !Limitada || (s >= 0 && s <= 1 && t >= 0 && t <= 1);
}

double TTexturaIG::Memoria() const
{
    // Widened to 64 bits before multiplying, so large sizes do not overflow. A 256 x 256 texture
    // of 24 bits gives 196608 bytes, or 262143 with the third added for mipmaps.
    double m = double(int64_t(Ancho_Subido) * Alto_Subido * Bits / 8);
    if (Mipmaps) m = std::trunc(m * 1.33333);
    return m;
}

bool TTexturaIG::Residente() const
{
    if (!Creada()) return false;
    GLboolean r = GL_FALSE;
    const GLuint nombre = Id;
    // When all the names asked about are resident OpenGL returns true and leaves r unwritten, so r
    // alone would not tell.
    return glAreTexturesResident(1, &nombre, &r) == GL_TRUE || r == GL_TRUE;
}

void TTexturaIG::Suma_Estadistica(TEstadisticaTexturas& e) const
{
    if (!Creada()) return;
    e.cuenta++;
    if (Residente()) e.residentes++;
    e.bytes += Memoria();
}

void TGestorTexuras::Registra(TTexturaIG* t, int32_t id)
{
    // The first texture registered under a name stays; a duplicate is ignored.
    for (const TTextPtrGest& e : entradas_)
        if (e.id == id) return;
    entradas_.push_back({t, id});
}

void TGestorTexuras::Quita(TTexturaIG*, int32_t id)
{
    std::erase_if(entradas_, [id](const TTextPtrGest& e) { return e.id == id; });
}

void TGestorTexuras::Libera_Todas()
{
    while (!entradas_.empty()) {
        TTexturaIG* t = entradas_.back().textura;
        const size_t antes = entradas_.size();
        t->Libera();
        // Libera() normally removes the entry through Quita(). An entry whose texture no longer
        // holds that name would stay, and the loop would never end without this pop.
        if (entradas_.size() == antes) entradas_.pop_back();
    }
}

TGestorTexuras& Gestor_Texturas()
{
    // Never destroyed: textures held by other static objects unregister at exit.
    static TGestorTexuras* gestor = new TGestorTexuras;
    return *gestor;
}

TListaIG::~TListaIG()
{
    if (Nombre >= 0) glDeleteLists(GLuint(Nombre), 1);
}

void TListaIG::Genera()
{
    if (Nombre < 0) Nombre = int32_t(glGenLists(1));
}
