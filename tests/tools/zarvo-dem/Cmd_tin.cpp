// zarvo-dem tin: a landscape built from a line file, saved as 3DR, with its cells
// and their triangles in the plane as an OBJ file on request.

#include "Entorno_dem.h"
#include "Vista_mapa.h"

#include "coords/Proyeccion.h"
#include "coords/Punt_coords.h"
#include "coords/Punto_utm.h"
#include "terrain/Tin.h"
#include "terrain/Tin_construccion.h"

#include <cstdio>

namespace {

// The UTM plane of the first line point's natural zone.
bool Plano_UTM(const Ttin& tin, TProyeccion& proyeccion)
{
    // Both counts are tested before Elem(0) is reached. The first point of the first line alone
    // decides the zone, and the whole landscape is then projected in it.
    if (tin.lineas.Num() == 0 || tin.lineas.Elem(0).puntos.Num() == 0) return false;
    TPuntoUTM p;
    if (!tin.lineas.Elem(0).puntos.Elem(0).Get_UTM(p, -1) || !proyeccion.Set_Tipo(0)) return false;
    char zona[2];
    p.Codigo_Zona(zona);
    proyeccion.Set_Zona_UTM(zona);
    return proyeccion.Calcula();
}

// Every cell as a group: its polygon as a line element, then its triangles.
bool Escribe_Obj(const std::string& fichero, const TCjtoContornos& contornos, const TCjtoTriangulos3D& triangulos,
                 const TCuentas_Tin& cuentas)
{
    std::FILE* f = std::fopen(fichero.c_str(), "w");
    if (!f) return false;
    // Counts the "v" records written so far in the whole file, because OBJ numbers vertices from 1
    // and does not restart at a new group. A first cell of 4 points gives "l 1 2 3 4"; its
    // triangles then give "f 5 6 7" and "f 8 9 10".
    int vertices = 0;
    for (int j = 0; j < contornos.contornos.Num(); j++) {
        std::fprintf(f, "g cell_%d\n", j);
        const TPolilinea3D& p = contornos.contornos.Elem(j).poligono;
        for (int i = 0; i < p.Num(); i++) std::fprintf(f, "v %.9f %.9f %.9f\n", p.Elem(i).x, p.Elem(i).y, p.Elem(i).z);
        std::fprintf(f, "l");
        for (int i = 0; i < p.Num(); i++) std::fprintf(f, " %d", vertices + i + 1);
        std::fprintf(f, "\n");
        vertices += p.Num();
        // A cell's triangles run from its own start up to the start of the next cell, and the last
        // cell takes what remains. With starts 0, 2, 5 and 9 triangles in all, cell 1 gets 2 to 4
        // and cell 2 gets 5 to 8. The starts must follow the order of the cells.
        const int hasta = j + 1 < int(cuentas.primer_triangulo.size()) ? cuentas.primer_triangulo[j + 1] : triangulos.Num();
        for (int k = cuentas.primer_triangulo[j]; k < hasta; k++) {
            for (const TPuntTr& v : triangulos.Elem(k).t) std::fprintf(f, "v %.9f %.9f %.9f\n", v.x, v.y, v.z);
            std::fprintf(f, "f %d %d %d\n", vertices + 1, vertices + 2, vertices + 3);
            vertices += 3;
        }
    }
    // Buffered text may reach the disk only on closing, so a late write error such as a full disk
    // shows up here.
    return std::fclose(f) == 0;
}

int Cmd_Tin(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, obj;
    // The construction's faults are language texts.
    if (!dem_runner::Prepara(args, error) || !runner::Prepara_Datos_Programa(error) ||
        !runner::Saca_Opcion(args, "--obj", obj, error))
        return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: tin LINES.txt OUT.3dr [--obj OUT.obj]");
    Ttin tin;
    if (!dem_runner::Lee_Lineas(args[0], tin, error)) return runner::Fail(error);
    TProyeccion proyeccion;
    if (!Plano_UTM(tin, proyeccion)) return runner::Fail("no line points in " + args[0]);
    TCjtoContornos contornos;
    TCjtoTriangulos3D plano;
    TCuentas_Tin cuentas;
    Stopper_Relieve().Reinicia();
    try {
        // Besides changing the landscape, this fills the cells, the counts and the plane
        // triangles, which Escribe_Obj needs from one and the same run because the counts index
        // the triangles.
        Regenera_Tin(tin, proyeccion, contornos, nullptr, &cuentas, &plano);
    } catch (const DString& e) {
        if (!tin.error_mostrado) return runner::Fail(e.Std());
        char donde[64];
        std::snprintf(donde, sizeof donde, " at %.6f %.6f", tin.posicion_error.longitud, tin.posicion_error.latitud);
        return runner::Fail(e.Std() + donde);
    }
    DString e;
    if (!tin.Graba_3DR(TStringNomFitx(args[1].c_str()), e)) return runner::Fail(e.Std());
    // The 3DR is already on disk here, so a failed OBJ leaves it in place but the counts are not
    // printed.
    if (!obj.empty() && !Escribe_Obj(obj, contornos, plano, cuentas)) return runner::Fail("cannot write " + obj);
    std::printf("crossings %d\ncells %d\ntriangles %d\n", cuentas.cruces, cuentas.contornos, cuentas.triangulos);
    return 0;
}

runner::Runner_Command c1("tin", "LINES.txt OUT.3dr [--obj OUT.obj]", Cmd_Tin);

} // namespace
