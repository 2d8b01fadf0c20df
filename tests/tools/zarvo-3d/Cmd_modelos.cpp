// zarvo-3d model-info FILE, model-obj FILE OUT.obj and model-render FILE OUT.png:
// a 3-D model file read as the view reads it, its counts and bounds, its triangles
// as an OBJ file, and a picture of it.

#include "Entorno_3d.h"
#include "Entorno_ajustes.h"

#include "base/Dstring.h"
#include "view3d/Elementos_3d.h"
#include "view3d/Objetos_3d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace {

constexpr double Grado = std::numbers::pi / 180;

// The model of the file, or the reader's message as the error.
bool Abre_Modelo(const std::string& fichero, TObjeto3D& modelo, DString& mensaje, std::string& error)
{
    // The message is filled even when the read succeeds, and Model_Info prints it then; here it
    // matters for the failure.
    if (modelo.Abre(fichero.c_str(), mensaje)) return true;
    std::string t = mensaje.Std();
    // The error has to fit on one line, so line breaks become spaces and the trailing ones are
    // cut: "bad face\r\n" ends as "bad face". A message with nothing left falls back to the file
    // name.
    std::replace(t.begin(), t.end(), '\r', ' ');
    std::replace(t.begin(), t.end(), '\n', ' ');
    while (!t.empty() && t.back() == ' ') t.pop_back();
    error = t.empty() ? "cannot read " + fichero : t;
    return false;
}

int Model_Info(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    // Prepara_Ajustes has already taken its options out of args, so whatever remains counts as a
    // file name.
    if (args.size() != 1) return runner::Fail("usage: model-info FILE");
    TObjeto3D modelo;
    DString mensaje;
    if (!Abre_Modelo(args[0], modelo, mensaje, error)) return runner::Fail(error);
    std::vector<vector3D> t;
    modelo.Triangulos(t);
    // Inverted extremes, so the first point replaces both ends on each axis.
    double min[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, max[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const vector3D& p : t) {
        const double v[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], v[k]);
            max[k] = std::max(max[k], v[k]);
        }
    }
    // Without triangles the inverted extremes would be printed as bounds; zeros stand in for them.
    if (t.empty()) std::fill(min, min + 3, 0.0), std::fill(max, max + 3, 0.0);
    // Three consecutive points make a triangle and nothing is shared, so two triangles with a
    // common edge count 6 vertices, not 4.
    std::printf("elements %d\ntriangles %zu\nvertices %zu\n", modelo.Num_Elementos(), t.size() / 3, t.size());
    std::printf("bounds %.6f %.6f %.6f %.6f %.6f %.6f\n", min[0], min[1], min[2], max[0], max[1], max[2]);
    std::printf("textures %d\n", modelo.Texturas().Num());
    // The element reports of a read that went through: "N: text" lines.
    std::istringstream lineas(mensaje.Std());
    for (std::string l; std::getline(lineas, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty()) continue;
        const size_t dos = l.find(": ");
        // "12: no normal" prints "message 12 no normal", while "note: x" has no number and prints
        // "message 0 note: x". The test dos > 0 is needed because all_of is true for an empty
        // range, which would make ": x" pass as numbered.
        const bool numerada = dos != std::string::npos && dos > 0 &&
                              std::all_of(l.begin(), l.begin() + long(dos), [](char c) { return c >= '0' && c <= '9'; });
        std::printf("message %s %s\n", numerada ? l.substr(0, dos).c_str() : "0",
                    numerada ? l.substr(dos + 2).c_str() : l.c_str());
    }
    return 0;
}

