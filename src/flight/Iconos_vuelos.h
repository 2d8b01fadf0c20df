#pragma once
// The pilot icons of the replay: the two process-wide default icons (flying and
// landed), read on first use from the configured files with the shipped ones as
// fallback, and TIconVuelo, one flight's own icon that falls back to them.

#include "base/Nom_fitx.h"
#include "drawing/Tdibigymask.h"

class IDC;
class TPointIG;

class TIconDefecto {
public:
    virtual ~TIconDefecto() = default;
    // Reads the image while it is still empty: the configured file, else the
    // built-in one in the program folder, else in the play-icons folder.
    void Carga_Si_Vacio();
    // Frees the image so that the next use reads the files again.
    void Reinicia();
    TDibIGyMask& Imagen() { return imagen_; }

protected:
    virtual DString Nombre_Configurado() const = 0;
    virtual const char* Nombre_Interno() const = 0;

private:
    TDibIGyMask imagen_;
    bool cargando_ = false;
};

class TIconDefectoVolando : public TIconDefecto {
protected:
    DString Nombre_Configurado() const override;
    const char* Nombre_Interno() const override { return "parapente.ico"; }
};

class TIconDefectoCaido : public TIconDefecto {
protected:
    DString Nombre_Configurado() const override;
    const char* Nombre_Interno() const override { return "caido.ico"; }
};

TIconDefecto& Icono_Defecto_Volando();
TIconDefecto& Icono_Defecto_Caido();
// Both default icons read their files again at their next use.
void Reinicia_Iconos_Defecto();
// The play-icons folder (setting "IconsPlay").
DString Directorio_Iconos_Play();

// One flight's icon: its own image, the default flying icon or the landed icon.
class TIconVuelo {
public:
    // Reads the named file (a relative name in the play-icons folder; a full path
    // that fails is tried there by its file name); the default when it fails or
    // the name is empty.
    void Carga(const char* fichero);
    // Carga when the name differs from the one loaded (ignoring case).
    void Actualiza(const char* fichero);
    void Usa_Defecto();
    void Caido();
    bool Es_Caido() const { return caido_; }
    // The image drawn now; a default icon is read first.
    TDibIGyMask& Icono_Actual();
    void Dibuja(IDC& dc, const TPointIG& esquina);

private:
    TDibIGyMask imagen_;
    TStringNomFitx fichero_;
    bool defecto_ = false;
    bool caido_ = false;
};
