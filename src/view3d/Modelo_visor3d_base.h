#pragma once
// TModeloVisor3D_Base: what every terrain representation of the 3-D view shares:
// the colour ramp by altitude, the texture-size limit learned on the interface
// thread, the time at which a texture whose charts were still loading should be
// drawn again, and the drawing of the document's charts into a georeferenced map
// texture over a rectangle of the 3-D world.

#include "base/Dstring.h"
#include "drawing/Color_variable.h"

#include <atomic>

class IDCOpenGL;
class TDatos_ZarvoGPS;
class TMonitorProc;
class TProyeccion;
class TRectDouble;
class TTexturaCoords;

// The side of a square map texture for a wanted side: the smallest of t, t/2,
// t/4 ... above the wanted side, t when it is t or more; at least 32 wanted.
int Tamanyo_Textura_Mapa(int deseado, int t);
// Seconds of a steady clock (retry times of textures).
double Segundos_Terreno();

class TModeloVisor3D_Base {
public:
    TModeloVisor3D_Base();
    virtual ~TModeloVisor3D_Base();
    TModeloVisor3D_Base(const TModeloVisor3D_Base&) = delete;
    TModeloVisor3D_Base& operator=(const TModeloVisor3D_Base&) = delete;

    virtual int Num_Elementos() = 0;

    // The charts of the document drawn into the texture's picture over the world
    // rectangle (metres of the world's projection) and georeferenced; the OpenGL
    // texture too with crea_gl (interface thread only). True without a texture when
    // the document has no chart.
    bool Crea_Textura_Chart(IDCOpenGL* gl, TTexturaCoords& textura, const TRectDouble& rect, bool crea_gl,
                            TDatos_ZarvoGPS& documento, const TProyeccion& mundo, TMonitorProc* monitor,
                            DString& error, DString* depura);
    void Copia_Base(const TModeloVisor3D_Base& otro);

    TColorVariableParams colores;
    // The largest texture side of the OpenGL context.
    int max_textura = 2048;
    // Segundos_Terreno() at which to draw the texture again; 0 when none is due.
    std::atomic<double> reintento_textura{0};
};