int Model_Obj(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    if (!runner::Prepara_Ajustes(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: model-obj FILE OUT.obj");
    TObjeto3D modelo;
    DString mensaje;
    if (!Abre_Modelo(args[0], modelo, mensaje, error)) return runner::Fail(error);
    std::vector<vector3D> t;
    modelo.Triangulos(t);
    FILE* f = std::fopen(args[1].c_str(), "w");
    if (!f) return runner::Fail("cannot write " + args[1]);
    for (const vector3D& p : t) {
        // The points go through Punto_Modelo here but not in model-info, so the two commands can
        // give different coordinates for the same file.
        const vector3D q = modelo.Punto_Modelo(p);
        std::fprintf(f, "v %.6f %.6f %.6f\n", q.x, q.y, q.z);
    }
    // OBJ indices start at 1 and follow the order of the v lines: i = 3 writes "f 4 5 6".
    for (size_t i = 0; i + 2 < t.size(); i += 3) std::fprintf(f, "f %zu %zu %zu\n", i + 1, i + 2, i + 3);
    std::fclose(f);
    return 0;
}

// An absent option returns true and leaves v at the caller's default; false comes with error set.
// It serves --scale as well as the angles.
bool Saca_Angulo(runner::Args& args, const char* nombre, double& v, std::string& error)
{
    std::string t;
    if (!runner::Saca_Opcion(args, nombre, t, error)) return false;
    if (t.empty()) return true;
    if (runner::Lee_Numero(t, v)) return true;
    error = std::string(nombre) + " needs a number";
    return false;
}

int Model_Render(const runner::Args& entrada)
{
    runner::Args args = entrada;
    std::string error;
    double rumbo = 0, cabeceo = 0, alabeo = 0, escala = 1;
    // These options must leave args before the count below, which expects just FILE and OUT.png.
    for (auto [nombre, v] : {std::pair{"--heading", &rumbo}, {"--pitch", &cabeceo}, {"--roll", &alabeo},
                             {"--scale", &escala}})
        if (!Saca_Angulo(args, nombre, *v, error)) return runner::Fail(error);
    v3d_runner::TOpciones o;
    if (!v3d_runner::Prepara(args, o, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: model-render FILE [--heading D --pitch D --roll D --scale S] "
                                              "[--size WxH] OUT.png");
    // The default camera has to be set before escena.Abre: with no files the document has no
    // extent, and the view's area is then taken from lon and lat.
    if (!o.con_camara) {
        o.con_camara = true;
        o.lon = 6.5;
        o.lat = 45.5;
        o.distancia = 150;
        o.rumbo = 210;
        o.cabeceo = 25;
    }
    v3d_runner::TEscena escena;
    escena.visor.pinta_suelo = false;
    if (!escena.Abre({}, o, error)) return runner::Fail(error);
    IDC_3D_Coords& dc = escena.visor.Camara();
    dc.MakeCurrent();
    TObjeto3D modelo;
    DString mensaje;
    if (!Abre_Modelo(args[0], modelo, mensaje, error)) return runner::Fail(error);
    // The model about 100 m across, whatever its own size, times --scale, its middle
    // on the camera's target.
    std::vector<vector3D> t;
    modelo.Triangulos(t);
    // The elements' own points join the triangles' so that parts without triangles also count in
    // the box. Points present twice do not change a minimum or maximum.
    for (int i = 0; i < modelo.Num_Elementos(); ++i)
        t.insert(t.end(), modelo.Elemento(i)->puntos.begin(), modelo.Elemento(i)->puntos.end());
    vector3D min(DBL_MAX, DBL_MAX, DBL_MAX), max(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const vector3D& p : t) {
        const vector3D q = modelo.Punto_Modelo(p);
        min = vector3D(std::min(min.x, q.x), std::min(min.y, q.y), std::min(min.z, q.z));
        max = vector3D(std::max(max.x, q.x), std::max(max.y, q.y), std::max(max.z, q.z));
    }
    // r is half the diagonal of the box, so 50 / r brings the diagonal to 100: a diagonal of 4
    // gives r = 2 and a factor of 25. An empty or single-point model has no size to divide by and
    // gets 10.
    const double r = t.empty() ? 0 : (max - min).Modulo() / 2;
    const double ajuste = r > 0 ? 50 / r : 10;
    // The middle was measured after Punto_Modelo, so it is turned back by giro_modelo before it is
    // added to centro.
    if (!t.empty())
        modelo.centro = modelo.centro + Matriz_Rotacion(2, -modelo.giro_modelo).Transforma((min + max) / 2);
    // The view paints its frame first; the model is then drawn over it with the same camera.
    escena.visor.Repintate(false, false);
    v3d_runner::Imprime_Camara(escena.visor);
    vector3D origen;
    dc.Coord_a_Mundo(dc.Coord_Referencia, dc.Altitud_Referencia, origen);
    dc.SetDepthTest(true);
    // The placement, so a peer can draw the model's geometry under the same camera.
    const vector3D medio = (min + max) / 2;
    // min and max are not measured again after centro moved, so the printed middle is that of the
    // model before centring.
    std::printf("origin %.4f %.4f %.4f\nscale %.6f\nmiddle %.6f %.6f %.6f\n", origen.x, origen.y, origen.z,
                escala * ajuste, medio.x, medio.y, medio.z);
    // The scale is the printed one, and the angles change from degrees to radians here.
    modelo.Pinta(origen, dc, rumbo * Grado, escala * ajuste, cabeceo * Grado, 1, alabeo * Grado);
    if (!v3d_runner::Guarda_Png(dc, args[1], error)) return runner::Fail(error);
    return 0;
}

runner::Runner_Command info("model-info", "FILE: elements, triangles, vertices, bounds (file coordinates), textures",
                            Model_Info);
runner::Runner_Command obj("model-obj", "FILE OUT.obj: the triangles in model coordinates", Model_Obj);
runner::Runner_Command render("model-render",
                              "FILE [--heading D --pitch D --roll D --scale S] [--size WxH] OUT.png: prints the "
                              "camera and the placement",
                              Model_Render);

} // namespace
