/*
 * Places a camera around a reference point and turns its heading, pitch, roll, zoom and distance
 * into view and projection matrices and a light direction. Actualiza drives this: it finds the
 * eye, builds the matrices, fits them to the window, hands them to OpenGL if there is a context
 * and then sets the light. Positions reach world space through Coord_a_Mundo, on a globe or on a
 * flat map with altitude as z, so the projections must be set first. Flights move the reference
 * point step by step against a clock, and their changes reach the matrices at the next Actualiza.
 */
#include "view3d/Idc_3d_coords.h"

#include "app/settings/Config.h"
#include "coords/Angulos.h"
#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Duracion_Vuelo = 7.0;

double Reloj_Monotono()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// One clock for all cameras, also read by Segundos_Camara.
double (*reloj)() = Reloj_Monotono;

TMatriz4 Diagonal(double a, double b, double c)
{
    TMatriz4 m;
    m.m[0][0] = a;
    m.m[1][1] = b;
    m.m[2][2] = c;
    return m;
}

double Radianes(double grados)
{
    return grados * Pi / 180;
}

} // namespace

double Segundos_Camara()
{
    return reloj();
}

// Null restores the monotonic clock. Flight times are stored as readings of the clock in use, so a
// change during a flight mixes two time bases.
void IDC_3D_Coords::Pon_Reloj(double (*segundos)())
{
    reloj = segundos ? segundos : Reloj_Monotono;
}

IDC_3D_Coords::IDC_3D_Coords() : Cabeceo(-Pi / 4) {}

// Keeps just the pointers, so both projections must outlive their use here.
void IDC_3D_Coords::Pon_Proyecciones(const TProyeccion* mundo, const TProyeccion* vista)
{
    proyeccion_3d_ = mundo;
    proyeccion_vista_ = vista;
}

bool IDC_3D_Coords::Globo() const
{
    return ConfigGPS->Space_3D_Enabled.Valor();
}

// The order matters: Escala_Ventana multiplies onto Matriz_Vista, so the matrix must be rebuilt
// first or the window scale would pile up. On false, the matrices in OpenGL and the light stay as
// they were.
bool IDC_3D_Coords::Actualiza()
{
    if (!Calcula_Vista()) return false;
    Escala_Ventana();
    if (Tiene_Contexto()) SetMatrices(Matriz_Vista, Matriz_Proyeccion, false);
    Calcula_Luz();
    return true;
}

bool Posicion_Con_Altitud(const TProyeccion& proyeccion, const TPuntoCoord& c, double altitud, vector3D& p)
{
    TPuntoProy punto(c);
    punto.Pon_Altitud(float(altitud));
    return proyeccion.PuntoProy_a_Proy(punto, p, -1);
}

// On the globe the altitude goes through the projection, as up differs from place to place; on the
// flat map it becomes z directly, times the projection's vertical factor.
bool IDC_3D_Coords::Coord_a_Mundo(const TPuntoCoord& c, double altitud, vector3D& p) const
{
    if (!proyeccion_3d_) return false;
    if (Globo()) return Posicion_Con_Altitud(*proyeccion_3d_, c, altitud, p);
    if (!proyeccion_3d_->Coord_a_Proy(c, p, -1)) return false;
    p.z = altitud * proyeccion_3d_->factor_vertical;
    return true;
}

bool IDC_3D_Coords::Calcula_Coord_Ojo(TPuntoCoord& c, double& altitud, double d) const
{
    const double h = Rumbo, p = Cabeceo;
    // Offset from the reference point in its local axes, z being up: heading 0, pitch 30 degrees
    // and d = 1000 give (0, 866, 500).
    const vector3D o(d * std::sin(h) * std::cos(p), d * std::cos(h) * std::cos(p), d * std::sin(p));
    if (!Globo()) {
        vector3D q;
        if (!proyeccion_vista_ || !proyeccion_vista_->Coord_a_Proy(Coord_Referencia, q, -1)) return false;
        double sx = 1, sy = 1;
        proyeccion_vista_->Factores_Escala(Coord_Referencia, sx, sy);
        // The offset is divided by the local scale factors to bring it into projection units; the
        // height is added to the altitude apart.
        const vector3D r((q.x * sx + o.x) / sx, (q.y * sy + o.y) / sy, 0);
        if (!proyeccion_vista_->Proy_a_Coord(r, c, -1)) return false;
        altitud = Altitud_Referencia + o.z;
        return true;
    }
    vector3D q;
    if (!Coord_a_Mundo(Coord_Referencia, Altitud_Referencia, q)) return false;
    const double lon = Radianes(Coord_Referencia.longitud), lat = Radianes(Coord_Referencia.latitud);
    // Carries the local east, north and up axes at the reference point to the globe's axes, the
    // same frame that Inicia_Marco_Local sets up in OpenGL.
    const TMatriz4 m = Matriz_Rotacion(2, Pi / 2) * Matriz_Rotacion(2, lon) * Matriz_Rotacion(0, Pi / 2 - lat);
    const vector3D w = q + m.Transforma(o);
    if (!proyeccion_3d_->Proy_a_Coord(w, c, -1)) return false;
    // The altitude of the eye above the globe's surface under it.
    vector3D suelo;
    if (!Coord_a_Mundo(c, 0, suelo)) return false;
    // The distance has no sign of its own, so an eye nearer the globe's centre than the surface
    // gets a negative altitude.
    altitud = (w - suelo).Modulo() * (w.Modulo() >= suelo.Modulo() ? 1 : -1);
    return true;
}

