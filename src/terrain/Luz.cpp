/*
 * Shades faces by mixing ambient light with the angle between normal and light, and builds grey
 * walls from a terrain edge down to the base plate.
 */
#include "terrain/Luz.h"

#include "app/settings/Config.h"

#include <algorithm>
#include <cmath>

TLuz::TLuz(double ambiente_, double maximo_, const vector3D& direccion_)
    : ambiente(ambiente_), maximo(maximo_), direccion(direccion_)
{
    direccion.Normaliza();
}

TColorIG TLuz::Color_Iluminado(TColorIG color, const vector3D& normal, bool dos_caras) const
{
    double d = normal.Producto_Escalar(direccion) * maximo;
    if (d < 0 && dos_caras) d = -d;
    // For Luz_Sombreado a face turned straight to the light gets 0.5 + 0.5 * 0.5 = 0.75, so a
    // channel of 201 becomes 150.
    const double f = std::max(0.0, ambiente + d * (1 - ambiente));
    auto canal = [f](uint8_t v) { return uint8_t(std::min(255.0, std::trunc(v * f))); };
    const uint32_t alfa = color.color & 0xFF000000u;
    return TColorIG(uint32_t(Color_RGB(canal(color.Rojo()), canal(color.Verde()), canal(color.Azul()))) | alfa);
}

const TLuz& Luz_Sombreado()
{
    static const TLuz luz(0.5, 0.5, vector3D(0, 1, 1));
    return luz;
}

TPartePared::TPartePared(const vector3D& a, const vector3D& b)
{
    const double base = ConfigGPS ? double(ConfigGPS->Altura_Placa_Base_3D.Valor()) : -20.0;
    esquinas[0] = a;
    esquinas[1] = b;
    esquinas[2] = vector3D(b.x, b.y, base);
    esquinas[3] = vector3D(a.x, a.y, base);
    // Walls running mainly along x are lighter, so adjoining sides differ; a tie takes 119.
    const uint8_t gris = std::fabs(b.x - a.x) > std::fabs(b.y - a.y) ? 153 : 119;
    color = Color_RGB(gris, gris, gris);
}
