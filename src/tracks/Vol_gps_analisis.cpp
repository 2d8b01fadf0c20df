// Analysis of a track's points: accumulated climb, turns, headings, velocity and
// acceleration vectors, wind look-back, glide ratios, competition speed and
// kilometre posts.
#include "tracks/Vol_gps.h"

#include "base/Config_base.h"
#include "data/Contenedor.h"
#include "tracks/Servicio_polar.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// This bound serves two quantities: a leg shorter than this many metres has no direction, and a
// lateral acceleration weaker than this yields no turn radius.
constexpr double Vector_Nulo = 0.0001;
constexpr double Paso_Minimo = 0.001;
constexpr double Muestra_Segundos = 10.0;
constexpr double Muestra_Metros = 50.0;
constexpr double Paso_Giro_Fino = 6.0;
constexpr double Paso_Ventana_Estrecha = 1.5;
constexpr int Viento_Atras = 40;
constexpr const char* Prefijo_PK = "PK ";

double Segundos(const TTemps& a, const TTemps& b)
{
    return TTemps::Diferencia(a, b).Segundos;
}

// Bit patterns are compared, with no tolerance, so a stored leg is reused just where a new
// calculation would start from identical coordinates.
bool Misma_Posicion(const TPuntoCoord& a, const TPuntoCoord& b)
{
    return std::bit_cast<uint32_t>(a.longitud) == std::bit_cast<uint32_t>(b.longitud) &&
           std::bit_cast<uint32_t>(a.latitud) == std::bit_cast<uint32_t>(b.latitud);
}

// Vector_Metros from a to b into v (which starts at 0, 0), taken from the previous
// leg when it is the same one.
void Pierna_Metros(const TPuntoCoord& a, const TPuntoCoord& b, vector2D& v, const TVolGPS::TPiernaPrevia* previa)
{
    if (previa && previa->hay && Misma_Posicion(previa->desde, a) && Misma_Posicion(previa->hasta, b))
        v = previa->metros;
    else
        a.Vector_Metros(b, v);
}

} // namespace

// --- Accumulated climb ---

double TVolGPS::Desnivel_Acumulado(int a, int b, bool subida)
{
    const int n = Puntos.Num();
    if (n < 2) return 0;
    if (a < 0) a = 0;
    if (b < 0 || b >= n) b = n - 1;
    const double h = Config_Base().Minumum_Altitude_Acumulation.Valor();
    // racha is the climb being built up, less its small drops; caida is the drop since the last
    // rise; total holds the closed climbs. With h = 10 and samples of +4, +4, +4, -3, +5 and -11,
    // racha runs 4, 8, 12, 9, 14. The -11 is below -h, so it closes the climb and 14 enters total.
    // A climb that does not exceed h is dropped, which keeps altitude noise out.
    double racha = 0, caida = 0, total = 0;
    const TPuntVol* ref = &Puntos.Elem(a);
    double t_ref = Segundos_Punto(a);
    for (int i = a + 1; i <= b; i++) {
        const TPuntVol& p = Puntos.Elem(i);
        const double t = Segundos_Punto(i);
        // A sample is taken once it lies more than 10 s or 50 m from the last one. Skipped points
        // leave ref alone, so slow changes add up between samples. Point b is taken however near
        // it is, or the last climb would not be closed.
        if (!(Diferencia_Segundos(t, t_ref) > Muestra_Segundos || p.Distancia - ref->Distancia > Muestra_Metros ||
              i == b))
            continue;
        double d = p.Retorna_Altitud() - ref->Retorna_Altitud();
        if (!subida) d = -d;
        if (d > -h) {
            racha += d;
            caida = d >= 0 ? 0 : caida - d;
        }
        if (d < -h || caida > h || i == b) {
            if (racha > h) total += racha;
            // caida is kept when a climb closes: while the drop goes on, further samples clear
            // racha again, so the descent is not charged to the next climb.
            racha = 0;
        }
        ref = &p;
        t_ref = t;
    }
    return total;
}

// --- Turns and headings ---

