#pragma once
// The drawable elements of a 3-D object model, one class per 3DI command: faces,
// solids, boxes, lines and circles, swept and turned meshes, and the transforms that
// bracket them. Each reads its value once (the geometry is built then) and draws
// itself through the OpenGL context while its model records a display list; faces
// are shaded on the CPU with the models' light.

#include "base/Matrix3.h"
#include "drawing/Objetos_idc.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IDCOpenGL;
class TObjeto3D;
class TTextura3Di;

// The fields of a value split at sep: empty fields kept, a separator at the very end
// adds none; with maximo > 0 the last field keeps the rest of the value.
std::vector<std::string> Divide_Campos_3Di(const std::string& valor, char sep, int maximo);
// [x,y,z] of formulas (sums of bracketed vectors too); (0, 0, 0) otherwise. A value
// that is no number or out of range throws TXErrorObjeto3D.
vector3D Lee_Punto_3Di(const std::string& texto);
double Lee_Numero_3Di(const std::string& texto);
// The value itself, or TXErrorObjeto3D thrown for one that is no number or out of range.
double Comprueba_Valor_3Di(double v);

class TElementoObj3D {
public:
    TElementoObj3D(TObjeto3D& dueno_, int n_puntos) : dueno(dueno_), puntos(size_t(n_puntos)) {}
    virtual ~TElementoObj3D() = default;
    virtual void Pinta(IDCOpenGL& dc) = 0;
    // Field-count failures raise TXErrorObjeto3D; meshes write their message instead.
    virtual void Lee(const std::string& valor, std::string& mensaje) = 0;
    // The element's faces as triangles (three points each), in element coordinates.
    virtual void Triangulos(std::vector<vector3D>&) const {}

    TObjeto3D& dueno;
    std::vector<vector3D> puntos;
    TColorIG color = 0xFFFFFF;
    int32_t ancho_linea = 1;
    TTextura3Di* textura = nullptr;

protected:
    // The value's fields, exactly n of them (at most n taken), or the error raised.
    std::vector<std::string> Campos(const std::string& valor, int n, const char* error) const;
    TColorIG Sombreado(const vector3D& normal, bool dos_caras) const;
};

// A flat face of 3 or 4 corners with its normal.
class TElementoCara3D : public TElementoObj3D {
public:
    TElementoCara3D(TObjeto3D& d, int n, const char* error) : TElementoObj3D(d, n), error_(error) {}
    void Lee(const std::string& valor, std::string& mensaje) override;
    void Triangulos(std::vector<vector3D>& t) const override;
    vector3D normal{0, 0, 0};

private:
    const char* error_;
};

class TElementoQuad3D : public TElementoCara3D {
public:
    explicit TElementoQuad3D(TObjeto3D& d) : TElementoCara3D(d, 4, "Error reading Quad") {}
    void Pinta(IDCOpenGL& dc) override;
};

class TElementoTriang3D : public TElementoCara3D {
public:
    explicit TElementoTriang3D(TObjeto3D& d) : TElementoCara3D(d, 3, "More parameter needed in Triangle") {}
    void Pinta(IDCOpenGL& dc) override;
    // The corners given (a 3DS face): the normal as a read would compute it.
    void Pon_Esquinas(const vector3D& a, const vector3D& b, const vector3D& c);
};

class TElementoCono3D : public TElementoObj3D {
public:
    explicit TElementoCono3D(TObjeto3D& d) : TElementoObj3D(d, 2) {}
    void Pinta(IDCOpenGL& dc) override;
    void Lee(const std::string& valor, std::string& mensaje) override;
    double radio1 = 0, radio2 = 0;
};

class TElementoCylinder3D : public TElementoCono3D {
public:
    explicit TElementoCylinder3D(TObjeto3D& d) : TElementoCono3D(d) {}
    void Lee(const std::string& valor, std::string& mensaje) override;
};

class TElementoElipsoide3D : public TElementoObj3D {
public:
    explicit TElementoElipsoide3D(TObjeto3D& d) : TElementoObj3D(d, 1) {}
    void Pinta(IDCOpenGL& dc) override;
    void Lee(const std::string& valor, std::string& mensaje) override;
    double radios[3] = {0, 0, 0};
    // Kept as read; the drawing takes the radii along x, y and z.
    vector3D eje1{1, 0, 0}, eje2{0, 1, 0};
};

class TElementoEsfera3D : public TElementoElipsoide3D {
public:
    explicit TElementoEsfera3D(TObjeto3D& d) : TElementoElipsoide3D(d) {}
    void Lee(const std::string& valor, std::string& mensaje) override;
};

class TElementoPrisma3D : public TElementoObj3D {
public:
    explicit TElementoPrisma3D(TObjeto3D& d, const char* error = "Error reading Prism")
        : TElementoObj3D(d, 8), error_(error)
    {
    }
    void Pinta(IDCOpenGL& dc) override;
    void Lee(const std::string& valor, std::string& mensaje) override;
    void Triangulos(std::vector<vector3D>& t) const override;
    // The corners of a box of that size about the centre.
    void Pon_Caja(const vector3D& centro, const vector3D& lado);

protected:
    virtual vector3D Lado(const std::string& campo) const { return Lee_Punto_3Di(campo); }

private:
    const char* error_;
};

