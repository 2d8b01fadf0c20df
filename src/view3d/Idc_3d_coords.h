#pragma once
// IDC_3D_Coords: the camera of the 3-D view. Around a reference point it keeps the
// eye's distance, heading, pitch and roll, the orthographic pan and zoom, builds
// the view and projection matrices and the light direction, converts between map
// positions, the world and the screen, and runs a smooth fly-to and a heading that
// follows a target. Positions carry no altitude here: the camera keeps the
// altitudes of its reference point and eye beside them.

#include "coords/Punt_coords.h"
#include "view3d/Idc_opengl.h"

class TProyeccion;

class IDC_3D_Coords : public IDCOpenGL {
public:
    IDC_3D_Coords();

    // The projection holders: the world's and the second one (local axes, the eye
    // in the flat view). Not owned.
    void Pon_Proyecciones(const TProyeccion* mundo, const TProyeccion* vista);

    bool Actualiza();
    bool Calcula_Vista();
    void Escala_Ventana();
    void Calcula_Luz();
    void Vista_Inicial();
    void Pon_Perspectiva();
    void Pon_Distancia(double d);
    void Quita_Perspectiva(bool mueve_referencia);
    bool Calcula_Ojo(TPuntoCoord& c, double& altitud) const;
    bool Calcula_Coord_Ojo(TPuntoCoord& c, double& altitud, double d) const;
    bool Coord_a_Mundo(const TPuntoCoord& c, double altitud, vector3D& p) const;
    void Coord_a_Pantalla(const TPuntoCoord& c, double altitud, vector3D& s, bool& visible, bool pixeles);
    void Coord_a_Pantalla_2D(const TPuntoCoord& c, double altitud, vector2D& s, bool& visible, bool pixeles);
    void Ejes_Locales(const TPuntoCoord& c, double altitud, double l, vector3D ejes[3]) const;
    void Inicia_Marco_Local(vector3D& p);
    void Fin_Marco_Local();
    void Aleja_Punto(vector3D& p, double l) const;
    double Altitud_Ojo() const { return Altitud_Ojo_; }

    void Inicia_Vuelo(const TPuntoCoord& destino, double distancia_destino);
    void Paso_Vuelo(const TPuntoCoord& destino);
    void Sigue_Rumbo(double rumbo);

    // Seconds of the fly-to clock (a monotonic clock unless replaced, for tests).
    static void Pon_Reloj(double (*segundos)());

    TPuntoCoord Coord_Referencia;
    double Altitud_Referencia = 0;
    double Zoom = 0.05;
    bool Siguiendo = false;
    double Distancia = 0;
    vector3D Desplazamiento{0, 0, 0};
    double Cabeceo;
    double Rumbo = 0;
    double Alabeo = 0;
    TMatriz4 Matriz_Vista;
    TMatriz4 Matriz_Proyeccion;
    double Ancho = 0, Alto = 0;
    bool Rumbo_Previo_Valido = false;
    double Rumbo_Previo = 0;
    vector3D Posicion_Ojo{0, 0, 0};
    TPuntoCoord Coord_Ojo;
    bool En_Vuelo = false;
    double Inicio_Vuelo = 0, Ultimo_Paso = 0, Ultimo_Giro = 0, Fin_Vuelo = 0;
    double Velocidad = 0, Aceleracion = 0;
    TPuntoCoord Coord_Destino;
    double Distancia_Destino = 0;

private:
    bool Globo() const;
    const TProyeccion* proyeccion_3d_ = nullptr;
    const TProyeccion* proyeccion_vista_ = nullptr;
    double Altitud_Ojo_ = 0;
};

// Seconds of the camera clock.
double Segundos_Camara();

// A position and its altitude through a projection that takes the altitude in
// (the earth-centred globe): the altitude times the vertical factor.
bool Posicion_Con_Altitud(const TProyeccion& proyeccion, const TPuntoCoord& c, double altitud, vector3D& p);
