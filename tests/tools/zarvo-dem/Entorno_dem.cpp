#include "Entorno_dem.h"

#include "Entorno_ajustes.h"
#include "coords/Ajustes_coord.h"
#include "coords/Datums.h"

namespace dem_runner {

bool Prepara(runner::Args& args, std::string& error)
{
    if (!runner::Prepara_Ajustes(args, error)) return false;
    Ajustes_Coord().Pon_Datum(Lista_Datums().Busca_Datum("WGS 84"));
    return true;
}

bool Abre(const std::string& fichero, bool con_datos, Tdem& dem, std::string& error)
{
    DString e;
    if (dem.Lee2(TStringNomFitx(fichero.c_str()), e, con_datos, false, nullptr)) return true;
    error = e.Std();
    return false;
}

} // namespace dem_runner
