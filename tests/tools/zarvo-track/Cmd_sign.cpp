// zarvo-track sign IN OUT.igc: a track file of an exchange format read, marked to be
// signed with the program's own IGC security record, and saved as IGC. The settings
// (the key file among them) are those of the settings folder.

#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <string>

namespace {

int Firma(const runner::Args& args)
{
    if (args.size() != 2) return runner::Fail("usage: sign IN OUT.igc");
    const TStringNomFitx salida(DString(args[1].c_str()));
    if (!salida.Es_Extension("IGC")) return runner::Fail("the signed file must end in .igc");
    Crea_Config_Global();
    std::string error;
    if (!runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    TVolGPS track(nullptr);
    DString e;
    if (!track.Abre_Fichero(TStringNomFitx(DString(args[0].c_str())), e, nullptr, false)) return runner::Fail(e.Std());
    if (!e.Es_Vacia()) std::fprintf(stderr, "warning: %s\n", e.c_str());
    track.Marca_Firma_Propia();
    e = "";
    if (!track.Guarda_Como(salida, e, nullptr)) return runner::Fail(e.Std());
    // Saved, but without its record: the signing failed.
    if (!e.Es_Vacia()) return runner::Fail(e.Std());
    return 0;
}

runner::Runner_Command sign_command("sign", "IN OUT.igc", Firma);

} // namespace
