// zarvo-map info, fields and save: what a chart holds, its field values, and the
// chart written by the extension of the target.

#include "Entorno_map.h"

#include "coords/Datums.h"
#include "data/Campos.h"

#include <cstdio>

namespace {

void Escribe_Fila(const char* nombre, const vector3D& a, const vector3D& b)
{
    std::printf("%s %.12g %.12g %.12g %.12g %.12g %.12g\n", nombre, a.x, a.y, a.z, b.x, b.y, b.z);
}

// The position of a pixel in degrees, or "fail".
void Escribe_Posicion(const TPuntoProy& c)
{
    double lon = 0, lat = 0;
    if (map_runner::Grados(c, lon, lat))
        std::printf("%.9f %.9f\n", lon, lat);
    else
        std::printf("fail\n");
}

// The six numbers of a world file: the plane steps of one pixel to the right and one
// down, and the position of the first pixel's centre.
void Escribe_World(TMapa& mapa)
{
    // Pixel centres lie at half coordinates, so the three points are the centres of the first
    // pixel, its right neighbour and the one below. If their plane x values are 100, 110 and 100,
    // the x steps are 10 to the right and 0 down; y works alike, and a row step is negative where
    // y grows upwards.
    vector3D p, derecha, abajo;
    mapa.Pixel_a_Proy(vector2D(0.5, 0.5), p);
    mapa.Pixel_a_Proy(vector2D(1.5, 0.5), derecha);
    mapa.Pixel_a_Proy(vector2D(0.5, 1.5), abajo);
    std::printf("world %.12g %.12g %.12g %.12g %.12g %.12g\n", derecha.x - p.x, derecha.y - p.y, abajo.x - p.x,
                abajo.y - p.y, p.x, p.y);
}

// Works from the opened chart without calling Carga. Each line starts with its own key word, and a
// position that cannot be turned into degrees prints fail in place of its numbers, so the number
// of lines does not depend on such failures.
int Cmd_Info(const runner::Args& dados)
{
    runner::Args args = dados;
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 1, "info [--proj P] [--datum D] FILE", mapa, error)) return runner::Fail(error);
    DString datum, proyeccion;
    Lista_Datums().Nombre(mapa.datum, datum);
    mapa.proyeccion.Escribe_Texto(proyeccion);
    std::printf("image %s\nsize %d %d\ndatum %s\nproj %s\nkind %d\n", mapa.nombre_imagen.c_str(), int(mapa.ancho),
                int(mapa.alto), datum.c_str(), proyeccion.c_str(), int(mapa.tipo_mapa));
    // Num() is the index after the last point, not the count. With Primero() 1 and Num() 5 there
    // are four points, printed as 0 to 3.
    std::printf("points %d\n", mapa.puntos.Num() - mapa.puntos.Primero());
    for (int i = mapa.puntos.Primero(); i < mapa.puntos.Num(); i++) {
        const TPuntoUnion& p = mapa.puntos[i];
        std::printf("point %d %.6f %.6f ", i - mapa.puntos.Primero(), p.pixel.x, p.pixel.y);
        Escribe_Posicion(p.coordenada_trabajo);
    }
    Escribe_Fila("matrix", mapa.matriz.Fila(0), mapa.matriz.Fila(1));
    Escribe_Fila("inverse", mapa.matriz_inversa.Fila(0), mapa.matriz_inversa.Fila(1));
    TPuntoProy c[4];
    // Esquinas answers for the four corners together. When it fails, c is not read and four fail
    // lines are printed, so a reader finds the same layout either way.
    const bool esquinas = mapa.Esquinas(c[0], c[1], c[2], c[3]);
    for (int i = 0; i < 4; i++) {
        std::printf("corner %d ", i);
        if (esquinas)
            Escribe_Posicion(c[i]);
        else
            std::printf("fail\n");
    }
    std::printf("mpp %.12g\nerror %.12g\n", mapa.Metros_Pixel(), mapa.error_calibracion);
    Escribe_World(mapa);
    return 0;
}

// Asks the chart which fields it has, then fetches their values one by one by id. The value object
// is made anew on each turn, so no text carries over from the field before.
int Cmd_Fields(const runner::Args& dados)
{
    runner::Args args = dados;
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 1, "fields FILE", mapa, error)) return runner::Fail(error);
    TCampos campos;
    mapa.Retorna_Campos(campos);
    for (int i = campos.Primero(); i < campos.Num(); i++) {
        const int id = campos.Elem(i).id;
        TValCampo v;
        mapa.Retorna_Val_Campo_Global(id, v, false, true);
        std::printf("field %d %s\n", id, v.texto.c_str());
    }
    return 0;
}

int Cmd_Save(const runner::Args& dados)
{
    runner::Args args = dados;
    TMapa mapa(nullptr);
    std::string error;
    if (!map_runner::Abre(args, 2, "save [--proj P] [--datum D] FILE OUT", mapa, error)) return runner::Fail(error);
    DString e;
    // The target is read as args[1], which relies on Abre having taken out the options and left
    // just FILE and OUT.
    if (!mapa.Guarda_Como(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    std::printf("saved %s\n", args[1].c_str());
    return 0;
}

runner::Runner_Command c1("info", "[--proj P] [--datum D] FILE", Cmd_Info);
runner::Runner_Command c2("fields", "FILE", Cmd_Fields);
runner::Runner_Command c3("save", "[--proj P] [--datum D] FILE OUT  (the writer by OUT's extension)", Cmd_Save);

} // namespace
