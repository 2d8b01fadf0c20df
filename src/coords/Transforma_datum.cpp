/*
 * Moves a point in degrees from one datum to another, changing it in place.
 * Transforma_Grados_Datum settles the datum indices, tries a grid when one side is datum 0, and
 * otherwise falls back on Molodensky, which needs only the ellipsoids and three shifts.
 */
#include "coords/Transforma_datum.h"

#include "base/Dstring.h"
#include "coords/Datum_ntv2.h"
#include "coords/Datums.h"
#include "coords/Punto_grados.h"

#include <cmath>

// Computes small corrections in radians from the differences between both datums, with height
// taken as 0. The point is written only at the end, so an error leaves it unchanged.
bool Molodensky(TPuntoGrados& punto, const TDatum& a, const TDatum& b, DString& error)
{
    const double pi = 3.141592653589793;
    const double h = 0.0;
    double fi = punto.y * pi / 180.0, la = punto.x * pi / 180.0;
    double semieje = a.semieje_mayor;
    double f = 1.0 / a.inv_aplanamiento;
    double e2 = 2 * f - f * f;
    double DX = a.dx - b.dx, DY = a.dy - b.dy, DZ = a.dz - b.dz;
    double Da = b.semieje_mayor - a.semieje_mayor;
    double Df = 1.0 / b.inv_aplanamiento - f;
    double sf = std::sin(fi), cf = std::cos(fi), sl = std::sin(la), cl = std::cos(la);
    double w = 1.0 - e2 * sf * sf;
    if (w < 0) {
        error = "Transforma_Grados_Datum: error en carro_inf, Transforma_Grados_Datum";
        return false;
    }
    // Rn is the radius of curvature in the prime vertical and Rm the one in the meridian; they
    // turn metres into angles.
    double Rn = semieje / std::sqrt(w);
    double Rm = semieje * (1.0 - e2) / std::pow(w, 1.5);
    double dfi = (-DX * sf * cl - DY * sf * sl + DZ * cf + Da * (Rn * e2 * sf * cf) / semieje +
                  Df * (Rm / (1.0 - f) + Rn * (1.0 - f)) * sf * cf) /
                 (Rm + h);
    // Divides by the cosine of the latitude, which vanishes at the poles; the caller's 89.9999
    // limit keeps such points away.
    double dla = (-DX * sl + DY * cl) / ((Rn + h) * cf);
    punto.y = (fi + dfi) * 180.0 * 0.3183098861837907;
    punto.x = (la + dla) * 180.0 * 0.3183098861837907;
    return true;
}

bool Transforma_Grados_Datum(TPuntoGrados& punto, int datum_origen, int datum_destino, DString& error)
{
    TListaDatums& lista = Lista_Datums();
    int actual = lista.Indice_Actual();
    // Resolving -1 before the comparison lets -1 and the current index count as the same datum.
    if (datum_origen == -1) datum_origen = actual;
    if (datum_destino == -1) datum_destino = actual;
    if (datum_origen == datum_destino) return true;
    // Points this near a pole are returned unshifted and count as success.
    if (std::fabs(punto.y) > 89.9999) return true;
    TDatum& origen = lista.Datum(datum_origen);
    TDatum& destino = lista.Datum(datum_destino);
    // A grid shifts between its datum and WGS 84; points it does not cover take the
    // three shifts, but a grid file that cannot be read is an error.
    const bool directa = datum_destino == 0;
    // From 5 to 0 the grid of 5 is applied directly, from 0 to 5 the same grid in reverse; from 5
    // to 7 no grid is used.
    TDatumFileNTV2* rejilla = directa             ? origen.rejilla.get()
                              : datum_origen == 0 ? destino.rejilla.get()
                                                  : nullptr;
    if (rejilla) {
        if (rejilla->Transforma(punto, directa)) return true;
        if (rejilla->Inutilizable()) {
            error = rejilla->Error_Lectura();
            return false;
        }
    }
    return Molodensky(punto, origen, destino, error);
}
