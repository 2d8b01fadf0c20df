/*
 * Makes a document's fleet through a replaceable maker, which until one is installed gives a fleet
 * without mobiles.
 */
#include "app/view/Servicio_tiempo_real.h"

#include "tracks/Vol_gps.h"

namespace {

// The fleet without mobiles, real time off.
class TFlotaVacia : public TInterfazFlota {
public:
    using TInterfazFlota::TInterfazFlota;
    bool Tiempo_Real_Activo() override { return false; }
    int Num_Moviles() override { return 0; }
    TInterfazMovil* Movil(int) override { return nullptr; }
    void Pinta(IDC_ZarvoGPS&) override {}
};

TInterfazFlota* Crea_Flota_Vacia(TDatos_ZarvoGPS* documento)
{
    return new TFlotaVacia(documento);
}

TFabricaTiempoReal& Fabrica()
{
    static TFabricaTiempoReal fabrica{Crea_Flota_Vacia};
    return fabrica;
}

} // namespace

// Defined here because destroying the returned pointer type needs the complete track class, which
// the header only declares.
std::unique_ptr<TVolGPS> TInterfazFlota::Conmuta_Grabacion_Vectorial()
{
    return nullptr;
}

void Instala_Fabrica_Tiempo_Real(const TFabricaTiempoReal& nueva)
{
    // Null restores the empty maker, so callers can use Crea_Flota without testing it.
    Fabrica().Crea_Flota = nueva.Crea_Flota ? nueva.Crea_Flota : Crea_Flota_Vacia;
}

const TFabricaTiempoReal& Fabrica_Tiempo_Real()
{
    return Fabrica();
}
