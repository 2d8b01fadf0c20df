#pragma once
// TObjeto3D: a 3-D object model, a small scene drawn at a position (pilots, the
// simulator, waypoints, the box and compass of the view, attached model files). It
// is read from 3DI text (the program's own format), from a 3DS mesh or from text in
// memory; it owns its elements, the textures they use, the "#define" substitutions
// of its text, an optional placement and, after its first paint, a display list.

#include "base/Dstring.h"
#include "base/Matrix3.h"
#include "base/Nom_fitx.h"
#include "drawing/Objetos_idc.h"
#include "view3d/Textura_ig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IDCOpenGL;
class TDibIGformat;
class TDibIGyMask;
class TElementoObj3D;
class TFicheroULX;
class TLuz;
class TObjeto3Dmatrix;

// A value of a model line that cannot be read: its message stops the read.
struct TXErrorObjeto3D {
    std::string mensaje;
};

// The light with which every model shades its faces.
const TLuz& Luz_Objetos();

// One texture of a model: the image is held from loading until its OpenGL texture
// is made, then released.
class TTextura3Di {
public:
    TTextura3Di();
    ~TTextura3Di();
    bool Lee(const char* ruta, DString& mensaje);
    // Makes the OpenGL texture once, outside any display list.
    void Crea_Textura(IDCOpenGL& dc);
    // The image's width while it is held, then the texture's side.
    int Ancho() const;
    const TTexturaIG* Usable() const { return textura.Creada() ? &textura : nullptr; }

    TStringNomFitx fichero;
    std::unique_ptr<TDibIGformat> imagen;
    int32_t mipmap = -1; // -1 as the setting says, 0 none, other values mipmaps
    bool invertir = true;
    TTexturaIG textura;
};

class TTexturas3Di {
public:
    // The texture named by the "TEXTURET" fields; false with the message.
    bool Anyade(const char* fichero, const char* fichero_modelo, bool transparencia, int mipmap, bool invertir,
                DString& mensaje);
    TTextura3Di* Actual() const;
    void Vacia();
    int Num() const { return int(lista.size()); }

    int32_t actual = -1;
    std::vector<std::unique_ptr<TTextura3Di>> lista;
};

// The "#define" substitutions of a 3DI text, in definition order.
class TDefines3Di {
public:
    enum TResultado { Linea, Definicion, Error };
    // A definition line is stored; any other line comes back substituted. A
    // definition whose value holds its own name, or a line that grows past the line
    // limit, is an error with its text.
    TResultado Aplica(std::string& linea, std::string& error);
    void Anyade(const std::string& nombre, const std::string& valor);
    void Vacia() { lista.clear(); }

    struct TDefine3Di {
        std::string nombre, valor;
    };
    std::vector<TDefine3Di> lista;
};

class TObjeto3D {
public:
    TObjeto3D();
    ~TObjeto3D();
    TObjeto3D(const TObjeto3D&) = delete;
    TObjeto3D& operator=(const TObjeto3D&) = delete;

    // By extension: 3di, 3ds (dwg is known and fails without a message); then the
    // companion ".matrix" placement.
    bool Abre(const char* fichero, DString& mensaje);
    bool Abre_3DI(const char* fichero, DString& mensaje);
    bool Abre_3DS(const char* fichero, DString& mensaje);
    bool Lee_3DI(TFicheroULX& fuente, DString& mensaje);
    // Angles in radians; f is the vertical factor of the scene.
    void Pinta(const vector3D& posicion, IDCOpenGL& dc, double rumbo, double escala_, double cabeceo, double f,
               double alabeo);
    int Num_Elementos() const { return int(elementos.size()); }
    const TElementoObj3D* Elemento(int i) const { return elementos[size_t(i)].get(); }
    TDibIGyMask* Icono();
    bool Tiene_Transparencias() const { return transparentes; }
    void Suma_Estadisticas_Texturas(TEstadisticaTexturas& e) const;
    const TObjeto3Dmatrix* Colocacion() const { return colocacion.get(); }
    const TStringNomFitx& Fichero() const { return fichero; }
    const TTexturas3Di& Texturas() const { return texturas; }
    // The faces of the elements as triangles (three points each) under the
    // transforms of the text: the file's coordinates, before placement and turn.
    void Triangulos(std::vector<vector3D>& t) const;
    // The model point v in model coordinates: the placement, then the model turn
    // about the centre (what a paint at the origin with no heading shows, unscaled).
    vector3D Punto_Modelo(const vector3D& v) const;

    // Owner's bookkeeping of the transforms open while reading and drawing.
    int32_t profundidad = 0;

    vector3D centro{0, 0, 0};
    double escala = 1.0;
    double giro_modelo = 0;
    bool orienta_horizontal = false, orienta_vertical = false;
    bool render = true;
    bool transparentes = false;

private:
    void Vacia_Lectura();
    void Pinta_Elementos(IDCOpenGL& dc);
    // A model line (after substitution) of line number n.
    enum TLectura { Leida, Fallida, Parada };
    TLectura Lee_Orden(const std::string& linea, int n, TColorIG& color, int& ancho, DString& mensaje);
    bool Lee_Textura(const std::string& valor, DString& mensaje);
    void Anyade_Elemento(std::unique_ptr<TElementoObj3D> e, const std::string& valor, TColorIG color, int ancho,
                         DString& mensaje);

    std::vector<std::unique_ptr<TElementoObj3D>> elementos;
    std::unique_ptr<TObjeto3Dmatrix> colocacion;
    std::unique_ptr<TListaIG> lista;
    TDefines3Di defines;
    TTexturas3Di texturas;
    std::unique_ptr<TDibIGyMask> icono;
    TStringNomFitx fichero;

    friend class TElementoObj3D;
};

// (r,g,b) into a colour; raises "Error reading color".
TColorIG Lee_Color_3Di(const std::string& valor);
