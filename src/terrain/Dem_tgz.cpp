// Bundles of a header grid (".tar.gz", ".gz"): only the grid's companion files are
// unpacked beside the bundle, the samples no larger than the header says.

#include "terrain/Dem.h"

#include "base/Ziper.h"

#include <filesystem>

namespace {

constexpr int64_t Mega = 1 << 20;
constexpr const char* Companeros[] = {"HDR", "PRJ", "DEM", "BIL", "EXT", "BLW"};

// The modification time of the file, or the earliest time when it is missing.
std::filesystem::file_time_type Fecha(const TStringNomFitx& f)
{
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(f.c_str(), ec);
    return ec ? std::filesystem::file_time_type::min() : t;
}

bool Falla(DString& error)
{
    error = "Error unziping the tar.gz file";
    if (*Error_Descompresion()) {
        error += ": ";
        error += Error_Descompresion();
    }
    return false;
}

} // namespace

bool Tdem::Descomprime_Bundle(DString& error)
{
    const TStringNomFitx bundle = fichero;
    TStringNomFitx base = bundle;
    base.Quita_Extension();
    if (base.Es_Extension("tar")) base.Quita_Extension();
    Tdem grid(nullptr, nullptr);
    grid.fichero = base + ".HDR";
    const TStringNomFitx hdr = grid.Companero("HDR"), prj = grid.Companero("PRJ");
    TStringNomFitx muestras = grid.Companero("DEM");
    if (muestras.Es_Vacia()) muestras = grid.Companero("BIL");
    // A set unpacked before and not older than the bundle is used as it is.
    const auto fecha = Fecha(bundle);
    if (!hdr.Es_Vacia() && !prj.Es_Vacia() && !muestras.Es_Vacia() && Fecha(hdr) >= fecha &&
        Fecha(muestras) >= fecha)
        return true;

    const DString nombre = base.Nombre();
    const DString carpeta = bundle.Directorio();
    // First the header alone, for the size of the samples; then the companions.
    Vector<DString> solo;
    solo.Anyadir(nombre + ".HDR");
    if (!Descomprime_TGZ(bundle.c_str(), carpeta.c_str(), nullptr, &solo, Mega)) return Falla(error);
    grid.fichero = grid.Companero("HDR");
    DString e;
    if (grid.fichero.Es_Vacia() || !grid.Lee_HDR(e)) return Falla(error);
    const int64_t esperado = int64_t(grid.filas) * grid.columnas * std::max(grid.bytes_muestra, 1);
    solo.Vacia();
    for (const char* ext : Companeros) solo.Anyadir(nombre + "." + ext);
    if (!Descomprime_TGZ(bundle.c_str(), carpeta.c_str(), nullptr, &solo, esperado + 2 * Mega)) return Falla(error);
    return true;
}
