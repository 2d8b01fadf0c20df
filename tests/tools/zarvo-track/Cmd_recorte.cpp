// zarvo-track clip: polylines of stdin ("lon lat" lines, a blank line between
// polylines) clipped to a rectangle as lines, or with --polygon as polygons; per
// piece "polyline K" (K the input polyline, from 1), then per part "part N" and its
// N points.
#include "Runner.h"

#include "coords/Punto_proy.h"
#include "data/Polilinea_coords.h"
#include "data/Polilineas_util.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Turns standard input into polylines and clips them one at a time. Recorta checks the rectangle,
// gathers points until a blank line or the end of input closes a polyline, and passes it to
// Recorta_Polilinea_Rectangulo. Escribe_Pieza then prints each resulting piece under the input
// polyline's number before more input is read, so a bad line ends the run after earlier results
// are already out.
void Escribe_Pieza(int k, const TPolilineaCoords& l)
{
    std::printf("polyline %d\n", k);
    std::vector<int32_t> partes;
    if (l.partes) partes = l.partes->tamanos;
    if (partes.empty()) partes.push_back(l.puntos.Num());
    // i is not reset between parts, because all parts share one point list: sizes 3 and 2 print
    // points 0-2, then 3-4.
    int i = 0;
    for (int32_t n : partes) {
        std::printf("part %d\n", n);
        for (int j = 0; j < n; j++, i++) {
            const TPuntoCoord& p = l.puntos.Elem(i);
            std::printf("%.9f %.9f\n", double(p.longitud), double(p.latitud));
        }
    }
}

int Recorta(const runner::Args& args)
{
    double v[4];
    const bool poligono = args.size() == 5 && args[4] == "--polygon";
    if ((args.size() != 4 && !poligono) || !runner::Lee_Numero(args[0], v[0]) ||
        !runner::Lee_Numero(args[1], v[1]) || !runner::Lee_Numero(args[2], v[2]) ||
        !runner::Lee_Numero(args[3], v[3]) || v[0] > v[2] || v[1] > v[3])
        return runner::Fail("usage: clip MINLON MINLAT MAXLON MAXLAT [--polygon] < POLYLINES");
    TRectCoord rect;
    rect.Set_Grados(v[0], v[1], v[2], v[3]);
    std::string linea;
    int numero = 0, fila = 0;
    bool fin = false;
    while (!fin) {
        TPolilineaCoords l;
        l.tipo = poligono ? Polilinea_Poligono : Polilinea_Linea;
        // When input ends without a blank line, fin becomes true here but the rest of the body
        // still runs, so the last polyline is clipped too.
        while (!(fin = !std::getline(std::cin, linea)) && linea.find_first_not_of(" \t\r") != std::string::npos) {
            fila++;
            std::istringstream s(linea);
            double lon, lat;
            std::string resto;
            if (!(s >> lon >> lat) || (s >> resto) || !TPuntoCoord(float(lon), float(lat)).Es_Valido())
                return runner::Fail("line " + std::to_string(fila) + ": expected \"lon lat\"");
            l.puntos.Nuevo() = TPuntoCoord(float(lon), float(lat));
        }
        // Counts the separator line, keeping the line number of an error true to the input.
        fila++;
        // Repeated blank lines use up no polyline number.
        if (l.puntos.Num() == 0) continue;
        numero++;
        VectorP<TPolilineaCoords> piezas;
        Recorta_Polilinea_Rectangulo(l, rect, piezas);
        for (int k = 0; k < piezas.Num(); k++) Escribe_Pieza(numero, piezas.Elem(k));
    }
    return 0;
}

runner::Runner_Command clip_command("clip", "MINLON MINLAT MAXLON MAXLAT [--polygon] < POLYLINES", Recorta);

} // namespace