void TVolGPS::Cuenta_Giros(int a, int b, int& izquierda, int& derecha, bool& fino)
{
    double suma = 0;
    int cuartos_izq = 0, cuartos_der = 0;
    fino = true;
    if (a < 0) a = 0;
    if (b < 0 || b >= Puntos.Num()) b = Puntos.Num() - 1;
    double antes = b > a ? Segundos_Punto(a) : 0;
    TPiernaPrevia previa;
    for (int i = a + 1; i <= b; i++) {
        suma += Retorna_Giro(i, &previa);
        // One quarter turn at most is taken per point. A single turn can come near half a circle,
        // so the rest stays in suma and counts at later points.
        if (suma > Pi / 2) {
            suma -= Pi / 2;
            cuartos_izq++;
        } else if (suma < -Pi / 2) {
            suma += Pi / 2;
            cuartos_der++;
        }
        const double t = Segundos_Punto(i);
        if (Diferencia_Segundos(t, antes) > Paso_Giro_Fino) fino = false;
        antes = t;
    }
    // Quarters are rounded to the nearest full turn, halves upwards: 5 quarters give 7 / 4 = 1, 6
    // give 8 / 4 = 2 and a single one gives 0.
    izquierda = (cuartos_izq + 2) / 4;
    derecha = (cuartos_der + 2) / 4;
}

// The angle in radians between the leg arriving at a and the one leaving it, positive to the left.
// The first point and the last two give 0. Passing the same previa while walking forward lets the
// outgoing leg of one point serve as the incoming leg of the next.
double TVolGPS::Retorna_Giro(int a, TPiernaPrevia* previa)
{
    const int n = Puntos.Num();
    if (a <= 0 || a >= n - 2) return 0;
    const TPuntoCoord& c = Puntos.Elem(a).Posicion;
    vector2D entrada(0, 0), salida(0, 0);
    // When the previous point lies on the same spot, earlier ones are tried until one gives a
    // direction, going back no further than point 1.
    int k = a - 1;
    Pierna_Metros(Puntos.Elem(k).Posicion, c, entrada, previa);
    while (entrada.Modulo() < Vector_Nulo && k > 1) Puntos.Elem(--k).Posicion.Vector_Metros(c, entrada);
    const TPuntoCoord& siguiente = Puntos.Elem(a + 1).Posicion;
    c.Vector_Metros(siguiente, salida);
    // Stored before Normaliza because the next call needs the leg in metres, and before the early
    // returns so that a point without a turn still hands its leg on.
    if (previa) *previa = {c, siguiente, salida, true};
    if (entrada.Modulo() < Vector_Nulo || salida.Modulo() < Vector_Nulo) return 0;
    entrada.Normaliza();
    salida.Normaliza();
    const double s = entrada.Producto_Vectorial(salida);
    if (std::fabs(s) >= 1) return 0;
    double angulo = std::asin(s);
    // The arcsine alone cannot tell a turn of 30 degrees from one of 150. A negative dot product
    // means the track doubles back: a sine of 0.5 then becomes 180 - 30 = 150 degrees, and -0.5
    // becomes -150.
    if (entrada.Producto_Escalar(salida) < 0) angulo = angulo > 0 ? Pi - angulo : -(angulo + Pi);
    return angulo;
}

double TVolGPS::Retorna_Rumbo_Punto(int a)
{
    if (a >= 0 && size_t(a) < rumbos_recalculo_.size()) return rumbos_recalculo_[size_t(a)];
    const int n = Puntos.Num();
    // The last point has no leg leaving it and takes the one before.
    if (a == n - 1) a--;
    if (a < n - 1 && Puntos.Existe(a) && Puntos.Existe(a - 1))
        return Puntos.Elem(a).Posicion.Rumbo(Puntos.Elem(a + 1).Posicion);
    return 0;
}

double TVolGPS::Retorna_Rumbo(int a)
{
    if (Puntos.Existe(a)) {
        const float r = Puntos.Elem(a).Rumbo;
        if (r > -0.5 && r < 360.1) return r;
    }
    return Retorna_Rumbo_Punto(a);
}

// --- Velocity and accelerations ---

// The displacement between two points in metres: in the track's projection when it
// has a current one, else the local metric vector (projected positions are stale
// after a recalculation); z the altitude change.
static vector3D Desplazamiento(const TVolGPS& t, const TPuntVol& a, const TPuntVol& b)
{
    vector2D d(0, 0);
    if (!t.Proyeccion.No_Definida())
        d = vector2D(b.Posicion_Proy) - a.Posicion_Proy;
    else
        a.Posicion.Vector_Metros(b.Posicion, d);
    return vector3D(d.x, d.y, b.Retorna_Altitud() - a.Retorna_Altitud());
}

