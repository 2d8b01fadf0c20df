#pragma once
// TOpenFileNameZarvo: the request that the open/save file dialog hands to a host's
// own dialog when one is installed in place of the file dialog. The dialog routine
// fills it, calls the callback and, when the host accepted, takes the chosen name
// and file type back. TOpenFileNameZarvoPriv: the routine's own extension with the
// file subtypes it offered.

#include "app/view/Datos_subtipo.h"
#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <cstdint>

struct TOpenFileNameZarvo;

using TCallbackOpenFileName = void (*)(TOpenFileNameZarvo& peticion);

struct TOpenFileNameZarvo {
    TOpenFileNameZarvo() = default;
    virtual ~TOpenFileNameZarvo() = default;

    uint8_t Valida = 0;   // set to 1 before the call
    uint8_t Aceptada = 0; // set by the host when the user accepted
    uint32_t Modo = 0; // 0 open, 1 open several files, 2 to 4 the saving modes
    DString Fichero; // proposed on the way in, chosen on the way out
    DString Titulo;
    // What the offered file types are: their descriptions, their patterns and the
    // default extension, filled by the dialog routine.
    DString Filtro;
    DString Patrones;
    DString Extension_Defecto;
    uint32_t Indice_Filtro = 0; // 1-based; 0 = none
    TCallbackOpenFileName Callback = nullptr;
    void* Datos_Usuario = nullptr;
};

struct TOpenFileNameZarvoPriv : TOpenFileNameZarvo {
    DString Texto;
    TVecDatosSubtipo Subtipos;
    // The subtype of the filter the host chose; null for none.
    const TDatosSubtipo* Subtipo_Elegido() const;
};
