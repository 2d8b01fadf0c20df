/*
 * Loads a picture from BMP or icon data and pairs it with a mask of its transparent pixels. A BMP
 * load ends in Calcula_Mascara, which derives the mask from one pixel of the picture, while an
 * icon brings its own mask. Turning leaves both originals as they are and builds a second object
 * from them, which the accessors in the header prefer until it is dropped.
 */
#include "drawing/Tdibigymask.h"

#include "base/Ziper.h"
#include "drawing/Icono_ig.h"

#include <cmath>

TDibIGyMask::TDibIGyMask() = default;

TDibIGyMask::~TDibIGyMask() = default;

bool TDibIGyMask::Lee_Fichero(const char* fichero, DString& error)
{
    nombre = fichero;
    if (nombre.Es_Extension("ico")) return Lee_ICO(fichero, error);
    if (!nombre.Es_Extension("bmp") && !nombre.Es_Extension("MBM")) return false;
    bool ok = imagen_.Lee_Fichero_BMP(fichero, error);
    // A copy in the zip archive named after the folder takes precedence.
    TZiperReaderT zip(fichero, true);
    // The archive copy is read over the loose file and its result replaces the earlier one, so a
    // BMP found only in the archive still loads.
    if (zip.extraido) ok = imagen_.Lee_Fichero_BMP(zip.temporal.c_str(), error);
    if (!ok) return false;
    Calcula_Mascara();
    return true;
}

bool TDibIGyMask::Lee_ICO(const char* fichero, DString&)
{
    nombre = fichero;
    TIconIG icono;
    if (!icono.Carga(fichero) || !icono.Extrae_Bitmaps()) return false;
    return icono.Copia_Bitmaps(imagen_, mascara_);
}

bool TDibIGyMask::Lee_BMP(TFicheroULX& f)
{
    DString error;
    if (!imagen_.Lee_BMP(f, true, error)) return false;
    Calcula_Mascara();
    return true;
}

void TDibIGyMask::Calcula_Mascara()
{
    color_transparente = imagen_.Retorna_Pixel(imagen_.Retorna_Ancho() - 1, imagen_.Alto_Absoluto() - 1);
    mascara_.Crea_Mascara(imagen_, color_transparente);
}

bool TDibIGyMask::Guarda_BMP(const char* fichero, TColorIG fondo)
{
    TDibIG salida;
    const int w = imagen_.Retorna_Ancho();
    if (!salida.Crea(w, imagen_.Retorna_Alto(), 24, 0, nullptr)) return false;
    for (int y = 0; y < imagen_.Alto_Absoluto(); y++)
        for (int x = 0; x < w; x++)
            salida.Pon_Pixel(x, y, mascara_.Retorna_Pixel(x, y) != 0 ? fondo : imagen_.Retorna_Pixel(x, y));
    return salida.Guarda_BMP(fichero);
}

bool TDibIGyMask::Gira(double a)
{
    // The angle is compared with the one in force: with 0.50 held, 0.51 keeps the present copy and
    // 0.53 builds a new one.
    if (std::fabs(a - angulo) < 0.02) return true;
    girada_.reset();
    angulo = a;
    if (std::fabs(a) < 0.02) return true;
    girada_ = std::make_unique<TDibIGyMask>();
    const bool imagen = girada_->imagen_.Rota(imagen_, a, 0x000000, true, 0x000000, nullptr);
    const bool mascara = girada_->mascara_.Rota(mascara_, a, 0xFFFFFF, true, 0x000000, nullptr);
    return imagen && mascara;
}

void TDibIGyMask::Libera()
{
    girada_.reset();
    imagen_.Libera();
    mascara_.Libera();
}
