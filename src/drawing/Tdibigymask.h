#pragma once
// TDibIGyMask: a picture drawn with transparency in two passes, its 1-bit mask
// (1, white, where transparent) combined with the background first, then the
// picture, black where transparent, on top. It keeps the file name it came from,
// builds the mask from the key colour of the top-right pixel, loads BMP and icon
// files (also from the zip archive named after the file's folder) and keeps a
// turned copy for headings.

#include "base/Nom_fitx.h"
#include "drawing/Dib_ig.h"

#include <memory>

class TFicheroULX;

class TDibIGyMask {
public:
    double angulo = 0;
    TColorIG color_transparente;
    TStringNomFitx nombre;

    TDibIGyMask();
    ~TDibIGyMask();
    TDibIGyMask(const TDibIGyMask&) = delete;
    TDibIGyMask& operator=(const TDibIGyMask&) = delete;

    // "ico", "bmp" and "MBM" files; any other extension gives false without a text.
    bool Lee_Fichero(const char* fichero, DString& error);
    bool Lee_ICO(const char* fichero, DString& error);
    bool Lee_BMP(TFicheroULX& f);
    void Calcula_Mascara();
    // A 24-bit copy with the transparent pixels in the background colour.
    bool Guarda_BMP(const char* fichero, TColorIG fondo);
    // Keeps a copy turned by the angle (radians); below 0.02 the picture is unturned.
    bool Gira(double a);
    void Libera();

    // Sizes and pictures of the turned copy when there is one.
    int32_t Retorna_Ancho() const { return Actual().imagen_.Retorna_Ancho(); }
    int32_t Retorna_Alto() const { return Actual().imagen_.Alto_Absoluto(); }
    int32_t Retorna_Alto_Signo() const { return Actual().imagen_.Retorna_Alto(); }
    TDibIG& Imagen() { return Actual().imagen_; }
    TDibIG& Mascara() { return Actual().mascara_; }
    TDibIG& Imagen_Sin_Girar() { return imagen_; }
    TDibIG& Mascara_Sin_Girar() { return mascara_; }
    bool Vacio() const { return imagen_.Vacio(); }

private:
    TDibIGyMask& Actual() { return girada_ ? *girada_ : *this; }
    const TDibIGyMask& Actual() const { return girada_ ? *girada_ : *this; }

    TDibIG imagen_;
    TDibIG mascara_;
    std::unique_ptr<TDibIGyMask> girada_;
};