class TElementoCubo3D : public TElementoPrisma3D {
public:
    explicit TElementoCubo3D(TObjeto3D& d) : TElementoPrisma3D(d, "Error reading CUBE") {}

protected:
    vector3D Lado(const std::string& campo) const override;
};

class TElementoLinea : public TElementoObj3D {
public:
    explicit TElementoLinea(TObjeto3D& d) : TElementoObj3D(d, 2) {}
    void Pinta(IDCOpenGL& dc) override;
    void Lee(const std::string& valor, std::string& mensaje) override;
};

// A circle outline of 16 segments; the disc fills it.
class TElementoCircle : public TElementoObj3D {
public:
    explicit TElementoCircle(TObjeto3D& d, bool disco_ = false) : TElementoObj3D(d, 17), disco(disco_) {}
    void Pinta(IDCOpenGL& dc) override;
    void Lee(const std::string& valor, std::string& mensaje) override;
    void Triangulos(std::vector<vector3D>& t) const override;

    int32_t segmentos = 16;
    vector3D centro{0, 0, 0}, normal{0, 0, 0};
    double radio = 0;
    bool disco;
    std::array<vector2D, 17> mapa{};
};

class TElementoDisco : public TElementoCircle {
public:
    explicit TElementoDisco(TObjeto3D& d) : TElementoCircle(d, true) {}
};

// A polyline inside a swept or turned mesh, with its segment lengths.
class TElementoPolilinea {
public:
    bool Lee(const std::string& valor, std::string& mensaje);
    bool Lee_Con_Numeros(const std::string& valor, std::vector<double>& valores, std::string& mensaje);
    void Coloca(const vector3D& origen, const vector3D& desplazamiento, double factor);
    vector3D Suma_Productos() const;
    void Calcula_Longitudes();
    void Inserta_Puntos(int indice, const std::vector<vector3D>& nuevos);
    int Num() const { return int(puntos.size()); }

    std::vector<vector3D> puntos;
    std::vector<double> longitudes;
    double total = 0;
};

// Inserts points where the values change fast (used only with a texture).
void Densifica(TElementoPolilinea& p, std::vector<double>& valores);

// A mesh of quads between rings of points, with smooth point normals.
class TElementoQuads : public TElementoObj3D {
public:
    explicit TElementoQuads(TObjeto3D& d) : TElementoObj3D(d, 0) {}
    void Pinta(IDCOpenGL& dc) override;
    void Triangulos(std::vector<vector3D>& t) const override;
    void Crea_Malla(const std::vector<std::vector<vector3D>>& anillos, TElementoPolilinea& perfil,
                    TElementoPolilinea& camino);
    int Num_Quads() const { return int(quads.size()); }

    std::vector<vector3D> normales;
    std::vector<vector2D> mapa;
    std::vector<std::array<int32_t, 4>> quads;
    bool invierte_normales = false;

protected:
    bool blanco_con_textura = false;
};

class TElementoXtrusion : public TElementoQuads {
public:
    explicit TElementoXtrusion(TObjeto3D& d) : TElementoQuads(d) { blanco_con_textura = true; }
    void Lee(const std::string& valor, std::string& mensaje) override;
    int Num_Anillos() const { return perfil.Num() ? int(puntos.size()) / perfil.Num() : 0; }

    std::vector<double> escalas;
    TElementoPolilinea perfil, camino;
    vector3D origen{0, 0, 0};
};

class TElementoRevolution : public TElementoQuads {
public:
    explicit TElementoRevolution(TObjeto3D& d) : TElementoQuads(d) {}
    void Lee(const std::string& valor, std::string& mensaje) override;

    TElementoPolilinea perfil;
    vector3D a{0, 0, 0}, b{0, 0, 0};
};

// A transform opened until its POP: a 4 x 4 matrix multiplied onto what follows.
class TElementoPush : public TElementoObj3D {
public:
    explicit TElementoPush(TObjeto3D& d) : TElementoObj3D(d, 0) {}
    void Pinta(IDCOpenGL& dc) override;
    void Pon_Matriz(const TMatriz4& m);
    TMatriz4 matriz;
};

class TElementoPushTrans : public TElementoPush {
public:
    using TElementoPush::TElementoPush;
    void Lee(const std::string& valor, std::string& mensaje) override;
};

class TElementoPushScale : public TElementoPush {
public:
    using TElementoPush::TElementoPush;
    void Lee(const std::string& valor, std::string& mensaje) override;
};

class TElementoPushTurn : public TElementoPush {
public:
    using TElementoPush::TElementoPush;
    void Lee(const std::string& valor, std::string& mensaje) override;
};

class TElementoPop : public TElementoObj3D {
public:
    explicit TElementoPop(TObjeto3D& d) : TElementoObj3D(d, 0) {}
    void Pinta(IDCOpenGL& dc) override;
    void Lee(const std::string& valor, std::string& mensaje) override;
};
