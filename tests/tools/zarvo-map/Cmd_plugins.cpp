// zarvo-map plugins: the map plug-ins of a folder (the program folder by default)
// as the program loads them: each plug-in, the entry points it exports and the
// file types it declares. Plug-ins that fail to load are named on stderr.

#include "Entorno_ajustes.h"

#include "maps/raster/Lista_plugins.h"

#include <cstdio>

namespace {

int Plugins(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string carpeta, error;
    if (!runner::Prepara_Ajustes(args, error) || !runner::Saca_Opcion(args, "--dir", carpeta, error))
        return runner::Fail(error);
    if (!args.empty()) return runner::Fail("usage: plugins [--dir DIR]");
    DString errores;
    TListaMapasPlugIn& lista = ListaMapasPlugIn();
    lista.Carga_PlugIns(errores, carpeta.empty() ? Retorna_Directorio_Exe() : DString(carpeta.c_str()));
    for (const TPlugInMapa& p : lista.PlugIns()) {
        std::printf("plugin %s version %s private %d\n", p->nombre.c_str(), p->version.c_str(),
                    p->version_priv);
        for (int e = 0; e < int(TEntradaPlugIn::Num); e++)
            if (p->Tiene(TEntradaPlugIn(e))) std::printf("entry %s\n", Nombre_Entrada(TEntradaPlugIn(e)) + 1);
        for (int32_t tipo : TFormatMapaPlugIn::Tipos)
            for (const TTipotFitxPlugIn& t : p->Tipos_De(tipo))
                std::printf("type %d %s %d %s\n", t.tipo, t.extension.c_str(), int(t.escribible),
                            t.descripcion.c_str());
    }
    if (!errores.Es_Vacia()) std::fprintf(stderr, "%s", errores.c_str());
    return 0;
}

runner::Runner_Command plugins_command("plugins", "[--dir DIR]", Plugins);

} // namespace