bool IDC_3D_Coords::Calcula_Ojo(TPuntoCoord& c, double& altitud) const
{
    return Calcula_Coord_Ojo(c, altitud, Distancia);
}

// The camera's members change only after every conversion has succeeded, so a false return keeps
// the previous view whole.
bool IDC_3D_Coords::Calcula_Vista()
{
    const bool globo = Globo();
    // World z is not the vertical on a globe, so stretching it would distort the sphere; the
    // exaggeration applies to the flat map alone.
    const double z = globo ? 1.0 : ConfigGPS->Proporcion_Z.Valor();
    double alt = 0;
    TPuntoCoord ojo;
    if (!Calcula_Coord_Ojo(ojo, alt, Distancia)) return false;
    vector3D e, o;
    if (!Coord_a_Mundo(ojo, alt, e) || !Coord_a_Mundo(Coord_Referencia, Altitud_Referencia, o)) return false;
    Coord_Ojo = ojo;
    Altitud_Ojo_ = alt;
    Posicion_Ojo = vector3D(-e.x, -e.y, e.z);
    // Vertices go relative to the reference point: T takes the eye relative to it.
    Origen_Local = o;
    const TMatriz4 t = Matriz_Traslacion(vector3D(-(e.x - o.x), -(e.y - o.y), z * (e.z - o.z)));
    double sx = 1, sy = 1;
    proyeccion_3d_->Factores_Escala(Coord_Referencia, sx, sy);
    const double h = Rumbo + (globo ? Pi : 0);
    TMatriz4 g;
    if (globo) {
        const double lon = Radianes(Coord_Referencia.longitud), lat = Radianes(Coord_Referencia.latitud);
        g = Matriz_Rotacion(0, lat) * Matriz_Rotacion(2, -lon) * Matriz_Rotacion(2, Pi / 2);
    } else {
        g = Matriz_Rotacion(0, Pi / 2);
    }
    // Read from right to left: z is flipped and stretched first, then the eye is subtracted. With
    // z = 2, an eye 100 above the reference and a vertex at 30, this gives -60 + 200 = 140, twice
    // the height between them.
    Matriz_Vista = Matriz_Rotacion(2, Alabeo) * Matriz_Rotacion(0, Cabeceo) * Matriz_Rotacion(1, h) * g *
                   Diagonal(sx, sy, 1) * t * Diagonal(1, 1, -z);
    // Desplazamiento acts only without perspective.
    Matriz_Proyeccion = Perspectiva ? Diagonal(Zoom, Zoom, Zoom)
                                    : Matriz_Traslacion(Desplazamiento) * Diagonal(Zoom, Zoom, Zoom);
    return true;
}

// Maps half the window to 1: in a window 800 wide, x = 400 becomes 1. Perspective uses the shorter
// side for both axes, so shapes keep their proportions. Width and height must be at least one
// pixel, as they are divisors.
void IDC_3D_Coords::Escala_Ventana()
{
    TMatriz4 n;
    if (!Perspectiva) {
        n = Diagonal(1 / (0.5 * Ancho), 1 / (0.5 * std::trunc(Alto)), 0.01 / (0.5 * Ancho));
    } else {
        const double a = std::trunc(std::min(Ancho, Alto));
        n = Diagonal(-1 / (0.5 * a), 1 / (0.5 * a), 1 / (0.5 * a));
    }
    Matriz_Vista = n * Matriz_Vista;
}

