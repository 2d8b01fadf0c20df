// zarvo-dem cut: a landscape cut to a zone, written as a Wavefront OBJ in the UTM
// plane of the zone's centre: the triangles, then the wall pieces down to the base.

#include "Entorno_dem.h"

#include "coords/Proyeccion.h"
#include "coords/Punto_proy.h"
#include "terrain/Luz.h"
#include "terrain/Tin.h"
#include "terrain/Tin_recorte.h"
#include "terrain/Triangulos.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Triangles arrive as positions and are converted here with p, while the wall corners are written
// as they come. Both agree only if p is the projection that the walls were cut with.
bool Escribe_OBJ(const std::string& fichero, const VectorP<TTriangulo>& triangulos,
                 const std::vector<TPartePared>& paredes, const TProyeccion& p)
{
    FILE* f = std::fopen(fichero.c_str(), "w");
    if (!f) return false;
    // Vertices written so far. OBJ indices start at 1 and run through the whole file: two
    // triangles give "f 1 2 3" and "f 4 5 6", and the first wall after them "f 7 8 9 10".
    int n = 0;
    for (int i = 0; i < triangulos.Num(); i++) {
        TTriangulo3D t;
        // A triangle that does not convert is dropped before any of its vertices is written, so n
        // still matches the file.
        if (!A_Triangulo3D(triangulos.Elem(i), p, t)) continue;
        for (const TPuntTr& v : t.t) std::fprintf(f, "v %.3f %.3f %.3f\n", v.x, v.y, v.z);
        std::fprintf(f, "f %d %d %d\n", n + 1, n + 2, n + 3);
        n += 3;
    }
    for (const TPartePared& w : paredes) {
        for (const vector3D& v : w.esquinas) std::fprintf(f, "v %.3f %.3f %.3f\n", v.x, v.y, v.z);
        std::fprintf(f, "f %d %d %d %d\n", n + 1, n + 2, n + 3, n + 4);
        n += 4;
    }
    // Buffered output may only reach the disk on closing, so the result of fclose is part of the
    // success.
    return std::fclose(f) == 0;
}

int Cmd_Cut(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, texto;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--zone", texto, error))
        return runner::Fail(error);
    TRectCoord zona;
    if (args.size() != 2 || !dem_runner::Lee_Zona(texto, zona))
        return runner::Fail("usage: cut FILE.3dr --zone LON1,LAT1,LON2,LAT2 OUT.obj");
    Ttin tin;
    if (!dem_runner::Abre_3DR(args[0], tin, error)) return runner::Fail(error);
    TPuntoCoord centro;
    TPuntoUTM u;
    zona.Centro(centro);
    TProyeccion p;
    char nombre[16];
    // The zone's centre chooses hemisphere and UTM zone: a centre at 2 east, 41.5 north gives
    // "NUTM31". Zone 31 is also the fallback when Get_UTM fails. The buffer fits the letter,
    // "UTM", an int of up to eleven characters and the end mark.
    std::snprintf(nombre, sizeof nombre, "%cUTM%d", centro.latitud < 0 ? 'S' : 'N',
                  centro.Get_UTM(u, -1) ? int(u.zona) : 31);
    if (!p.Set_Nombre(nombre) || !p.Calcula()) return runner::Fail(std::string("no projection ") + nombre);
    VectorP<TTriangulo> triangulos(100, 1000, true);
    std::vector<TPartePared> paredes;
    Recorta_Zona(tin, triangulos, zona, paredes, p);
    if (!Escribe_OBJ(args[1], triangulos, paredes, p)) return runner::Fail("cannot write " + args[1]);
    std::printf("triangles %d walls %d\n", triangulos.Num(), int(paredes.size()));
    return 0;
}

runner::Runner_Command c1("cut", "FILE.3dr --zone LON1,LAT1,LON2,LAT2 OUT.obj", Cmd_Cut);

} // namespace
