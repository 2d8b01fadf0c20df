// The whole-set tools and line tracing in zarvo-vmap:
//   tools IN OUT ACTION: the editable map or set IN with the tool applied, saved as
//     OUT by its extension; ACTION order, dedupe [RADIUS], label RADIUS, merge-sublayers ID,
//     delete-layer ID or strip-styles; prints "polylines N labels M" (dedupe also
//     "duplicates K", the polylines moved to layer 9999).
//   trace IMAGE X1,Y1 X2,Y2: the walk along the drawn line from the first pixel
//     towards the second; "point X Y" per point, then "ok" or "failed".

#include "Entorno_vmap.h"

#include "coords/Proyeccion.h"
#include "coords/Proy_utm.h"
#include "drawing/Dibig_format.h"
#include "maps/vector/Mapa_vectorial.h"
#include "maps/vector/Vectorizador.h"

#include <cmath>
#include <cstdio>

namespace vmap_runner {

namespace {

constexpr int Capa_Duplicadas = 9999;
constexpr double Radio_Duplicadas = 100;

// The UTM zone of the set's centre: the metric plane the distances are taken in.
void Plano_Metrico(TCjtoPolilineasCoords& c, TProyeccion& p)
{
    c.Calcula_Extremos();
    TPuntoCoord centro;
    c.extremos.Centro(centro);
    TProyeccionUTM utm(int(std::floor((centro.longitud + 180) / 6)) % 60 + 1, centro.latitud >= 0);
    utm.Calcula();
    p.Set_Proyeccion(&utm);
}

bool Numero(const runner::Args& args, size_t i, double& valor)
{
    return args.size() > i && runner::Lee_Numero(args[i], valor);
}

int Cmd_Tools(const runner::Args& args)
{
    constexpr const char* Uso = "usage: tools IN OUT order|dedupe [RADIUS]|label RADIUS|merge-sublayers ID|"
                                "delete-layer ID|strip-styles";
    if (args.size() < 3) return runner::Fail(Uso);
    std::string error;
    if (!Instala(error)) return runner::Fail(error);
    // Editable maps keep their table and layers through the map; the runner's own
    // sets are read and written as sets.
    TMapaVectorial mapa(nullptr);
    const bool editable = Es_Mapa_Editable(args[0]);
    DString e;
    if (editable && !mapa.Abre_Cabecera(args[0].c_str(), e, nullptr, nullptr, false)) return runner::Fail(e.Std());
    if (!editable && !Lee_Cjto(args[0], mapa.polilineas, error)) return runner::Fail(error);
    TCjtoPolilineasCoords& c = mapa.polilineas;
    // A set in degrees becomes a map in the UTM zone of its centre.
    if (!editable) Plano_Metrico(c, c.proyeccion);
    const std::string& accion = args[2];
    double valor = 0;
    if (accion == "order") {
        c.Ordena_Por_Capa();
    } else if (accion == "strip-styles") {
        c.Quita_Estilos_Lineas();
    } else if (accion == "dedupe") {
        if (!Numero(args, 3, valor)) valor = Radio_Duplicadas;
        TProyeccion plano;
        Plano_Metrico(c, plano);
        c.Simplifica_Duplicadas(valor, &plano);
    } else if (accion == "label" && Numero(args, 3, valor)) {
        c.Etiqueta_Lineas(-1, -1, false, valor);
    } else if ((accion == "merge-sublayers" || accion == "delete-layer") && Numero(args, 3, valor)) {
        TCapaPolilineas* capa = c.capas.Busca_Capa(int(valor));
        if (!capa) return runner::Fail("no layer " + args[3]);
        if (accion == "merge-sublayers") c.Fusiona_Subcapas(*capa);
        else c.Borra_Capa(*capa, true);
    } else {
        return runner::Fail(Uso);
    }
    c.Marca_Modificado();
    if (Es_Mapa_Editable(args[1]) ? !mapa.Guarda_Como(TStringNomFitx(args[1].c_str()), e, nullptr)
                                  : !Graba_Cjto(args[1], c, error))
        return runner::Fail(e.Es_Vacia() ? error : e.Std());
    int etiquetas = 0, duplicadas = 0;
    for (int i = 0; i < c.Num_Polilineas(); i++) {
        if (!c.Existe(i)) continue;
        const TPolilineaCoords& p = c.Polilinea(i);
        if ((p.tipo == Polilinea_Punto || p.puntos.Num() == 1) && !p.nombre.Es_Vacia()) etiquetas++;
        if (p.id_capa == Capa_Duplicadas) duplicadas++;
    }
    std::printf("polylines %d labels %d\n", c.Num_Polilineas(), etiquetas);
    if (accion == "dedupe") std::printf("duplicates %d\n", duplicadas);
    return 0;
}

int Cmd_Trace(const runner::Args& args)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (args.size() != 3 || !runner::Lee_Par(args[1], ',', x1, y1) || !runner::Lee_Par(args[2], ',', x2, y2))
        return runner::Fail("usage: trace IMAGE X1,Y1 X2,Y2");
    std::string error;
    if (!Instala(error)) return runner::Fail(error);
    TDibIGformat imagen;
    DString e;
    if (!imagen.Abre(args[0].c_str(), e)) return runner::Fail(e.Std());
    VectorP<vector3D> puntos{1000, 1000, true};
    puntos.Inserta(new vector3D(x1, y1, 0));
    puntos.Inserta(new vector3D(x2, y2, 0));
    const bool ok = Vectoriza_Linea(imagen, puntos);
    for (int i = 0; i < puntos.Num(); i++) std::printf("point %.3f %.3f\n", puntos.Elem(i).x, puntos.Elem(i).y);
    std::printf("%s\n", ok ? "ok" : "failed");
    return 0;
}

const runner::Runner_Command tools("tools",
                                   "tools IN OUT ACTION: a whole-set tool on the editable map, saved by OUT's "
                                   "extension; prints polylines N labels M",
                                   Cmd_Tools);
const runner::Runner_Command trace("trace",
                                   "trace IMAGE X1,Y1 X2,Y2: the traced points along the drawn line, then ok or "
                                   "failed",
                                   Cmd_Trace);

} // namespace

} // namespace vmap_runner
