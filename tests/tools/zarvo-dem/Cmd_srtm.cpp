// zarvo-dem srtm: the SRTM tile of an area downloaded from the configured servers,
// saved under the given path and its voids filled.

#include "Entorno_dem.h"

#include "app/view/Servicio_intercambio.h"
#include "terrain/Descargador_dem_hgt100.h"

#include <cstdio>

namespace {

// The save dialog of the run: the first question is answered with the path, a
// repeated one (the name was refused) is cancelled.
class TGuardarEn : public TServicioIntercambio {
public:
    explicit TGuardarEn(const std::string& ruta) : ruta_(ruta) {}
    bool Pregunta_Nombre_Archivo(int, DString& nombre, int, const char*, Vector<DString>*, TPintorMiniatura*,
                                 bool*) override
    {
        if (preguntado_) return false;
        preguntado_ = true;
        nombre = ruta_.c_str();
        return true;
    }

private:
    std::string ruta_;
    bool preguntado_ = false;
};

int Cmd_Srtm(const runner::Args& dados)
{
    runner::Args args = dados;
    std::string error, area, ruta;
    if (!dem_runner::Prepara(args, error) || !runner::Saca_Opcion(args, "--area", area, error) ||
        !runner::Saca_Opcion(args, "--save", ruta, error))
        return runner::Fail(error);
    TDescargador_Dem_HGT100 d;
    if (!args.empty() || ruta.empty() || !dem_runner::Lee_Zona(area, d.zona))
        return runner::Fail("usage: srtm --area LON1,LAT1,LON2,LAT2 --save PATH");
    const int z = d.Busca_Zona(d.zona);
    if (z >= 0) std::printf("zone %d %s\n", z, d.Zonas()[size_t(z)].carpeta.c_str());
    const std::string zip = d.Nombre_Tile_Zona().Std();
    std::printf("tile %s\n", zip.substr(0, zip.find('.')).c_str());
    TGuardarEn dialogo(ruta);
    Instala_Servicio_Intercambio(&dialogo);
    DString e;
    const bool ok = d.Descarga(e);
    Instala_Servicio_Intercambio(nullptr);
    if (!ok) return runner::Fail(e.Std());
    if (!(d.fichero == ruta.c_str())) return runner::Fail("not saved: " + d.fichero.Std());
    std::printf("saved %s voids %lld\n", d.fichero.c_str(), (long long)d.huecos_restantes);
    return 0;
}

runner::Runner_Command c1("srtm", "--area LON1,LAT1,LON2,LAT2 --save PATH", Cmd_Srtm);

} // namespace
