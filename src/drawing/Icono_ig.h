#pragma once
// TIconIG: a Windows icon read from an ICO file (its 32 x 32 entry, else the
// first; bitmap or PNG entries), with its colour and mask bitmaps extracted as
// the masked drawing uses them: the colour black where the icon is transparent,
// the mask 1 bit with 1 (white) where it is transparent.

#include <cstddef>
#include <cstdint>
#include <memory>

class TDibIG;

class TIconIG {
public:
    TIconIG();
    virtual ~TIconIG();
    TIconIG(const TIconIG&) = delete;
    TIconIG& operator=(const TIconIG&) = delete;

    // The loaded icon (its colour bitmap), null when none.
    virtual const TDibIG* Handle() const { return color_.get(); }

    // False when the file does not exist or holds no icon that can be read.
    bool Carga(const char* nombre);
    // Reads an icon from the bytes of an ICO file.
    bool Carga_Datos(const uint8_t* datos, size_t n);
    // Makes the extracted colour and mask bitmaps from the loaded icon.
    bool Extrae_Bitmaps();
    bool Copia_Bitmaps(TDibIG& imagen, TDibIG& mascara) const;
    void Libera();

    // The extracted bitmaps, null until Extrae_Bitmaps.
    TDibIG* Imagen() const { return imagen_.get(); }
    TDibIG* Mascara() const { return mascara_.get(); }
    // The loaded icon's mask, null when none.
    const TDibIG* Mascara_Icono() const { return mascara_icono_.get(); }

private:
    std::unique_ptr<TDibIG> color_, mascara_icono_;
    std::unique_ptr<TDibIG> imagen_, mascara_;
};
