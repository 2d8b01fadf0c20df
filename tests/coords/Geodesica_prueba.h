/*
 * Iterates the longitude difference on an auxiliary sphere until it settles, then scales the
 * resulting arc to metres with series corrections for the flattening.
 */
#pragma once
// Test helper: the length in metres of the geodesic between two WGS 84 positions
// (degrees), by Vincenty's inverse formula, independent of the program's own
// distances.

#include <cmath>

inline double Geodesica_WGS84(double lon1, double lat1, double lon2, double lat2)
{
    const double a = 6378137.0, f = 1 / 298.257223563, b = a * (1 - f), k = M_PI / 180;
    const double L = (lon2 - lon1) * k;
    const double U1 = std::atan((1 - f) * std::tan(lat1 * k)), U2 = std::atan((1 - f) * std::tan(lat2 * k));
    const double sU1 = std::sin(U1), cU1 = std::cos(U1), sU2 = std::sin(U2), cU2 = std::cos(U2);
    double l = L, ss = 0, cs = 0, sigma = 0, c2a = 0, c2m = 0;
    // Near-antipodal points may not settle, so the count is capped and the last estimate is used.
    for (int i = 0; i < 200; i++) {
        const double sl = std::sin(l), cl = std::cos(l);
        ss = std::hypot(cU2 * sl, cU1 * sU2 - sU1 * cU2 * cl);
        // Coincident points stop here, before ss becomes a divisor.
        if (ss == 0) return 0;
        cs = sU1 * sU2 + cU1 * cU2 * cl;
        sigma = std::atan2(ss, cs);
        const double sa = cU1 * cU2 * sl / ss;
        c2a = 1 - sa * sa;
        // Along the equator c2a is 0 and the quotient would be 0 / 0, so the term is taken as 0.
        c2m = c2a != 0 ? cs - 2 * sU1 * sU2 / c2a : 0;
        const double C = f / 16 * c2a * (4 + f * (4 - 3 * c2a));
        const double antes = l;
        l = L + (1 - C) * f * sa * (sigma + C * ss * (c2m + C * cs * (-1 + 2 * c2m * c2m)));
        if (std::fabs(l - antes) < 1e-13) break;
    }
    // Along the equator u2 is 0, which makes A 1 and ds 0.
    const double u2 = c2a * (a * a - b * b) / (b * b);
    const double A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    const double B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
    const double ds =
        B * ss * (c2m + B / 4 * (cs * (-1 + 2 * c2m * c2m) - B / 6 * c2m * (-3 + 4 * ss * ss) * (-3 + 4 * c2m * c2m)));
    return b * A * (sigma - ds);
}
