#pragma once
// The application's language file: "idioma.def" in the program folder with its 24
// sections in a fixed order; every part of the program reads its texts from one
// global section object by line number.

#include "base/Fichero_idioma.h"

#define ZARVO_SECCION_IDIOMA(clase, nombre)                                                                  \
    class clase : public TIdiomaSeccion {                                                                    \
    public:                                                                                                  \
        clase() : TIdiomaSeccion(nombre, '?') {}                                                             \
    };

ZARVO_SECCION_IDIOMA(TIdiomaConcurso, "Competicion")
ZARVO_SECCION_IDIOMA(TIdiomaOpciones, "Opciones")
ZARVO_SECCION_IDIOMA(TIdiomaMenu, "Menu")
ZARVO_SECCION_IDIOMA(TIdiomaVuelos, "Vuelos")
ZARVO_SECCION_IDIOMA(TIdiomaRutas, "Rutas")
ZARVO_SECCION_IDIOMA(TIdiomaMapas, "Mapas")
ZARVO_SECCION_IDIOMA(TIdiomaBalizas, "Balizas")
ZARVO_SECCION_IDIOMA(TIdiomaComm, "Comunicaciones")
ZARVO_SECCION_IDIOMA(TIdiomaRelieves, "Relieves")
ZARVO_SECCION_IDIOMA(TIdiomaVelta, "Velta")
ZARVO_SECCION_IDIOMA(TIdiomaOLC, "OLC")
ZARVO_SECCION_IDIOMA(TIdiomaTrazium, "Trazium")
ZARVO_SECCION_IDIOMA(TIdiomaMovingmap, "MovingMap")
ZARVO_SECCION_IDIOMA(TIdiomaGraficas, "Graphs")
ZARVO_SECCION_IDIOMA(TIdiomaPocketZarvoComm, "ZarvoPocketComm")
ZARVO_SECCION_IDIOMA(TIdiomaCapas, "Layers")
ZARVO_SECCION_IDIOMA(TIdioma3D, "3D")
ZARVO_SECCION_IDIOMA(TIdiomaFotos, "Fotos")
ZARVO_SECCION_IDIOMA(TIdiomaVideo, "Video")

#undef ZARVO_SECCION_IDIOMA

// Section "Pentaloc": the main window and general texts. Line 1 is the product
// name; line 20 the altitude label, kept at hand for forms.
class TIdiomaGPS : public TIdiomaSeccion {
public:
    TIdiomaGPS() : TIdiomaSeccion("Pentaloc", 'E') {}
    // The texts of a file that cannot be opened for reading or created (lines 50
    // and 51), filled with its path.
    DString Error_Abrir(const char* ruta) const;
    DString Error_Crear(const char* ruta) const;
    // The same followed by the system's reason, when there is one.
    DString Error_Crear(const char* ruta, const DString& motivo) const;
    const char* altitud = "_???_";
};

class TIdiomaDefGPS : public TIdiomaDef {
public:
    explicit TIdiomaDefGPS(const char* nombre_fichero = "idioma.def");

    // Registers the sections (once) and loads the texts; the variant is always 1.
    bool Inicializa(int idioma, DString& error, int variante) override;
    bool Carga(DString& error, bool nuevas_lineas) override;
    // Two-letter code of the interface language: 0 en, 1 es, 2 fr, 3 it, 4 de, 8 ca.
    DString Codigo_Idioma() const override;
    void Macros_Aplicacion(TMacrosIdiomaDef& macros) override;

private:
    bool registradas_ = false;
};

// The global sections, named after their classes without the leading T.
extern TIdiomaWindows IdiomaWindows;
extern TIdiomaPrinter IdiomaPrinter;
extern TIdiomaSeccion IdiomaMacros;
extern TIdiomaGPS IdiomaGPS;
extern TIdiomaConcurso IdiomaConcurso;
extern TIdiomaOpciones IdiomaOpciones;
extern TIdiomaMenu IdiomaMenu;
extern TIdiomaVuelos IdiomaVuelos;
extern TIdiomaRutas IdiomaRutas;
extern TIdiomaMapas IdiomaMapas;
extern TIdiomaBalizas IdiomaBalizas;
extern TIdiomaComm IdiomaComm;
extern TIdiomaRelieves IdiomaRelieves;
extern TIdiomaVelta IdiomaVelta;
extern TIdiomaOLC IdiomaOLC;
extern TIdiomaTrazium IdiomaTrazium;
extern TIdiomaMovingmap IdiomaMovingmap;
extern TIdiomaGraficas IdiomaGraficas;
extern TIdiomaPocketZarvoComm IdiomaPocketZarvoComm;
extern TIdiomaCapas IdiomaCapas;
extern TIdioma3D Idioma3D;
extern TIdiomaFotos IdiomaFotos;
extern TIdiomaVideo IdiomaVideo;

// The section of the application's language file with that letter (B to X), null
// for any other letter.
const TIdiomaSeccion* Seccion_Idioma_GPS(char letra);

// The one application language file, Idioma.DEF beside the program, created on
// first use; the program and its runners load their texts through it.
TIdiomaDefGPS& IdiomaDefGPS();