void IDC_3D_Coords::Calcula_Luz()
{
    double e = 0, a = 0;
    if (ConfigGPS->Usar_Sol_3D.Valor()) {
        e = Radianes(ConfigGPS->Angulo_Vert_Solar_3D.Valor());
        a = Radianes(ConfigGPS->Angulo_Horiz_Solar_3D.Valor()) - Pi / 2;
    } else {
        // This light follows the camera: subtracting heading and pitch keeps its angle to the
        // view, whereas the sun's angles above stay fixed to the world. It must therefore be
        // recomputed whenever the camera turns.
        e = Radianes(ConfigGPS->Angulo_Vert_Luz_3D.Valor()) - Cabeceo;
        a = Radianes(ConfigGPS->Angulo_Horiz_Luz_3D.Valor()) - Rumbo - Pi / 2;
    }
    Luz.direccion = vector3D(std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e));
    Luz.direccion.Normaliza();
    Luz.ambiente = ConfigGPS->Proporcion_Ambient_Luz3D.Valor();
    Luz.maximo = ConfigGPS->Proporcion_Luz_Maxima3D.Valor();
}

// Reference point and Distancia are kept; only orientation, shift, zoom and mode are reset.
void IDC_3D_Coords::Vista_Inicial()
{
    Desplazamiento = vector3D(0, 0, 0);
    Cabeceo = -Pi / 4;
    Rumbo = 0;
    Alabeo = 0;
    Zoom = 0.05;
    Perspectiva = false;
    Actualiza();
}

// Takes effect in the matrices at the next Actualiza.
void IDC_3D_Coords::Pon_Perspectiva()
{
    Perspectiva = true;
    Zoom = 1.0;
}

void IDC_3D_Coords::Pon_Distancia(double d)
{
    Siguiendo = true;
    Distancia = d;
    if (d > 1) Alabeo = 0;
}

void IDC_3D_Coords::Quita_Perspectiva(bool mueve_referencia)
{
    TPuntoCoord ojo;
    double alt = 0;
    // Must run before Distancia is cleared, as the eye is computed from it. At distance 0 the eye
    // sits on the reference point, so moving that point to the eye keeps the viewpoint in place.
    if (mueve_referencia && Calcula_Ojo(ojo, alt)) {
        Coord_Referencia = ojo;
        Altitud_Referencia = alt;
    }
    Siguiendo = false;
    Distancia = 0;
}

void IDC_3D_Coords::Coord_a_Pantalla(const TPuntoCoord& c, double altitud, vector3D& s, bool& visible, bool pixeles)
{
    vector3D p;
    // Set first, so a point that cannot be converted counts as not visible; s is then left
    // untouched.
    visible = false;
    if (Coord_a_Mundo(c, altitud, p)) Proyecta(p, s, visible, pixeles);
}

void IDC_3D_Coords::Coord_a_Pantalla_2D(const TPuntoCoord& c, double altitud, vector2D& s, bool& visible,
                                       bool pixeles)
{
    vector3D p;
    visible = false;
    if (Coord_a_Mundo(c, altitud, p)) Proyecta_2D(p, s, visible, pixeles);
}

// Gives the end points of three axes of length l in world space, not directions. An end that
// cannot be converted leaves its entry as the caller set it.
void IDC_3D_Coords::Ejes_Locales(const TPuntoCoord& c, double altitud, double l, vector3D ejes[3]) const
{
    vector3D p;
    if (!proyeccion_vista_ || !proyeccion_vista_->Coord_a_Proy(c, p, -1)) return;
    const vector3D d[3] = {{l, 0, 0}, {0, l, 0}, {0, 0, l}};
    for (int i = 0; i < 3; ++i) {
        TPuntoCoord q;
        if (proyeccion_vista_->Proy_a_Coord(p + d[i], q, -1)) Coord_a_Mundo(q, altitud + d[i].z, ejes[i]);
    }
}

// On the globe p is replaced by Origen_Local, because the translation now carries its position.
// Pair it with Fin_Marco_Local without switching globe mode in between, or the matrix stack loses
// its balance.
void IDC_3D_Coords::Inicia_Marco_Local(vector3D& p)
{
    if (!Globo()) return;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Subtracted in double before the cast: near 6,000,000 a float moves in steps of 0.5.
    const vector3D q = p - Origen_Local;
    glTranslatef(float(q.x), float(q.y), float(q.z));
    p = Origen_Local;
    glRotated(Coord_Referencia.longitud, 0, 0, 1);
    glRotated(90 - Coord_Referencia.latitud, 0, 1, 0);
    glRotated(90, 0, 0, 1);
}

void IDC_3D_Coords::Fin_Marco_Local()
{
    if (Globo()) glPopMatrix();
}

