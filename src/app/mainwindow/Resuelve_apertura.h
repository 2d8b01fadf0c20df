#pragma once
// How the open hub reads a name before it opens anything: the map-production
// tokens, a quoted name followed by parameters, the program-folder macro, web
// addresses and the files they download into, names beside the selected element,
// and what the extension of the final name makes of it.
#include "app/view/Nombres_descarga.h"
#include "base/Dstring.h"
#include "base/Nom_fitx.h"
#include "base/Vectores_dg.h"
#include "coords/Punto_proy.h"

#include <cstdint>

class TMonitorProc;

// Where a name comes from. Names read from a profile or downloaded never run a
// script or a program.
enum class TOrigenNombre { Usuario, Perfil, Descarga };

// What the hub does with a name.
enum class TTipoApertura { Abrir, Script, Programa, Fabrica, Descarga, Rechazado, Nada };
const char* Texto_Tipo_Apertura(TTipoApertura tipo);

enum class TFabricaMapa { Ninguna, TeleAtlas, CNIG };

// The map factory that the name's extension names (case ignored).
TFabricaMapa Fabrica_De_Nombre(const char* nombre);
// A name in double quotes followed by more text: the name becomes the quoted text
// and the parameters the rest (its leading blank kept). Other names stay as they are.
void Separa_Parametros(TStringNomFitx& nombre, DString& parametros);
// "$(ZarvoGPS)" at the start (case kept): every occurrence becomes the folder.
void Expande_Macro_Programa(TStringNomFitx& nombre, const char* carpeta_programa);
// "|sel:" + name with a selected element's file: the name in that file's folder.
// False (the name unchanged) without a prefix or a selected file.
bool Nombre_Junto_Seleccion(TStringNomFitx& nombre, const char* fichero_seleccionado);
// What the final name's extension makes of it.
TTipoApertura Tipo_Por_Extension(const TStringNomFitx& nombre, TOrigenNombre origen);

// What the hub makes of a name, without opening, running or downloading anything.
struct TResolucion {
    TTipoApertura tipo = TTipoApertura::Nada;
    TStringNomFitx nombre;
    DString parametros;
    TFabricaMapa fabrica = TFabricaMapa::Ninguna;
};
TResolucion Resuelve_Nombre(const char* nombre, const char* fichero_seleccionado, TOrigenNombre origen,
                            const char* carpeta_programa);

// The data of the several-files open, in this order: the names (not owned), the
// caller's context, the form, the zoom flag and the union of the extents opened.
class TAForm_Pentaloc;
struct TDatosAbrirArchivos {
    const Vector<TStringNomFitx>* Nombres = nullptr;
    void* Contexto = nullptr;
    TAForm_Pentaloc* Form = nullptr;
    uint8_t Zoom = 0;
    TRectCoord Extension;
};
