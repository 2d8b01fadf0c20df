// zarvo-track igc-fields: the extension fields of a track's IGC B records, one
// line each ("CODE FIRST LAST FIELD UNIT DECIMALS", FIELD -1 for a code kept as
// read only, UNIT "-" when none), then the points' values of the fields that fill
// a point field, in the file's units, as CSV.

#include "Runner.h"
#include "Vista_mapa.h"

#include "app/settings/Config.h"
#include "base/Dstring.h"
#include "data/Catalogo_campos.h"
#include "tracks/Extensiones_igc.h"
#include "tracks/Vol_gps.h"

#include <cstdio>
#include <string>

namespace {

int Campos_IGC(const runner::Args& args)
{
    if (args.size() != 1) return runner::Fail("usage: igc-fields FILE");
    Crea_Config_Global();
    std::string error;
    if (!runner::Prepara_Datos_Programa(error)) return runner::Fail(error);
    TVolGPS track(nullptr);
    DString e;
    if (!track.Abre(TStringNomFitx(DString(args[0].c_str())), e, nullptr))
        return runner::Fail(e.Es_Vacia() ? "cannot open " + args[0] : e.Std());
    const TCamposPuntVol& campos = track.Campos_Punto;
    std::string cabecera = "No";
    for (int i = 0; i < campos.Num(); i++) {
        const TCampoPuntVol& c = campos.Elem(i);
        DString codigo(c.Codigo);
        if (codigo.Es_Vacia()) Codigo_IGC_de_Campo(c.Id_Campo, codigo);
        const TExtensionIGC* x = c.Extension();
        std::printf("%s %d %d %d %s %d\n", codigo.c_str(), c.Columna_Inicio, c.Columna_Fin, c.Id_Campo,
                    x && *x->Unidad ? x->Unidad : "-", Decimales_Extension_IGC(x, c.Ancho()));
        if (c.Id_Campo >= 0) cabecera += "," + codigo.Std();
    }
    std::printf("%s\n", cabecera.c_str());
    for (int p = 0; p < track.Num(); p++) {
        std::printf("%d", p);
        for (int i = 0; i < campos.Num(); i++) {
            const TCampoPuntVol& c = campos.Elem(i);
            if (c.Id_Campo < 0) continue;
            double v = 0;
            const TExtensionIGC* x = c.Extension();
            if (track.Punto(p).Valor_Campo_IGC(c.Id_Campo, v))
                std::printf(",%.4f", x && c.Id_Campo != 14 ? v / x->Factor : v);
            else
                std::printf(",");
        }
        std::printf("\n");
    }
    return 0;
}

runner::Runner_Command igc_fields_command("igc-fields", "FILE", Campos_IGC);

} // namespace
