#include "coords/Punt_coords.h"

#include "base/Dstring.h"
#include "base/Fichero_ulx.h"
#include "base/Matrix3.h"
#include "coords/Angulos.h"
#include "coords/Punto_grados.h"
#include "coords/Punto_proy.h"
#include "coords/Punto_utm.h"
#include "coords/Transforma_datum.h"
#include "coords/Utm_tm.h"

#include <cmath>
#include <limits>
#include <type_traits>

// Tracks and vector maps hold positions by value in large arrays: two floats.
static_assert(sizeof(TPuntoCoord) == 8 && std::is_trivially_copyable_v<TPuntoCoord>);

bool TPuntoCoord::Grados_Validos() const
{
    TPuntoGrados g;
    Get_Grados(g);
    return g.Es_Valido();
}

bool TPuntoCoord::Igual(const TPuntoCoord& otro) const
{
    return std::fabs(double(longitud) - otro.longitud) < 0.0000001 &&
           std::fabs(double(latitud) - otro.latitud) < 0.0000001;
}

void TPuntoCoord::Limita_Latitud()
{
    if (latitud < -90) latitud = -90;
    if (latitud > 90) latitud = 90;
}

void TPuntoCoord::Limita_Longitud()
{
    if (longitud < -180) longitud = -180;
    if (longitud > 180) longitud = 180;
}

bool TPuntoCoord::Get_Grados(TPuntoGrados& g) const
{
    g.x = longitud;
    g.y = latitud;
    g.altitud = Altitud();
    return true;
}

float Float_Acotado(double v)
{
    constexpr double Maximo = std::numeric_limits<float>::max();
    return float(v > Maximo ? Maximo : v < -Maximo ? -Maximo : v);
}

void TPuntoCoord::Set_Grados(const TPuntoGrados& g)
{
    longitud = Float_Acotado(g.x);
    latitud = Float_Acotado(g.y);
    Pon_Altitud(g.altitud);
}

void TPuntoCoord::Pon_Grados(const vector2D& v)
{
    longitud = Float_Acotado(v.x);
    latitud = Float_Acotado(v.y);
}

bool TPuntoCoord::Get_UTM(TPuntoUTM& utm, int datum) const
{
    TPuntoGrados g;
    Get_Grados(g);
    DString error;
    return Grados_a_TM(g, utm, datum, datum, error);
}

bool TPuntoCoord::Set_UTM(const TPuntoUTM& utm)
{
    TPuntoGrados g(0, 0);
    DString error;
    if (!TM_a_Grados(utm, g, -1, -1, error)) {
        *this = TPuntoCoord();
        return false;
    }
    Set_Grados(g);
    return true;
}

void TPuntoCoord::Cambia_Datum(int datum_origen, int datum_destino)
{
    TPuntoGrados g;
    Get_Grados(g);
    if (std::fabs(g.y) > 89.9) return;
    DString error;
    // Transforma_Grados_Datum replaces -1 by the working datum and does nothing for
    // equal datums.
    if (Transforma_Grados_Datum(g, datum_origen, datum_destino, error)) Set_Grados(g);
}

bool TPuntoCoord::Set_Proy(const TPuntoProy& p, int datum)
{
    bool ok = true;
    if (p.sistema == 1) {
        longitud = float(p.x);
        latitud = float(p.y);
        return true;
    }
    TPuntoProy copia;
    copia.Copia(p);
    ok = copia.Cambia_Sistema(1, true, datum);
    longitud = float(copia.x);
    latitud = float(copia.y);
    return ok;
}

double TPuntoCoord::Distancia(const TPuntoCoord& otro, int metodo) const
{
    if (metodo != 0) {
        TPuntoGrados a, b;
        Get_Grados(a);
        otro.Get_Grados(b);
        return a.Distancia(b, metodo);
    }
    TPuntoUTM a, b;
    if (!Get_UTM(a, -1) || !otro.Get_UTM(b, -1)) return -1;
    return a.Distancia(b);
}

double TPuntoCoord::Rumbo(const TPuntoCoord& otro) const
{
    TPuntoGrados a, b;
    Get_Grados(a);
    otro.Get_Grados(b);
    return a.Rumbo(b);
}

bool TPuntoCoord::Vector_Metros(const TPuntoCoord& otro, vector2D& v) const
{
    if (!Grados_Validos() || !otro.Grados_Validos()) return false;
    TPuntoUTM a, b;
    if (!Get_UTM(a, -1) || !otro.Get_UTM(b, -1)) {
        v = vector2D(0, 0);
        return false;
    }
    return a.Diferencia(b, v);
}

bool TPuntoCoord::Desplaza_Metros(const vector3D& desplazamiento)
{
    TPuntoUTM u;
    if (!Get_UTM(u, -1)) return false;
    u.Suma(desplazamiento);
    return Set_UTM(u);
}

bool TPuntoCoord::Punto_a_Distancia(TPuntoCoord& destino, double rumbo, double distancia) const
{
    TPuntoUTM u;
    if (!Get_UTM(u, -1)) {
        destino = TPuntoCoord();
        return false;
    }
    double angulo = Rumbo_a_AnguloMat(rumbo);
    u.x += std::cos(angulo) * distancia;
    u.y += std::sin(angulo) * distancia;
    return destino.Set_UTM(u);
}

void TPuntoCoord::Graba(TFicheroULX& f, bool grados) const
{
    if (grados) {
        TPuntoGrados g;
        Get_Grados(g);
        f << g.x << g.y << g.altitud;
        return;
    }
    TPuntoUTM u;
    Get_UTM(u, -1);
    u.Graba(f);
}

bool TPuntoCoord::Lee(TFicheroULX& f, bool grados)
{
    if (grados) {
        TPuntoGrados g(0, 0);
        f >> g.x >> g.y >> g.altitud;
        if (f.Hay_Fallo()) return false;
        Set_Grados(g);
        return true;
    }
    TPuntoUTM u;
    return u.Lee(f) && Set_UTM(u);
}
