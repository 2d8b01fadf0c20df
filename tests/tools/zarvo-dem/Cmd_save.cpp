// zarvo-dem save and import: a grid written by the extension of the target, and a
// header or ArcView grid imported in a projection given by name.

#include "Entorno_dem.h"

#include "coords/Datums.h"

namespace {

// Opens the grid with its samples and saves it again under the second name, which makes this a
// format conversion when the extensions differ.
int Cmd_Save(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error;
    if (!dem_runner::Prepara(args, error)) return runner::Fail(error);
    if (args.size() != 2) return runner::Fail("usage: save IN OUT");
    Tdem dem(nullptr, nullptr);
    if (!dem_runner::Abre(args[0], true, dem, error)) return runner::Fail(error);
    DString e;
    if (!dem.Guarda_Como(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

// Reads a grid in the projection named by --proj, with WGS 84 as its datum, and saves it. The
// projection is required and must be named and calculated before Importa receives it.
int Cmd_Import(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, nombre;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--proj", nombre, error))
        return runner::Fail(error);
    if (args.size() != 2 || nombre.empty()) return runner::Fail("usage: import IN --proj TEXT OUT.hdr");
    TProyeccion p;
    if (!p.Set_Nombre(nombre.c_str()) || !p.Calcula()) return runner::Fail("unknown projection " + nombre);
    Tdem dem(nullptr, nullptr);
    bool necesita = false;
    DString e;
    if (!dem.Importa(TStringNomFitx(args[0].c_str()), necesita, e, &p, Lista_Datums().Busca_Datum("WGS 84"),
                     nullptr))
        return runner::Fail(e.Std());
    // A true result from Importa is not enough: if it raised necesita or left the grid without
    // data, the run fails here and no file is written.
    if (necesita || !dem.Tiene_Datos()) return runner::Fail("the grid was not imported");
    if (!dem.Guarda_Como(TStringNomFitx(args[1].c_str()), e, nullptr)) return runner::Fail(e.Std());
    return 0;
}

// The usage texts show the order expected once the options are out: input first, then output.
runner::Runner_Command c1("save", "IN OUT  (the writer by OUT's extension: .hdr, .txt, .vdem)", Cmd_Save);
runner::Runner_Command c2("import", "IN --proj TEXT OUT.hdr", Cmd_Import);

} // namespace