void TVolGPS::Retorna_Velocidad_Vector(vector3D& v, int i)
{
    v = vector3D(0, 0, 0);
    const int n = Puntos.Num();
    if (i < 0 || i >= n || n < 2) return;
    // A central difference from the point before to the point after; the two end points use their
    // single leg.
    int a = i - 1, b = i + 1;
    double factor = 1;
    if (i == 0) {
        a = 0;
        b = 1;
    } else if (i == n - 1) {
        a = n - 2;
        b = n - 1;
    }
    const TPuntVol& p = Puntos.Elem(a);
    const TPuntVol& q = Puntos.Elem(b);
    const vector3D d = Desplazamiento(*this, p, q);
    if (b - a == 2) {
        const double cuerda = std::hypot(d.x, d.y);
        // On a curve the chord is shorter than the path, so horizontal speed is scaled by path
        // over chord: two legs of 10 m across a chord of 16 m give 1.25. A chord of 1 m or less is
        // left alone, since a track doubling back would make the factor explode.
        if (cuerda > 1) {
            const vector3D d1 = Desplazamiento(*this, p, Puntos.Elem(i));
            const vector3D d2 = Desplazamiento(*this, Puntos.Elem(i), q);
            factor = (std::hypot(d1.x, d1.y) + std::hypot(d2.x, d2.y)) / cuerda;
        }
    }
    const double t = Segundos(q.Hora, p.Hora);
    // Also catches points out of time order, whose difference is negative; v stays zero.
    if (t < Paso_Minimo) return;
    v = vector3D(d.x / t * factor, d.y / t * factor, d.z / t);
}

void TVolGPS::Retorna_Aceleraciones(int a, double& radio, double& lateral, double& tangencial, bool ancha,
                                    vector3D& aceleracion)
{
    radio = lateral = tangencial = 0;
    aceleracion = vector3D(0, 0, 0);
    const int n = Puntos.Num();
    if (a <= 1 || a >= n) return;
    auto ventana = [&](int w, int& lo, int& hi) {
        lo = std::max(a - w, 1);
        hi = std::min(a + w, n - 1);
    };
    int lo, hi;
    ventana(ancha ? 4 : 3, lo, hi);
    if (hi <= lo) return;
    // With points more than 1.5 s apart on average, three on each side would cover too long a
    // time, so the window shrinks to one.
    if (!ancha && Segundos(Puntos.Elem(hi).Hora, Puntos.Elem(lo).Hora) / (hi - lo) > Paso_Ventana_Estrecha)
        ventana(1, lo, hi);
    vector3D suma(0, 0, 0), previa, actual;
    int muestras = 0;
    Retorna_Velocidad_Vector(previa, lo);
    for (int j = lo + 1; j <= hi; j++) {
        Retorna_Velocidad_Vector(actual, j);
        const double dt = Segundos(Puntos.Elem(j).Hora, Puntos.Elem(j - 1).Hora);
        // A pair without elapsed time adds no sample, yet previa still moves on, so the next slope
        // is taken between neighbours.
        if (dt > Paso_Minimo) {
            suma = suma + (actual - previa) / dt;
            muestras++;
        }
        previa = actual;
    }
    if (muestras == 0) return;
    aceleracion = suma / muestras;
    const double theta = Pi / 2 - Retorna_Rumbo_Punto(a);
    const vector2D h(aceleracion.x, aceleracion.y);
    lateral = -h.Producto_Escalar(vector2D(std::cos(theta + Pi / 2), std::sin(theta + Pi / 2)));
    tangencial = h.Producto_Escalar(vector2D(std::cos(theta), std::sin(theta)));
    // From v * v / r: 20 m/s with 4 m/s2 gives 100 m. The radius keeps the sign of lateral, and 0
    // stands for no measurable curve.
    if (std::fabs(lateral) >= Vector_Nulo) {
        const double v = Calcula_Velocidad(a, 1);
        radio = v * v / lateral;
    }
}

// --- Wind, glide and speeds ---

