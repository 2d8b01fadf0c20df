#pragma once
// IDCOpenGL: the drawing layer of the 3-D view. It binds an OpenGL context (of the
// platform layer) and keeps what every 3-D drawing needs: the viewport, the
// perspective parameters, the light that shades colours, the current view matrix
// and the font lists; and it offers the primitives, projections, textures, display
// lists and 3-D texts with which the viewer and the renderers draw. Vertices are
// sent relative to a local origin (single precision near the camera).

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "drawing/Objetos_idc.h"
#include "terrain/Luz.h"
#include "view3d/Textura_ig.h"

#include <cstdint>
#include <vector>

namespace gl {
class TContextoGL;
}
class TDibIG;
struct TRect;
class TRectDouble;

struct TDatosNiebla {
    int32_t modo = 2; // 0 exponential, 1 squared exponential, 2 linear
    TColorIG color = 0x777777;
    double densidad = 0.35, inicio = 1.0, fin = 5.0;
};

// A point of a timed line: position, colour and time, in increasing time.
struct vector3Dex {
    vector3D p;
    TColorIG color;
    double tiempo = 0;
};
bool Interpola_Punto_Tiempo(const vector3Dex* puntos, int k, double tiempo, vector3Dex& salida);

vector3D Punto_Esferico(double radio, double azimut, double elevacion);
vector3D Punto_Elipsoide(double longitud, double latitud, double a, double b, double c);
void Color_a_Vec3(TColorIG c, float v[3]);

class IDCOpenGL {
public:
    IDCOpenGL();
    virtual ~IDCOpenGL();
    IDCOpenGL(const IDCOpenGL&) = delete;
    IDCOpenGL& operator=(const IDCOpenGL&) = delete;

    // Binding to a context; false with the error text.
    bool SetWindow(gl::TContextoGL* ventana, int& bits, TColorIG fondo, const TRect& r, int max_textura,
                   DString& error);
    void ReleaseWindow();
    bool Tiene_Contexto() const { return Contexto != nullptr; }
    gl::TContextoGL* Ventana_GL() const { return Contexto; }
    // False when the context cannot be made current.
    bool MakeCurrent();
    void SetSize(int ancho, int alto);

    // Frame operations.
    void Clear();
    void Swap();
    void SetBackColor(TColorIG c);
    void SetMatrices(const TMatriz4& vista, const TMatriz4& proyeccion, bool componer);
    void Push_Matrices();
    void Pop_Matrices();
    void Inicia_2D(bool hacia_arriba);
    void SetBlend(bool on);
    void SetDepthTest(bool on);
    void SetLineWidth(double ancho);
    void Desactiva_Iluminacion();
    void SetFog(bool on, const TDatosNiebla& niebla);
    // The frame as a 24-bit bitmap of the viewport size.
    bool Captura(TDibIG& salida);

    // Colours.
    void SetColor(TColorIG c);
    void Color_Iluminado(TColorIG& c, const vector3D& normal, bool dos_caras) const;

    // Primitives (world coordinates; mode 3 is always a line strip).
    void Vertice(const vector3D& p);
    void Pinta_Linea(const vector3D& a, const vector3D& b);
    void Pinta_Linea_Strip(const vector3D* p, int n);
    void Pinta_Poligono(const vector3D* p, int n, const TColorIG* colores, int modo);
    void Pinta_Poligono_Textura(const vector3D* p, const vector2D* mapa, int n, const TTexturaIG& t);
    void Pinta_Quad_Colores(const vector3D* p, const vector2D* st, const TTexturaIG* t, int modo,
                            const float colores[4][3]);
    void Quad_Strip_Textura_Fst(int n, const vector3D* p, const vector2D* st, const TTexturaIG* t, int modo,
                                const float (*colores)[3]);
    void Pinta_Cara(int n, const vector3D* p, const vector2D* mapa, const TTexturaIG* t, int modo,
                    const TColorIG* colores, bool por_vertice, vector2D* area);
    void Pinta_Cono(const vector3D& base, const vector3D& punta, double a, double b, TColorIG color, int modo,
                    const TTexturaIG* t);
    void Pinta_Esfera(const vector3D& centro, double r, TColorIG color, int modo, int divisiones);
    void Pinta_Elipsoide(const vector3D& centro, double a, double b, double c, TColorIG color, int modo,
                         const TTexturaIG* t, bool sombrea, int divisiones, const TRectDouble* limites);
    void Pinta_Circulo(const vector3D& centro, double r, int segmentos);
    void Pinta_Anillo(const vector3D& centro, double r1, double r2, TColorIG interior, TColorIG exterior,
                      int segmentos);
    void Pinta_Ejes(const vector3D& origen, double l);
    void Pinta_Track_Tiempo(const vector3Dex* p, int n, double desde, double hasta);

    // Projections: to window pixels (y from the top) or normalised coordinates.
    void Proyecta(const vector3D& p, vector3D& pantalla, bool& visible, bool pixeles);
    void Proyecta_2D(const vector3D& p, vector2D& pantalla, bool& visible, bool pixeles);
    bool Desproyecta(const vector3D& pantalla, vector3D& p, bool pixeles);

    // Textures, lists and texts.
    bool Crea_Textura(const TDibIG& dib, const TRect* origen, int bits, int mipmaps, TTexturaIG& t,
                      DString& error);
    void Activa_Textura(const TTexturaIG& t);
    void Desactiva_Textura(const TTexturaIG& t);
    void Reinicia_Textura();
    int Max_Tamanyo_Textura();
    void Inicia_Lista(TListaIG& l, bool ejecuta);
    void Fin_Lista(TListaIG& l);
    void Pinta_Lista(const TListaIG& l);
    void Crea_Fuente();
    void Pinta_Texto_3D(const vector3D& p, const char* texto);

    // The vertices drawn are relative to this world point.
    vector3D Origen_Local{0, 0, 0};

    int32_t Viewport[4] = {0, 0, 0, 0}; // left, top, right (width), bottom (height)
    TLuz Luz;
    bool Perspectiva = false;
    int32_t Bits_Color = 0;
    bool Sin_Textos = false;
    double Angulo_Vision = 60.0;
    double Plano_Cercano = 0.01;
    double Plano_Lejano = 1000.0;
    TMatriz4 Matriz_Actual;
    int32_t Base_Fuente = -1;
    int32_t Max_Textura = 0;

protected:
    gl::TContextoGL* Contexto = nullptr;

private:
    // The depth buffer, read once per frame on the first projection after the
    // clear: a read per projected object stalls the pipeline each time.
    std::vector<float> profundidad_;
    int profundidad_ancho_ = 0, profundidad_alto_ = 0;
    bool profundidad_leida_ = false;
    float Profundidad(int x, int y, const int real[4]);
    void Envia(const vector3D& p);
    // Normalised and window coordinates of a point under the current matrices.
    bool Proyecta_Punto(const vector3D& p, vector3D& ventana, vector3D& pixel, int real[4]) const;
    void Carga_Proyeccion_Perspectiva();
};

// The largest texture side learned from the driver for the whole run (-1: not yet).
int Max_Textura_Aprendida();
void Pon_Max_Textura_Aprendida(int lado);
