// zarvo-vmap dump and convert: the polylines of a set, one a line, and a set written
// in another format.

#include "Entorno_vmap.h"

#include <cstdio>

namespace {

// A name on one line of the dump: tabs and line ends become blanks.
std::string Nombre_Linea(const DString& nombre)
{
    std::string s(nombre.Vista());
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

int Cmd_Dump(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string capa, error;
    if (!runner::Saca_Opcion(args, "--layer", capa, error)) return runner::Fail(error);
    double filtro = -1;
    if (args.size() != 1 || (!capa.empty() && !runner::Lee_Numero(capa, filtro)))
        return runner::Fail("usage: dump FILE [--layer ID]");
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    TCjtoPolilineasCoords cjto;
    if (!vmap_runner::Lee_Cjto(args[0], cjto, error)) return runner::Fail(error);
    for (int i = 0; i < cjto.Num_Polilineas(); i++) {
        if (!cjto.Existe(i)) continue;
        const TPolilineaCoords& p = cjto.Polilinea(i);
        if (!capa.empty() && p.id_capa != static_cast<int32_t>(filtro)) continue;
        std::printf("%d\t%d\t%d\t%s\t%s\n", i, p.id_capa, int(p.tipo), Nombre_Linea(p.nombre).c_str(),
                    vmap_runner::Wkt(p).c_str());
    }
    return 0;
}

int Cmd_Convert(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: convert IN OUT");
    std::string error;
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    TCjtoPolilineasCoords cjto;
    if (!vmap_runner::Lee_Cjto(args[0], cjto, error) || !vmap_runner::Graba_Cjto(args[1], cjto, error))
        return runner::Fail(error);
    return 0;
}

const runner::Runner_Command dump("dump", "dump FILE [--layer ID]: ID LAYER KIND NAME WKT per polyline",
                                  Cmd_Dump);
const runner::Runner_Command
    convert("convert", "convert IN OUT: a polyline set in another format (.pls, .csv)", Cmd_Convert);

} // namespace