// The point whose wind stands for point i: the last one with a wind up to 39 points
// back, else the one 40 back (or the first).
static const TPuntVol* Punto_Viento(const VectorQ<TPuntVol>& puntos, int i)
{
    if (!puntos.Existe(i)) return nullptr;
    const int limite = std::max(i - Viento_Atras, 0);
    for (int k = i; k > limite; k--)
        if (puntos.Elem(k).Velocidad_Viento >= 0) return &puntos.Elem(k);
    // This point is returned untested, so the callers can receive a negative speed, which means no
    // wind.
    return &puntos.Elem(limite);
}

double TVolGPS::Retorna_Viento_Velocidad(int i)
{
    Completa_Analisis();
    const TPuntVol* p = Punto_Viento(Puntos, i);
    return p ? p->Velocidad_Viento : -1;
}

double TVolGPS::Retorna_Viento_Direccion(int i)
{
    Completa_Analisis();
    const TPuntVol* p = Punto_Viento(Puntos, i);
    return p ? p->Direccion_Viento : -1;
}

double TVolGPS::Velocidad_Polar(int i)
{
    // The function may be unset; the answer is then 0, which the speed advice of field 33 takes as
    // no polar.
    const auto& calcula = Servicio_Polar().Velocidad_Optima;
    if (!calcula || i < 0 || i >= Num()) return 0;
    // Course and wind direction in degrees; a point without wind has none.
    const double viento = std::max(0.0, Retorna_Viento_Velocidad(i));
    const double grados = std::numbers::pi / 180;
    const double v = calcula(Nombre_Polar.c_str(), -Retorna_Vario(i), Retorna_Rumbo(i) * grados, viento,
                             Retorna_Viento_Direccion(i) * grados);
    return std::max(0.0, v);
}

double TVolGPS::Retorna_Planeo(int i)
{
    const double vario = Retorna_Vario(i);
    // Sinking gives a positive ratio, climbing a negative one: 10 m/s with a vario of -1 gives 10.
    // Near level flight the ratio would run to infinity, so it is 0.
    return std::fabs(vario) >= 0.01 ? -Retorna_Velocidad(i) / vario : 0;
}

double TVolGPS::Retorna_Planeo_Tramo(int i, int s)
{
    const double vario = Calcula_Vario(i, s);
    const double v = Calcula_Velocidad(i, s);
    return std::fabs(vario) >= 0.01 && v >= 0.5 ? -v / vario : 0;
}

double TVolGPS::Retorna_Velocidad_Competicion(int a)
{
    const int n = Puntos.Num();
    if (n <= 3 || a <= 0) return 0;
    if (a >= n) a = n - 1;
    const TPuntVol& p = Puntos.Elem(a);
    const TPuntVol& q = Puntos.Elem(a - 1);
    const double dt = Segundos(p.Hora, q.Hora);
    if (std::fabs(dt) < Paso_Minimo) return 0;
    const double v = (double(p.Distancia_30()) - q.Distancia_30()) / dt;
    // A speed above 1000 is treated as a jump in the data and answered with 0.
    return v > 1000 ? 0 : v;
}

// --- Kilometre posts ---

void TVolGPS::Pon_PK(int i, double km)
{
    if (!Puntos.Existe(i)) return;
    DString texto;
    // Retorna_PK reads this text back, so the prefix and a number right after it are the storage
    // format. One decimal keeps the post to 100 m.
    texto.Formatea("%s%.1f", Prefijo_PK, km);
    Puntos.Elem(i).Pon_Icono_Simbolo("internal/pktrk", texto.c_str());
}

double TVolGPS::Retorna_PK(int i)
{
    if (!Puntos.Existe(i)) return 0;
    const size_t largo = std::strlen(Prefijo_PK);
    // The nearest post at or before i wins, and the distance covered since is added: "PK 12.5" set
    // 800 m earlier gives 13.3.
    for (int k = i; k >= 0; k--) {
        const TContenedor* c = Puntos.Elem(k).Adjuntos;
        for (int j = 0; c && j < c->Num(); j++) {
            const char* d = c->Elem(j).descripcion.c_str();
            if (std::strncmp(d, Prefijo_PK, largo) == 0)
                return std::atof(d + largo) + (double(Puntos.Elem(i).Distancia) - Puntos.Elem(k).Distancia) / 1000;
        }
    }
    // Without a post the count starts at the first point.
    return (double(Puntos.Elem(i).Distancia) - Puntos.Elem(0).Distancia) / 1000;
}
