#pragma once
// The OpenGL objects that outlive a frame: a texture made from a bitmap
// (TTexturaIG), the registry of every live texture (TGestorTexuras), so that
// releasing a context releases them all, and a display list (TListaIG).

#include "base/Matrix3.h"

#include <cstdint>
#include <vector>

class TDibIG;

struct TEstadisticaTexturas {
    int32_t cuenta = 0;
    int32_t residentes = 0;
    double bytes = 0;
};

class TTexturaIG {
public:
    TTexturaIG() = default;
    ~TTexturaIG();
    TTexturaIG(const TTexturaIG&) = delete;
    TTexturaIG& operator=(const TTexturaIG&) = delete;

    bool Creada() const { return Lado > 0; }
    uint32_t Id_GL() const { return Id; }
    // A name from OpenGL, kept and registered (the context's own textures share the
    // name space, so no number is made up here).
    void Genera_Id();
    void Libera();
    // Uploads the bitmap's source rectangle (X0, Y0, Ancho x Alto) as a square of
    // side Lado; the OpenGL error code (0 none).
    int CreateOpenGL(const TDibIG& dib, int bits, int mipmaps);
    // Uploads w x h texels, rows from the bottom up, words 0xAARRGGBB; the OpenGL
    // error code.
    int Sube(const uint32_t* texeles, int w, int h, int bits, int mipmaps);
    // Texture coordinates of a source-bitmap pixel; false when the texture does not
    // exist, or, clamped, when the point falls outside it.
    bool Coord_Textura(const vector2D& punto, double& s, double& t) const;
    double Memoria() const;
    bool Residente() const;
    void Suma_Estadistica(TEstadisticaTexturas& e) const;

    int32_t Tipo = 0;
    int32_t Ancho = 0, Alto = 0;
    int32_t Alto_Imagen = 0;
    int32_t Lado = 0;
    int32_t X0 = 0, Y0 = 0;
    double Escala = 1.0;
    bool Limitada = true;
    bool Mezcla = false;
    int32_t Bits = 0;
    bool Mipmaps = false;
    bool Invertir_Y = true;
    bool Corregir_Descendente = true;
    uint32_t Id = 0;
    int32_t Lado_Subido = -1;
    // Size of the texels uploaded: the source rectangle, or the padded square.
    int32_t Ancho_Subido = 0, Alto_Subido = 0;
};

// The program-wide registry of named textures.
class TGestorTexuras {
public:
    void Registra(TTexturaIG* t, int32_t id);
    void Quita(TTexturaIG* t, int32_t id);
    // Releases every registered texture, the last first.
    void Libera_Todas();
    int Num() const { return int(entradas_.size()); }

private:
    struct TTextPtrGest {
        TTexturaIG* textura;
        int32_t id;
    };
    std::vector<TTextPtrGest> entradas_;
};

TGestorTexuras& Gestor_Texturas();

// A display list; deleted with its owner.
class TListaIG {
public:
    TListaIG() = default;
    ~TListaIG();
    TListaIG(const TListaIG&) = delete;
    TListaIG& operator=(const TListaIG&) = delete;
    void Genera();
    bool Existe() const { return Nombre >= 0; }
    int32_t Nombre = -1;
};

// Upload errors counted for the whole run (the first nine are logged).
int Errores_Textura();
