// zarvo-vmap layers and layers-convert: a layer tree as a list, and a layer file
// written in the other form (".vlay" text, ".blay" binary block).

#include "Entorno_vmap.h"

#include "base/Fichero_ulx.h"
#include "base/Nom_fitx.h"

#include <cstdio>

namespace {

// Loads a layer tree and either lists it or writes it again in the form chosen by the output name.
// Lee_Capas and Graba_Capas follow the same rule: the extension "blay" goes through a binary
// stream, any other through the tree's own Abre or Guarda_Como. Each command checks its argument
// count, calls Instala, and ends at the first failure with that step's error text.
bool Lee_Capas(const std::string& fichero, TCapasPolilineas& capas, std::string& error)
{
    const TStringNomFitx nombre(fichero.c_str());
    DString e;
    bool ok = false;
    if (nombre.Es_Extension("blay")) {
        TFicheroULX f;
        ok =
            f.Abre(nombre.c_str(), FITX_ULX_LECTURA | FITX_ULX_BINARIO) && capas.Lee_Binario(f, e, DString());
        // e is still empty when the file did not open, as the read is then skipped; this gives the
        // caller a message to show.
        if (!ok && e.Es_Vacia()) e = DString("cannot read the layer block of ") + nombre;
    } else {
        ok = capas.Abre(nombre, e, nullptr);
    }
    error = e.Std();
    return ok;
}

bool Graba_Capas(const std::string& fichero, TCapasPolilineas& capas, std::string& error)
{
    const TStringNomFitx nombre(fichero.c_str());
    DString e;
    bool ok = false;
    if (nombre.Es_Extension("blay")) {
        TFicheroULX f;
        ok = f.Abre(nombre.c_str(), FITX_ULX_ESCRITURA | FITX_ULX_BINARIO);
        if (ok) capas.Escribe_Binario(f, 0);
        // Cierra runs only on a file that opened, and its result counts, so a failing close is
        // reported as a failed write.
        ok = ok && f.Cierra();
        if (!ok) e = DString("cannot write ") + nombre;
    } else {
        ok = capas.Guarda_Como(nombre, e, nullptr);
    }
    error = e.Std();
    return ok;
}

// Prints each layer before its sublayers, so depth and order together give the tree: a root with
// one child prints a line starting with 0, then one starting with 1.
void Lista(TCapasPolilineas& capas, int profundidad)
{
    for (int i = 0; i < capas.Num(); i++) {
        TCapaPolilineas& c = capas.Capa(i);
        DString nombre;
        c.Retorna_Nombre(nombre);
        std::printf("%d %d %s %d %.4f %.4f 0x%06X 0x%06X\n", profundidad, c.id, nombre.c_str(),
                    c.Tiene_Flag(Flag_Visible) ? 1 : 0, c.escala_min, c.escala_max, c.atributos.color_linea,
                    c.atributos.color_relleno);
        if (c.subcapas) Lista(*c.subcapas, profundidad + 1);
    }
}

int Cmd_Layers(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: layers FILE");
    std::string error;
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    TCapasPolilineas capas(nullptr, false);
    // A "pls" file carries its layers inside a polyline set, so the whole set is read and its
    // capas listed. This has to come before Lee_Capas, which would treat the name as a layer file.
    if (TStringNomFitx(args[0].c_str()).Es_Extension("pls")) {
        TCjtoPolilineasCoords cjto;
        if (!vmap_runner::Lee_Cjto(args[0], cjto, error)) return runner::Fail(error);
        Lista(cjto.capas, 0);
        return 0;
    }
    if (!Lee_Capas(args[0], capas, error)) return runner::Fail(error);
    Lista(capas, 0);
    return 0;
}

int Cmd_Layers_Convert(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: layers-convert IN OUT");
    std::string error;
    if (!vmap_runner::Instala(error)) return runner::Fail(error);
    TCapasPolilineas capas(nullptr, false);
    // The output is not touched unless the input was read in full, so a bad IN leaves an existing
    // OUT as it was.
    if (!Lee_Capas(args[0], capas, error) || !Graba_Capas(args[1], capas, error)) return runner::Fail(error);
    return 0;
}

const runner::Runner_Command
    layers("layers", "layers FILE: DEPTH ID NAME VISIBLE ESCALA_MIN ESCALA_MAX LINE FILL", Cmd_Layers);
const runner::Runner_Command
    layers_convert("layers-convert", "layers-convert IN OUT: .vlay text, .blay binary", Cmd_Layers_Convert);

} // namespace
