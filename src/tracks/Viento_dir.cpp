// The wind estimate from ground velocities: one sample per course sector, aged out
// after five hours, and a least-squares centre of the velocity circle.
#include "tracks/Viento_dir.h"

#include "coords/Angulos.h"
#include "tracks/Series_puntos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int Sectores = TCalcVientoDir::Sectores;
// Fewer samples than this leave too much of the circle open for a fit.
constexpr double Datos_Minimos = 12.8;
constexpr double Edad_Maxima = 18000.0; // seconds

} // namespace

void TCalcVientoDir::Anyade_Dato(double velocidad, double rumbo, double& viento_velocidad,
                                 double& viento_direccion, double segundos)
{
    const vector2D v(velocidad * std::cos(rumbo), velocidad * std::sin(rumbo));
    if (datos_.empty() && !Iniciado) {
        Velocidad_Anterior = v;
        Iniciado = 1;
        return;
    }
    const int32_t sector =
        int32_t(Normaliza_Angulo_2PI(rumbo) * 180 * (1 / std::numbers::pi) * Sectores * (1.0 / 360));
    // The sample of the same sector and those too old go; the others keep their order.
    std::erase_if(datos_, [&](const TDatoPuntVel& d) {
        return d.Sector == sector || Diferencia_Segundos(segundos, d.Segundos) > Edad_Maxima;
    });
    TDatoPuntVel& dato = datos_.emplace_back();
    dato.Velocidad = v;
    dato.Segundos = segundos;
    dato.Sector = sector;

    const vector2D medio = (v + Velocidad_Anterior) / 2;
    const vector2D cuerda = v - Velocidad_Anterior;
    const vector2D direccion(cuerda.y, -cuerda.x);
    Velocidad_Anterior = v;
    dato.Normal = vector2D(direccion.y, -direccion.x);
    dato.Constante = dato.Normal.Producto_Escalar(medio);
    dato.Nx_Nx = dato.Normal.x * dato.Normal.x;
    dato.Nx_Ny = dato.Normal.x * dato.Normal.y;
    dato.Ny_Ny = dato.Normal.y * dato.Normal.y;
    dato.Nx_C = dato.Normal.x * dato.Constante;
    dato.Ny_C = dato.Normal.y * dato.Constante;

    const int n = int(datos_.size());
    if (n < Datos_Minimos) return;
    // W = (AtA)^-1 At b, with the normals as the rows of A and the constants as b.
    double s_xx = 0, s_xy = 0, s_yy = 0, b_x = 0, b_y = 0;
    vector2D minimo = datos_[0].Velocidad, maximo = minimo;
    for (int i = 0; i < n; i++) {
        const TDatoPuntVel& d = datos_[size_t(i)];
        s_xx += d.Nx_Nx;
        s_xy += d.Nx_Ny;
        s_yy += d.Ny_Ny;
        b_x += d.Nx_C;
        b_y += d.Ny_C;
        minimo = vector2D(std::min(minimo.x, d.Velocidad.x), std::min(minimo.y, d.Velocidad.y));
        maximo = vector2D(std::max(maximo.x, d.Velocidad.x), std::max(maximo.y, d.Velocidad.y));
    }
    ata_.Elem(0, 0) = s_xx;
    ata_.Elem(0, 1) = ata_.Elem(1, 0) = s_xy;
    ata_.Elem(1, 1) = s_yy;
    if (!ata_.Inversa2x2(inversa_)) return;
    const vector2D w(inversa_.Elem(0, 0) * b_x + inversa_.Elem(0, 1) * b_y,
                     inversa_.Elem(1, 0) * b_x + inversa_.Elem(1, 1) * b_y);
    if (!(w.x > minimo.x && w.x < maximo.x && w.y > minimo.y && w.y < maximo.y)) return;
    viento_velocidad = std::sqrt(w.x * w.x + w.y * w.y);
    viento_direccion = std::atan2(w.y, w.x) + std::numbers::pi;
}