void IDC_3D_Coords::Aleja_Punto(vector3D& p, double l) const
{
    vector3D r;
    if (!Coord_a_Mundo(Coord_Referencia, Altitud_Referencia, r)) return;
    const double d = Distancia, h = Rumbo, c = Cabeceo;
    const vector3D v = r - vector3D(d * std::sin(h) * std::cos(c), d * std::cos(h) * std::cos(c), d * std::sin(c));
    const vector3D w = p - v;
    const double m = w.Modulo();
    // Pushes p on by l along the line from v: 10 away with l = 2 becomes 12. Points nearer than l
    // stay put.
    if (m >= l && m > 0) p = p + w * (l / m);
}

void IDC_3D_Coords::Inicia_Vuelo(const TPuntoCoord& destino, double distancia_destino)
{
    const double s = Coord_Referencia.Distancia(destino, 1);
    if (s < 0.00001) {
        En_Vuelo = false;
        Coord_Referencia = destino;
        if (Distancia_Destino > 0) Distancia = Distancia_Destino;
        return;
    }
    const double ahora = reloj();
    Inicio_Vuelo = ahora;
    Fin_Vuelo = ahora + Duracion_Vuelo;
    Ultimo_Paso = Ultimo_Giro = ahora;
    En_Vuelo = true;
    Coord_Destino = destino;
    Distancia_Destino = distancia_destino;
    // Half the time speeding up must cover half the way. For s = 490 this gives 40, and 3.5
    // seconds at that rate cover 245.
    Aceleracion = 4 * s / (Duracion_Vuelo * Duracion_Vuelo);
    Velocidad = 0;
}

// Distance and bearing are taken afresh at each step, so destino may move during the flight. Once
// the time is up the reference point is set on it exactly, which removes any error left by the
// steps.
void IDC_3D_Coords::Paso_Vuelo(const TPuntoCoord& destino)
{
    if (!En_Vuelo) {
        Coord_Referencia = destino;
        return;
    }
    const double ahora = reloj();
    const double r = Fin_Vuelo - ahora;
    if (r < 0) {
        En_Vuelo = false;
        Coord_Referencia = destino;
        if (Distancia_Destino > 0) Distancia = Distancia_Destino;
        Siguiendo = Distancia > 0.001;
        return;
    }
    const double dt = ahora - Ultimo_Paso;
    const double s = Coord_Referencia.Distancia(destino, 1);
    double a = Aceleracion;
    const bool frenando = r <= Duracion_Vuelo / 2;
    if (frenando) {
        a = -Aceleracion;
        const double t = std::max(r, dt);
        // Solves s = V * t + a * t * t / 2 for the braking that ends at the target on time: s =
        // 245, V = 140 and t = 3.5 give -40. The limit on t avoids dividing by almost nothing.
        if (t > 0.01) a = 2 * (s - Velocidad * t) / (t * t);
    }
    const double v = Velocidad + a * dt;
    const double paso = v * dt;
    if (Distancia_Destino > 0) {
        if (r < dt || r < 0.1) {
            Distancia = Distancia_Destino;
        } else {
            // Twice the even share of the remaining gap, so the change slows towards the end: a
            // gap of 100 with 2 seconds left and dt = 0.1 moves 10. While speeding up, it may not
            // exceed the step over the ground.
            double inc = 2 * (Distancia_Destino - Distancia) * dt / r;
            if (!frenando) inc = std::clamp(inc, -std::fabs(paso), std::fabs(paso));
            Distancia = std::max(0.0, Distancia + inc);
        }
    }
    TPuntoCoord nuevo;
    if (Coord_Referencia.Punto_a_Distancia(nuevo, Coord_Referencia.Rumbo(destino), paso)) Coord_Referencia = nuevo;
    Ultimo_Paso = ahora;
    Velocidad = v;
}

void IDC_3D_Coords::Sigue_Rumbo(double rumbo)
{
    if (En_Vuelo) {
        const double ahora = reloj();
        const double r = Fin_Vuelo - ahora;
        if (r > 0 && Distancia < 0.01) {
            const double d = Dif_Angulos(rumbo, Rumbo);
            // Turns keep their own time mark, since Paso_Vuelo moves Ultimo_Paso on.
            const double dt = ahora - Ultimo_Giro;
            // Takes the share of the turn that matches the time left: 1.5 radians with 3 seconds
            // to go and dt = 0.1 turn 0.05. Near the end it takes the rest at once.
            Rumbo += (r >= dt && r >= 0.1) ? dt * d / r : d;
            Ultimo_Giro = ahora;
        }
        return;
    }
    if (Siguiendo) {
        // Adds the change in course rather than the course itself, so the angle between camera and
        // course is kept.
        if (Rumbo_Previo_Valido) Rumbo += rumbo - Rumbo_Previo;
        Rumbo_Previo = rumbo;
        return;
    }
    Rumbo_Previo = rumbo;
    Rumbo += Dif_Angulos(rumbo, Rumbo);
}
